#include "battle/BattleImages.h"

#include <unordered_set>

#include "battle/Mission.h"
#include "battle/Panel.h"
#include "battle/Wall.h"
#include "core/ASprite.h"
#include "data/MagicData.h"
#include "data/MonsterData.h"
#include "data/PlayerData.h"
#include "data/SpellLook.h"
#include "data/SpellTable.h"
#include "vh/render/Texture2D.h"
#include "vh/scene/Director.h"
#include "vh/scene/TextureCache.h"

namespace {

// The sheets and pictures of the scene itself, whatever the level (the HUD sheets are usually cached
// from the title already).
const std::vector<std::string>& sceneNames() {
    static const std::vector<std::string> names = {
        "maingamepk1.png",       "pausebtn_cn.png",  "statspk.png",      "bgbreak.png",
        "magicslectbg.png",      "cardunselect.png", "cardselected.png", "startgamebtn_up.png",
        "startgamebtn_down.png", "leftarrow.png",    "rightarrow.png",   "upgradenums_0.png",
        "pagenums_0.png",        "combo_0.png",      "gamewinbg.png",    "gamefailbg.png",
        "touchwave.png",
    };
    return names;
}

// The files (sheets, or loose pictures) the frame images `frames` are cut from, each once, in order.
std::vector<std::string> filesOf(const std::vector<std::string>& frames) {
    ASprite* index = ASprite::getInstance();
    std::vector<std::string> files;
    std::unordered_set<std::string> listed;
    for (const std::string& frame : frames) {
        std::string file = index->fileExists(frame) ? frame : index->getTextureImage(frame);
        if (!file.empty() && listed.insert(file).second) {
            files.push_back(std::move(file));
        }
    }
    return files;
}

// The textures the last preload keeps, each retained.
std::vector<vh::Texture2D*>& keptTextures() {
    static std::vector<vh::Texture2D*> kept;
    return kept;
}

}  // namespace

std::vector<std::string> BattleImages::creatureNames(int level) {
    std::vector<std::string> frames = PlayerData::imageNames();
    for (int kind : Mission::kindsOfStage(level)) {
        const std::vector<std::string> names = MonsterData::imageNamesOf(kind);
        frames.insert(frames.end(), names.begin(), names.end());
    }
    for (SpellKind spell : Panel::savedSlotSpells()) {
        const std::vector<std::string> names = MagicData::imageNamesOf(spell);
        frames.insert(frames.end(), names.begin(), names.end());
    }
    return filesOf(frames);
}

std::vector<std::string> BattleImages::namesForLevel(int level) {
    std::vector<std::string> names = creatureNames(level);
    names.emplace_back(Wall::imagesForLevel(level).background);
    names.insert(names.end(), sceneNames().begin(), sceneNames().end());
    // The spell pool's idle units are blank falling stones, made with its frames.
    const std::vector<std::string> pool = filesOf(MagicData::imageNamesOf(SpellKind::FALLING_STONE));
    names.insert(names.end(), pool.begin(), pool.end());
    for (int id = 1; id <= SPELL_KIND_COUNT; ++id) {
        names.emplace_back(SpellLook::of(spellKindOf(id)).icon);
    }
    return names;
}

void BattleImages::buildCreatures(int level) {
    MonsterData::getInstance()->load(Mission::kindsOfStage(level));
    for (SpellKind spell : Panel::savedSlotSpells()) {
        MagicData::getInstance()->loadFrames(spell);
    }
}

void BattleImages::preload(int level) {
    vh::TextureCache* cache = vh::Director::getInstance()->getTextureCache();
    const std::vector<std::string> names = namesForLevel(level);
    cache->addImages(names);
    std::vector<vh::Texture2D*> kept;
    for (const std::string& name : names) {
        if (vh::Texture2D* texture = cache->getTextureForKey(name)) {
            texture->retain();
            kept.push_back(texture);
        }
    }
    release();  // after the new ones are held, so a texture kept by both stays cached
    keptTextures() = std::move(kept);
}

void BattleImages::release() {
    for (vh::Texture2D* texture : keptTextures()) {
        texture->release();
    }
    keptTextures().clear();
}
