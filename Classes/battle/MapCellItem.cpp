/*
 * Runs one grid cell as a small state machine: setMagicInit loads a spell's numbers and frames,
 * update moves it through its sections, and removeContent empties the cell again. Each update
 * draws first, from the state the previous one left, then advances elapsed and frameIndex, and
 * then settles blows or ground ticks. Blows and collisions that arrive in between just change
 * fields, which the next update acts on. `kind` and `section` steer every step, so they must be
 * set together with a restarted clock.
 */
#include "battle/MapCellItem.h"

#include <algorithm>

#include "battle/BattleField.h"
#include "battle/Monster.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/GameSoundMapping.h"
#include "core/VisRect.h"
#include "data/ItemLevel.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"
#include "vh/base/Log.h"
#include "vh/scene/Sprite.h"

namespace {

constexpr const char* GREY_BACK_IMAGE = "cell.png";
constexpr const char* GREEN_BACK_IMAGE = "cellgreen.png";
constexpr const char* RED_BACK_IMAGE = "cellred.png";
constexpr const char* GROUND_IMAGE = "brambles_ground.png";

// Where the content pictures sit in the cell (cell units): lava spreads over the cell above and around,
// a stone wall stands up out of the cell; a blast is centred on the cell.
const vh::Vec2 LAVA_OFFSET(-41, -46);
const vh::Vec2 STONE_WALL_OFFSET(-60, -95);
const vh::Vec2 CELL_MIDDLE(MapCellItem::CELL_SIZE / 2, MapCellItem::CELL_SIZE / 2);
const vh::Vec2 LOWER_LEFT(0, 0);
const vh::Vec2 CENTRED(0.5f, 0.5f);

// Returns null when the picture cannot be created; setShown accepts that, so the cell goes on
// working without that highlight.
vh::Sprite* addBackground(vh::Node* cell, const char* image) {
    vh::Sprite* sprite = ASprite::create(image);
    if (sprite != nullptr) {
        sprite->setAnchorPoint(LOWER_LEFT);
        sprite->setPosition(LOWER_LEFT);
        sprite->setVisible(false);
        cell->addChild(sprite);
    }
    return sprite;
}

void setShown(vh::Sprite* sprite, bool shown) {
    if (sprite != nullptr) {
        sprite->setVisible(shown);
    }
}

// Takes the pointer by reference so that the member itself becomes null, which is what drawSection
// tests before it touches a sprite.
void removeSprite(vh::Sprite*& sprite) {
    if (sprite != nullptr) {
        sprite->removeFromParent();
        sprite = nullptr;
    }
}

}  // namespace

MapCellItem* MapCellItem::create(SpellKind kind, int row, int col) {
    auto* cell = new MapCellItem();
    if (!cell->init(kind, row, col)) {
        delete cell;
        return nullptr;
    }
    // The caller must retain the cell to keep it, as the grid does right after creating it.
    cell->autorelease();
    return cell;
}

bool MapCellItem::init(SpellKind cellKind, int row, int col) {
    if (!Node::init()) {
        return false;
    }
    rowNums = row;
    colNums = col;
    greyBack = addBackground(this, GREY_BACK_IMAGE);
    greenBack = addBackground(this, GREEN_BACK_IMAGE);
    redBack = addBackground(this, RED_BACK_IMAGE);
    if (isCellSpell(cellKind)) {
        setMagicInit(cellKind, true);
    }
    return true;
}

// The half-open ranges give a point on a shared edge to the cell on the right or above. At scale
// 1, a cell at x = 160 covers 160 up to 260, but only up to 226 while it holds an obstacle, so a
// point at 230 then misses it.
bool MapCellItem::contains(float x, float y) const {
    const float scale = getScaleX();
    const float width = (isObstacle() ? OBSTACLE_WIDTH : CELL_SIZE) * scale;
    const vh::Vec2& corner = getPosition();
    return x >= corner.x && x < corner.x + width && y >= corner.y && y < corner.y + CELL_SIZE * scale;
}

void MapCellItem::setCellBackgroud(bool ok) {
    setShown(greyBack, false);
    setShown(greenBack, ok);
    setShown(redBack, !ok);
}

void MapCellItem::setCellBackgroudGrey() {
    setShown(greyBack, true);
    setShown(greenBack, false);
    setShown(redBack, false);
}

void MapCellItem::hideCellBackgroud() {
    setShown(greyBack, false);
    setShown(greenBack, false);
    setShown(redBack, false);
}

