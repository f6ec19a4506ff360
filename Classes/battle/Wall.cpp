/*
 * Keeps the life and mana of a battle and turns hits into sound, shake and defeat. beHit only
 * collects; the next update applies the sum, then moves the shown values and switches on the
 * overlays. Mana changes at once in addManaPoint and costMana, and only its shown value lags
 * behind. Param::lifePercent is shared state that is rewritten on reset, on each applied hit and
 * on breaking.
 */
#include "battle/Wall.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "battle/BattleEvents.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/GameSoundMapping.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/SkillData.h"
#include "vh/scene/Sprite.h"

namespace {
// Screen shake of a hit: frames and amplitude in design units.
constexpr int HIT_SHAKE_FRAMES = 2;
constexpr int HEAVY_SHAKE_AMPLITUDE = 5;
constexpr int PLAIN_SHAKE_AMPLITUDE = 2;

constexpr int SHOWN_STEP_DIVISOR = 10;  // the shown value closes 1/10 of the gap (+1) per frame

const vh::Vec2 WALL_ANCHOR(0, 0.5f);

// Images by map area: levels 1..39, 40..79, 80 and on.
constexpr std::array<Wall::Images, 3> AREA_IMAGES{{
    {"maingamebg0.jpg", "maingamebg0break1.png", "maingamebg0break2.png", "maingamebg0break3.png"},
    {"maingamebg1.jpg", "maingamebg1break1.png", "maingamebg1break2.png", "maingamebg1break3.png"},
    {"maingamebg2.jpg", "maingamebg2break1.png", "maingamebg2break2.png", "maingamebg2break3.png"},
}};
constexpr int FIRST_LEVEL_OF_AREA_1 = 40;
constexpr int FIRST_LEVEL_OF_AREA_2 = 80;

// One step of a shown value towards its target, never past it.
int stepTowards(int shown, int target) {
    // The sign of the gap gives the direction, its size the speed.
    const int gap = target - shown;
    if (gap == 0) {
        return shown;
    }
    // The +1 keeps small gaps moving, where the division alone gives 0. From 100 towards 55 the
    // gap is 45, so the step is 5 and the result 95; a gap of 1 closes exactly.
    const int step = std::abs(gap) / SHOWN_STEP_DIVISOR + 1;
    return gap > 0 ? shown + step : shown - step;
}
}  // namespace

const Wall::Images& Wall::imagesForLevel(int level) {
    // The highest threshold is tested first: level 80 also passes the test for 40 and would
    // otherwise get the images of area 1.
    if (level >= FIRST_LEVEL_OF_AREA_2) {
        return AREA_IMAGES[2];
    }
    return AREA_IMAGES[level >= FIRST_LEVEL_OF_AREA_1 ? 1 : 0];
}

Wall* Wall::create(BattleEvents* events) {
    auto* wall = new Wall();
    if (!wall->init(events)) {
        delete wall;
        return nullptr;
    }
    wall->autorelease();
    return wall;
}

bool Wall::init(BattleEvents* events) {
    if (!Layer::init()) {
        return false;
    }
    battle = events;
    heavyHit = false;
    wasHit = false;
    const int level = Game::getPlayedStage();
    const Images& images = imagesForLevel(level);
    background = ASprite::create(images.background);
    wallImage = ASprite::create(images.wall);
    damageImage = ASprite::create(images.damage);
    heavyDamageImage = ASprite::create(images.heavyDamage);
    // All four are checked before the first is used. The sprites are auto-released, so giving up
    // here leaves nothing to free.
    if (!background || !wallImage || !damageImage || !heavyDamageImage) {
        return false;
    }
    background->setPosition(VisRect::center());
    // Added before the wall images so that it is drawn behind them; the loop below likewise puts
    // the overlays above the wall.
    addChild(background);
    for (vh::Sprite* image : {wallImage, damageImage, heavyDamageImage}) {
        // Anchored at the middle of its left side, so each image starts at the screen's left edge
        // whatever its width, and the overlays line up with the wall.
        image->setAnchorPoint(WALL_ANCHOR);
        image->setPosition(VisRect::left());
        addChild(image);
    }
    damageImage->setVisible(false);
    heavyDamageImage->setVisible(false);
    reset();
    return true;
}

