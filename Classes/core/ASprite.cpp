/*
 * Maps image names to loose files or sheet frames and builds sprites from them. init reads the
 * index into four maps; create and pushImage then look for a loose file first and fall back to
 * loadSheetOf, which goes from a frame name to identifiers and from those to file names. Both
 * fetch the shared instance through getInstance, so the first call also loads the index.
 */
#include "core/ASprite.h"

#include "rapidjson/error/en.h"
#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"
#include "vh/render/Texture2D.h"
#include "vh/scene/Director.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/scene/SpriteFrameCache.h"
#include "vh/scene/TextureCache.h"

ASprite* ASprite::mCurrInstance = nullptr;

ASprite* ASprite::createInstance() {
    deleteInstance();
    mCurrInstance = new ASprite();
    mCurrInstance->init();
    return mCurrInstance;
}

ASprite* ASprite::getInstance() {
    return mCurrInstance != nullptr ? mCurrInstance : createInstance();
}

void ASprite::deleteInstance() {
    if (mCurrInstance != nullptr) {
        mCurrInstance->release();
        // Clearing the pointer makes the next getInstance build a new instance and read the index
        // afresh.
        mCurrInstance = nullptr;
    }
}

namespace {

constexpr const char* INDEX_FILE = "file_list.json";

// What keeps `doc` from being an image index at all ("" when nothing): it must be an object holding the
// five arrays. Single damaged entries inside them are skipped one by one instead.
std::string shapeProblem(const rapidjson::Document& doc) {
    if (!doc.IsObject()) {
        return "not an object";
    }
    // The array lengths need not match: an element missing from a shorter array later reads as an
    // empty string, and that part of the entry is skipped.
    for (const char* key : {"file_name", "file_index", "texture_name", "texture_plist", "texture_image"}) {
        const auto member = doc.FindMember(key);
        if (member == doc.MemberEnd() || !member->value.IsArray()) {
            return std::string("no \"") + key + "\" array";
        }
    }
    return "";
}

}  // namespace

bool ASprite::init() {
    std::string text = vh::FileUtils::getInstance()->getStringFromFile(INDEX_FILE);
    rapidjson::Document doc;
    // The iterative parser keeps its nesting on the heap: a file of a million "[" is a parse error, not
    // a stack overflow.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    // An empty text counts as a parse error too. Damage does not end init: after a parse error doc
    // holds null, so the counts below are 0 and no loop runs, while an object lacking one array
    // still has the others indexed.
    if (doc.HasParseError()) {
        indexDamaged = true;
        vh::logError("ASPRITE: [%s] GetParseError %s (byte %zu)", INDEX_FILE,
                     rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
    } else if (const std::string problem = shapeProblem(doc); !problem.empty()) {
        indexDamaged = true;
        vh::logError("ASPRITE: [%s] is not an image index: %s", INDEX_FILE, problem.c_str());
    }
    int files = getArrayCount_json(doc, "file_name", 0);
    for (int i = 0; i < files; ++i) {
        std::string name = getStringValueFromArray_json(doc, "file_name", i, "");
        std::string id = getStringValueFromArray_json(doc, "file_index", i, "");
        if (!name.empty() && !id.empty()) {
            // The arrays are paired by position: "a.png" at file_name[3] and "7" at file_index[3]
            // give fileIndex["a.png"] = "7" and fileById["7"] = "a.png". emplace keeps the first
            // entry when a name or identifier repeats.
            fileIndex.emplace(name, id);
            fileById.emplace(id, name);
        }
    }
    // A frame's plist and image are indexed independently: an entry missing one still records the other.
    int frames = getArrayCount_json(doc, "texture_name", 0);
    for (int j = 0; j < frames; ++j) {
        std::string name = getStringValueFromArray_json(doc, "texture_name", j, "");
        std::string plist = getStringValueFromArray_json(doc, "texture_plist", j, "");
        std::string image = getStringValueFromArray_json(doc, "texture_image", j, "");
        if (!name.empty() && !plist.empty()) {
            texturePlist.emplace(name, plist);
        }
        if (!name.empty() && !image.empty()) {
            textureImage.emplace(name, image);
        }
    }
    return true;
}

int ASprite::getArrayCount_json(const rapidjson::Value& value, const char* key, int defaultValue) {
    if (!value.IsObject()) {
        return defaultValue;
    }
    auto member = value.FindMember(key);
    if (member == value.MemberEnd() || !member->value.IsArray()) {
        return defaultValue;
    }
    return static_cast<int>(member->value.Size());
}

std::string ASprite::getStringValueFromArray_json(const rapidjson::Value& value, const char* key, int index,
                                                  const std::string& defaultValue) {
    // The count is 0 unless value is an object with an array under key, so this one range check
    // also guards the lookup below, where RapidJSON asserts on a missing member.
    if (index < 0 || index >= getArrayCount_json(value, key, 0)) {
        return defaultValue;
    }
    const rapidjson::Value& element = value[key][static_cast<rapidjson::SizeType>(index)];
    // The explicit length keeps strings with embedded zero characters whole; numbers and other
    // types fall back to the default.
    return element.IsString() ? std::string(element.GetString(), element.GetStringLength()) : defaultValue;
}

bool ASprite::fileExists(const std::string& name) const {
    return fileIndex.count(name) != 0;
}

std::string ASprite::fileNameOfId(const std::string& id) const {
    auto found = fileById.find(id);
    return found != fileById.end() ? found->second : "";
}

std::string ASprite::getTexturePlist(const std::string& name) const {
    // Two steps: the frame name gives an identifier, the identifier a file name. Either one
    // missing ends in an empty string.
    auto found = texturePlist.find(name);
    return found != texturePlist.end() ? fileNameOfId(found->second) : "";
}

std::string ASprite::getTextureImage(const std::string& name) const {
    auto found = textureImage.find(name);
    return found != textureImage.end() ? fileNameOfId(found->second) : "";
}

bool ASprite::loadSheetOf(const std::string& name) const {
    std::string plist = getTexturePlist(name);
    std::string image = getTextureImage(name);
    // Both halves are needed, so a frame indexed with only a plist or only an image counts as
    // having no sheet.
    if (plist.empty() || image.empty()) {
        return false;
    }
    vh::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, image);
    return true;
}

vh::Sprite* ASprite::create(const std::string& name) {
    ASprite* index = getInstance();
    // A loose file wins over a sheet frame of the same name, and no sheet is loaded for it.
    if (index->fileExists(name)) {
        return vh::Sprite::create(name);
    }
    // The sheet has to be in the cache before its frame can be found by name, so loading it is
    // part of the condition.
    if (index->loadSheetOf(name)) {
        return vh::Sprite::createWithSpriteFrameName(name);
    }
    // With a damaged index every image is unknown; its one error line says why, so the per-image line
    // would only bury it.
    if (!index->indexDamaged) {
        vh::log("ASprite::create is NULL EEEEEEEEEEEEE");
    }
    return nullptr;
}

vh::SpriteFrame* ASprite::pushImage(const std::string& name) {
    ASprite* index = getInstance();
    if (index->fileExists(name)) {
        vh::Texture2D* texture = vh::Director::getInstance()->getTextureCache()->addImage(name);
        if (texture == nullptr) {
            return nullptr;
        }
        vh::Size size = texture->getContentSize();
        return vh::SpriteFrame::createWithTexture(texture, vh::Rect(0, 0, size.width, size.height));
    }
    if (index->loadSheetOf(name)) {
        return vh::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    return nullptr;
}