// Looks the record up before changing anything, so a refused kind leaves the present spell
// running. After that, kind has to be set before the numbers are read, because isMushroom,
// isObstacle and is all test it.
void MapCellItem::setMagicInit(SpellKind which, bool isMain) {
    const SigMagic* record = isCellSpell(which) ? MagicData::getInstance()->loadFrames(which) : nullptr;
    if (record == nullptr) {
        vh::logError("MAPCELL: kind %d is no cell spell, nothing placed", toInt(which));
        return;
    }
    // Must run while kind still names the old spell: removeContent needs it to know whether there
    // are monsters to release from lava.
    if (kind != SpellKind::NONE) {
        removeContent();  // a cell holds one spell: the old one's sprites must not linger
    }
    kind = which;
    // A delay of 0 makes the next update show the first frame without advancing it. A tickTimer of
    // 0 makes the first ground tick due as soon as the ground is active.
    elapsed = delay = frameIndex = tickTimer = hitTotal = hitTimer = 0;
    hitFlag = blastDone = false;
    mainCell = isMain;
    section = Section::GROWING;

    const int level = ItemLevel::getLevel(spellLevelIndex(which));
    const bool mushroom = isMushroom();
    const bool ground = is(SpellKind::LAVA) || is(SpellKind::SWAMP);
    hp = isObstacle() ? record->cellHp.valueAt(level) : 0;
    damage = mushroom || ground ? record->damage.valueAt(level) : 0;
    duration = mushroom ? record->effectDuration.valueAt(level) : 0;
    radius = static_cast<int>(VisRect::genSceneLength(static_cast<float>(record->effectRadius)));
    tickInterval = ground ? TICK_MS : 0;
    // A slowPercent of 30 gives 0.7.
    slowFactor = 1.0f - static_cast<float>(record->slowPercent.valueAt(level)) / 100.0f;

    frames1 = record->sectionFrames1;
    frameNum1 = record->sectionFrameNum1;
    frames2 = record->sectionFrames2;
    frameNum2 = record->sectionFrameNum2;
    frames3 = record->sectionFrames3;
    frameNum3 = record->sectionFrameNum3;
    createContentSprites();
}

// Runs in every covered cell, including those that do not draw the spell; drawControl keeps their
// lava and swamp sprites hidden. Lava's second sprite shares the offset of its first, so the
// picture stays in place when spreading turns into flowing.
void MapCellItem::createContentSprites() {
    groundSprite = ASprite::create(GROUND_IMAGE);
    if (groundSprite != nullptr) {
        groundSprite->setAnchorPoint(LOWER_LEFT);
        groundSprite->setPosition(LOWER_LEFT);
        groundSprite->setVisible(is(SpellKind::BRAMBLES));
        addChild(groundSprite);
    }
    const vh::Vec2 firstAt = is(SpellKind::LAVA)         ? LAVA_OFFSET
                             : is(SpellKind::STONE_WALL) ? STONE_WALL_OFFSET
                                                         : LOWER_LEFT;
    sprite1 = addContentSprite(frames1, firstAt, LOWER_LEFT);
    sprite2 = addContentSprite(frames2, is(SpellKind::LAVA) ? LAVA_OFFSET : LOWER_LEFT, LOWER_LEFT);
    sprite3 = addContentSprite(frames3, CELL_MIDDLE, CENTRED);
}

vh::Sprite* MapCellItem::addContentSprite(const std::vector<vh::SpriteFrame*>& list, const vh::Vec2& position,
                                          const vh::Vec2& anchor) {
    // A null result means the kind has no such section, and drawSection then skips it.
    if (list.empty() || list.front() == nullptr) {
        return nullptr;
    }
    vh::Sprite* sprite = vh::Sprite::createWithSpriteFrame(list.front());
    if (sprite != nullptr) {
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(position);
        sprite->setVisible(false);
        addChild(sprite);
    }
    return sprite;
}

void MapCellItem::nextSection() {
    elapsed = 0;
    frameIndex = 0;
}

// Blows between two updates add up, so 30 and 20 cost 50 life at once, while the flash just starts
// again at its full length. takeBlows uses both up, and update calls it for obstacles only.
void MapCellItem::beHit(int blow, bool) {
    hitFlag = true;
    hitTotal += blow;
    hitTimer = hitFlashTime;
}

void MapCellItem::beCollisionBlast() {
    // A blast that is already running is not restarted by the next monster to walk in.
    if (section == Section::WAITING && isMushroom()) {
        nextSection();
        section = Section::BLAST;
    }
}

void MapCellItem::cellBlastEffect(float x, float y, float r) {
    if (field != nullptr) {
        for (Monster* monster : field->getMonsters()) {
            if (monster->isOnField() &&
                Game::distance(monster->getCenterX(), monster->getCenterY(), x, y) < r) {
                monster->beHit(damage, Monster::HIT_SPELL);
                // Whole seconds, rounded down: a duration of 2500 ms is passed as 2.
                monster->specialEffect(kind, damage, duration / 1000);
            }
        }
    }
    Game::getSoundManager()->playSound(SOUND_FIRE_2);
}