void Wall::reset() {
    pendingDamage = 0;
    // At least 1, so a research level that slipped past the store's ranges cannot make the life
    // percentage divide by zero; such a wall breaks at the first blow.
    fullLife = std::max(1, SkillData::getValue(SkillType::WALL));
    fullMana = SkillData::getValue(SkillType::MANA);
    // Shown and current values start equal, so the bars are full at once instead of counting up.
    life = shownLife = fullLife;
    mana = shownMana = fullMana;
    Param::lifePercent = 100;
}

void Wall::beHit(int damage, bool heavy) {
    wasHit = true;
    // Several hits between two updates add up: 5 and 3 are applied as one blow of 8, with one
    // shake and one sound.
    pendingDamage += damage;
    heavyHit = heavy;
}

void Wall::addManaPoint(int amount) {
    mana += amount;
}

bool Wall::costMana(int amount) {
    // Compares with the current mana, not the shown one. A cost equal to the mana is accepted and
    // leaves 0.
    if (mana < amount) {
        return false;
    }
    mana -= amount;
    return true;
}

void Wall::update(float) {
    // Once the wall has broken, later hits are collected but never applied.
    if (!battle->isGameOver() && wasHit) {
        applyHits();
    }
    // Runs after the wall has broken as well, so the shown mana still settles.
    updateShownValues();
    updateOverlays();
}

void Wall::applyHits() {
    life -= pendingDamage;
    pendingDamage = 0;
    // Whole percent, rounded down: 250 of 300 gives 83. A blow larger than the remaining life
    // makes it negative until breakWall sets it to 0 below.
    Param::lifePercent = fullLife > 0 ? life * 100 / fullLife : 0;
    wasHit = false;
    GameSoundManage* sound = Game::getSoundManager();
    if (heavyHit) {
        battle->setShakeDuration(HIT_SHAKE_FRAMES, HEAVY_SHAKE_AMPLITUDE);
        sound->playSound(SOUND_DEVIL_FIREBALL_BLAST);
    } else {
        battle->setShakeDuration(HIT_SHAKE_FRAMES, PLAIN_SHAKE_AMPLITUDE);
        sound->playSound(SOUND_WALL_BEHIT);
    }
    if (life < 1) {
        breakWall();
    }
}

void Wall::breakWall() {
    life = 0;
    // Set directly, so the life bar drops to empty now instead of draining over the following
    // frames.
    shownLife = 0;
    Param::lifePercent = 0;
    battle->setGameOver();
    // The battle music has to end before the defeat sound starts.
    Game::getSoundManager()->stopMusic();
    Game::getSoundManager()->playSound(SOUND_GAMEOVER_BGM);
}

void Wall::updateShownValues() {
    shownLife = stepTowards(shownLife, life);
    shownMana = stepTowards(shownMana, mana);
}

void Wall::updateOverlays() {
    // Integer thresholds with a strict comparison: for a full life of 100 the first overlay
    // appears at 65 and the heavy one at 32.
    if (life < fullLife * 2 / 3) {
        damageImage->setVisible(true);
    }
    if (life < fullLife / 3) {
        damageImage->setVisible(true);
        heavyDamageImage->setVisible(true);
    }
}

int Wall::getHpDrawPercent() const {
    // Follows the shown life, so the bar moves smoothly while life itself jumps. Rounded down: 299
    // of 300 gives 99.
    return fullLife == 0 ? 0 : shownLife * 100 / fullLife;
}

int Wall::getManaDrawPercent() const {
    // Can exceed 100, since kill mana has no cap: 150 of 100 gives 150. Unlike the life, fullMana
    // has no lower bound of 1, so the zero test matters.
    return fullMana == 0 ? 0 : shownMana * 100 / fullMana;
}

bool Wall::isDamageShown() const {
    return damageImage->isVisible();
}

bool Wall::isHeavyDamageShown() const {
    return heavyDamageImage->isVisible();
}
