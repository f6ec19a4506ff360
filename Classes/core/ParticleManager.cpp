/*
 * Caches parsed particle descriptions under a normalised name and builds particle systems from
 * them. A description has to be added before the first attempt to create from it: a failed attempt
 * puts the name in a set of unusable keys, and adding the description later does not take it out.
 * Destroying the singleton drops both the descriptions and that set.
 */
#include "core/ParticleManager.h"

#include <string_view>

#include "vh/base/Log.h"
#include "vh/particle/ParticleSystemQuad.h"
#include "vh/platform/FileUtils.h"

namespace {

constexpr std::string_view kPlistSuffix = ".plist";

}  // namespace

ParticleManager* ParticleManager::mInstance = nullptr;
ParticleManager::Garbo ParticleManager::mGarbo;

// Runs during static destruction, since mGarbo is a static object; if the instance was already
// deleted, deleting null does nothing.
ParticleManager::Garbo::~Garbo() {
    ParticleManager::deleteInstance();
}

ParticleManager* ParticleManager::getInstance() {
    if (mInstance == nullptr) {
        mInstance = new ParticleManager();
    }
    return mInstance;
}

void ParticleManager::deleteInstance() {
    delete mInstance;
    mInstance = nullptr;
}

std::string ParticleManager::keyOf(const std::string& fileName) {
    std::string key = fileName;
    // Only the first occurrence is removed, wherever it stands: "a.plist" gives "a", and
    // "a.plist.plist" gives "a.plist".
    size_t suffix = key.find(kPlistSuffix);
    if (suffix != std::string::npos) {
        key.erase(suffix, kPlistSuffix.size());
    }
    return key;
}

void ParticleManager::AddPlistData(const std::string& fileName) {
    std::string key = keyOf(fileName);
    // Testing before the read spares a repeated call the file access; emplace alone would keep the
    // first dictionary but still parse the file.
    if (plistData.count(key) == 0) {
        plistData.emplace(key, vh::FileUtils::getInstance()->getValueMapFromFile(fileName));
    }
}

vh::ValueMap ParticleManager::GetPlistData(const std::string& fileName) const {
    auto found = plistData.find(keyOf(fileName));
    return found != plistData.end() ? found->second : vh::ValueMap();
}

vh::ParticleSystemQuad* ParticleManager::createParticles(const std::string& fileName) {
    const std::string key = keyOf(fileName);
    if (unusable.count(key) != 0) {
        return nullptr;
    }
    auto found = plistData.find(key);
    // An entry that is present but empty counts as having no description, the same as a name that
    // was never added.
    if (found == plistData.end() || found->second.empty()) {
        unusable.insert(key);
        vh::logError("PARTICLE: [%s] has no description; its effects are left out", fileName.c_str());
        return nullptr;
    }
    // The engine's line before this one says what is wrong with the description.
    vh::ParticleSystemQuad* system = vh::ParticleSystemQuad::create(found->second);
    if (system == nullptr) {
        unusable.insert(key);
        vh::logError("PARTICLE: [%s] is damaged; its effects are left out", fileName.c_str());
    }
    return system;
}