// Called on every active update, not just when a tick is due: the hit waits for tickTimer, but
// lava's slowing and release follow the monsters each time. Monsters that are not on the field get
// neither call.
void MapCellItem::riverJudge() {
    if (field == nullptr) {
        return;
    }
    const bool lava = is(SpellKind::LAVA);
    for (Monster* monster : field->getMonsters()) {
        if (!monster->isOnField()) {
            continue;
        }
        if (contains(monster->getCenterX(), monster->getCenterY())) {
            if (tickTimer <= 0) {
                monster->beHit(damage, Monster::HIT_PLAIN);
            }
            if (lava) {
                monster->dropRiver(slowFactor, rowNums, colNums);
            }
        } else if (lava) {
            monster->outRiver(rowNums, colNums);
        }
    }
}

// The release from lava comes first because it depends on kind, which is cleared at the end. hp,
// damage, radius and the timers keep their old values until setMagicInit overwrites them.
void MapCellItem::removeContent() {
    if (is(SpellKind::LAVA) && field != nullptr) {
        // Nobody stays slowed by a cell that no longer holds lava.
        for (Monster* monster : field->getMonsters()) {
            monster->outRiver(rowNums, colNums);
        }
    }
    removeSprite(sprite1);
    removeSprite(sprite2);
    removeSprite(sprite3);
    removeSprite(groundSprite);
    frames1.clear();
    frames2.clear();
    frames3.clear();
    frameNum1 = frameNum2 = frameNum3 = 0;
    hitFlag = false;
    frameIndex = 0;
    kind = SpellKind::NONE;
    section = Section::EMPTY;
}

void MapCellItem::update(float) {
    drawControl();
    if (kind == SpellKind::NONE) {
        return;
    }
    const int span = Game::getLastSpanTime();
    if (delay >= 0) {
        delay -= span;  // the content starts animating on its second update
    } else {
        elapsed += span;
        animate();
    }
    // animate may just have emptied the cell; kind is then NONE, so both tests below fail and
    // nothing more happens in this update.
    if (isObstacle()) {
        takeBlows(span);
    }
    if (groundIsActive()) {
        tickGround(span);
    }
}

bool MapCellItem::groundIsActive() const {
    return (is(SpellKind::LAVA) && section == Section::WAITING) || is(SpellKind::SWAMP);
}

// With 5 frames of 80 ms, 399 ms gives index 4 and false, 400 ms gives index 5 and true. The index
// is then past the end, so callers must reset it or leave the section. A count of 0 is true at
// once.
bool MapCellItem::stepFrames(int frameMs, int frameCount) {
    frameIndex = elapsed / frameMs;
    return frameIndex > frameCount - 1;
}

void MapCellItem::restartLoop() {
    elapsed = 0;
    frameIndex = 0;
}

void MapCellItem::animate() {
    switch (kind) {
        case SpellKind::BRAMBLES:
        case SpellKind::STONE_WALL:
            animateObstacle();
            break;
        case SpellKind::EXPLODING_MUSHROOM:
        case SpellKind::LAVA_MUSHROOM:
            animateMushroom();
            break;
        case SpellKind::LAVA:
            animateLava();
            break;
        case SpellKind::SWAMP:
            // The swamp loops inside GROWING and never changes section, which is why
            // groundIsActive does not ask for one.
            if (stepFrames(GROUND_FRAME_MS, frameNum1)) {
                restartLoop();
            }
            break;
        case SpellKind::NONE:
        case SpellKind::FALLING_STONE:
        case SpellKind::LIGHTNING:
        case SpellKind::GREEN_TWINE:
        case SpellKind::BLUE_TWINE:
            break;  // never placed
    }
}

void MapCellItem::animateObstacle() {
    if (section == Section::GROWING) {
        // It grows and then stands on its last frame.
        frameIndex = std::min(elapsed / FRAME_MS, frameNum1 - 1);
    } else if (section == Section::COLLAPSING) {
        // Counts the growth frames down: with 10 frames, 160 ms gives index 9 - 2 = 7, and at 800
        // ms it reaches -1 and the cell empties.
        frameIndex = frameNum1 - 1 - elapsed / FRAME_MS;
        if (frameIndex < 0) {
            frameIndex = 0;
            removeContent();
        }
    }
}

