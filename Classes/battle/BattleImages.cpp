#include "battle/BattleImages.h"

#include "battle/Wall.h"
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
        "maingamepk1.png",     "pausebtn_cn.png",       "statspk.png",      "action.png",
        "bgbreak.png",         "magicslectbg.png",      "cardunselect.png", "cardselected.png",
        "startgamebtn_up.png", "startgamebtn_down.png", "leftarrow.png",    "rightarrow.png",
        "upgradenums_0.png",   "pagenums_0.png",        "combo_0.png",      "gamewinbg.png",
        "gamefailbg.png",
    };
    return names;
}

// The textures the last preload keeps, each retained.
std::vector<vh::Texture2D*>& keptTextures() {
    static std::vector<vh::Texture2D*> kept;
    return kept;
}

}  // namespace

const std::vector<std::string>& BattleImages::creatureNames() {
    static const std::vector<std::string> names = {
        "axeSoldier.png",
        "boss1_stone.png",
        "boss1death.png",
        "boss1run.png",
        "boss1attack1.png",
        "boss1attack2.png",
        "boss1attack3.png",
        "bossattack11.png",
        "boss1attack21.png",
        "knifeSoldier.png",
        "magicitem_brambles.png",
        "magicitem_fallingstone.png",
        "lava_grow.png",
        "lava_normal.png",
        "magicitem_lightning.png",
        "mushroom_blast.png",
        "mushroom_lava_blast1.png",
        "mushroom_lava_blast2.png",
        "mushroom_lava1.png",
        "magicitem_stonewall.png",
        "magicitem_swamp.png",
        "magicitem_twine.png",
        "mouse.png",
        "pig.png",
        "playerpk1.png",
        "playerpk2.png",
        "shamanrun.png",
        "shamandeath.png",
        "shamanattack1.png",
        "shamanAttack07p.png",
        "shieldSoldier.png",
        "stonebird1.png",
        "stonebird2.png",
        "stoneblast.png",
        "machine.png",
        "machine2.png",
        "touchwave.png",
        "wolf.png",
        "wolfCaptain.png",
        "wolfcaptionsdeath03p.png",
        "wolfKnight.png",
    };
    return names;
}

std::vector<std::string> BattleImages::namesForLevel(int level, bool withCreatures) {
    std::vector<std::string> names;
    if (withCreatures) {
        names = creatureNames();
    }
    names.emplace_back(Wall::imagesForLevel(level).background);
    names.insert(names.end(), sceneNames().begin(), sceneNames().end());
    for (int id = 1; id <= SPELL_KIND_COUNT; ++id) {
        names.emplace_back(SpellLook::of(spellKindOf(id)).icon);
    }
    return names;
}

void BattleImages::preload(int level, bool withCreatures) {
    vh::TextureCache* cache = vh::Director::getInstance()->getTextureCache();
    cache->addImages(namesForLevel(level, withCreatures));
    std::vector<vh::Texture2D*> kept;
    for (const std::string& name : namesForLevel(level, true)) {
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