void MapCellItem::animateMushroom() {
    switch (section) {
        case Section::GROWING:
            if (stepFrames(FRAME_MS, frameNum1)) {
                nextSection();
                section = Section::WAITING;
            }
            break;
        case Section::WAITING:
            if (stepFrames(FRAME_MS, frameNum2)) {
                restartLoop();
            }
            break;
        case Section::BLAST:
            frameIndex = elapsed / FRAME_MS;
            // The blast strikes on its second frame; a frame span long enough to skip that frame still
            // strikes, and only once.
            if (frameIndex >= 1 && !blastDone) {
                blastDone = true;
                const float middle = CELL_SIZE / 2 * getScaleX();
                cellBlastEffect(getPositionX() + middle, getPositionY() + middle, static_cast<float>(radius));
            }
            // Has to follow the strike: one long span can reach both steps in the same update, and
            // removeContent clears the kind that cellBlastEffect passes to the monsters.
            if (frameIndex > frameNum3 - 1) {
                removeContent();
            }
            break;
        case Section::EMPTY:
        case Section::COLLAPSING:
            break;
    }
}

// The change to WAITING is also what switches on the hits and the slowing, through groundIsActive;
// spreading lava is harmless.
void MapCellItem::animateLava() {
    if (section == Section::GROWING) {
        if (stepFrames(FRAME_MS, frameNum1)) {
            nextSection();
            section = Section::WAITING;
        }
    } else if (section == Section::WAITING && stepFrames(GROUND_FRAME_MS, frameNum2)) {
        restartLoop();
    }
}

void MapCellItem::takeBlows(int span) {
    if (hitFlag) {
        hp -= hitTotal;
        hitTotal = 0;
        // hitFlag stays set after the first blow, so without the section test hp at 0 would
        // restart the collapse on each update and the cell would never empty.
        if (hp <= 0 && section != Section::COLLAPSING) {
            hp = 0;
            nextSection();
            section = Section::COLLAPSING;
        }
    }
    if (hitTimer > 0) {
        hitTimer = std::max(0, hitTimer - span);
    }
}

// riverJudge must run between the countdown and the reset, since it reads tickTimer <= 0 as the
// signal to hit. The timer restarts even if nobody was standing there, and the overshoot is
// dropped: at 16 ms per update, hits come every 1008 ms.
void MapCellItem::tickGround(int span) {
    if (tickTimer > 0) {
        tickTimer -= span;
    }
    riverJudge();
    if (tickTimer <= 0) {
        tickTimer = tickInterval;
    }
}

vh::Color3B MapCellItem::hitTint() const {
    // Doubling the flash time keeps green and blue from dropping below half: 200 ms left gives
    // 127, 100 ms gives 191, and 0 gives 255, plain white.
    const float flash = 2.0f * static_cast<float>(hitFlashTime);
    const auto g = static_cast<uint8_t>((flash - static_cast<float>(hitTimer)) / flash * 255.0f);
    return vh::Color3B(255, g, g);
}

// Sections share one frameIndex, so the sprites of the inactive ones are hidden here and
// nextSection zeroes the index on a change. An obstacle that stands is still in GROWING, which is
// why the hit tint goes with that section.
void MapCellItem::drawControl() {
    if (delay > 0 || kind == SpellKind::NONE) {
        return;
    }
    const bool growing = section == Section::GROWING;
    const bool waiting = section == Section::WAITING;
    switch (kind) {
        case SpellKind::BRAMBLES:
        case SpellKind::STONE_WALL:
            // Falling, it stays shown until the content goes.
            if (growing || section == Section::COLLAPSING) {
                drawSection(sprite1, frames1, true, growing);
            }
            break;
        case SpellKind::EXPLODING_MUSHROOM:
        case SpellKind::LAVA_MUSHROOM:
            drawSection(sprite1, frames1, growing, false);
            drawSection(sprite2, frames2, waiting, true);
            drawSection(sprite3, frames3, section == Section::BLAST, false);
            break;
        case SpellKind::LAVA:
            drawSection(sprite1, frames1, mainCell && growing, false);
            drawSection(sprite2, frames2, mainCell && waiting, true);
            break;
        case SpellKind::SWAMP:
            drawSection(sprite1, frames1, mainCell && growing, false);
            break;
        case SpellKind::NONE:
        case SpellKind::FALLING_STONE:
        case SpellKind::LIGHTNING:
        case SpellKind::GREEN_TWINE:
        case SpellKind::BLUE_TWINE:
            break;  // never placed
    }
}

void MapCellItem::drawSection(vh::Sprite* sprite, const std::vector<vh::SpriteFrame*>& list, bool shown,
                              bool tinted) const {
    if (sprite == nullptr) {
        return;  // the kind has no such section
    }
    sprite->setVisible(shown);
    if (!shown) {
        return;
    }
    // An index outside the list, or a null frame, leaves the sprite on the frame it already shows.
    if (frameIndex >= 0 && frameIndex < static_cast<int>(list.size()) && list[frameIndex] != nullptr) {
        sprite->setSpriteFrame(list[frameIndex]);
    }
    if (tinted) {
        sprite->setColor(hitTint());
    }
}
