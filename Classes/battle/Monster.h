#pragma once

#include <array>
#include <span>

#include "battle/MonsterEffects.h"
#include "battle/MonsterMissile.h"
#include "data/MonsterKind.h"
#include "data/SpellKind.h"
#include "vh/base/Types.h"
#include "vh/scene/Node.h"

class BattleField;
class CoinEffect;
class CriticalEffect;
class MapCellItem;
class SigMonster;
class Wall;
namespace vh {
class Sprite;
class SpriteFrame;
}  // namespace vh

// One enemy on the battlefield. It waits out its start delay at the right edge (x = 1024), walks left
// towards the wall, stops at its kind's stopX and attacks the wall, or an obstacle cell in its way,
// until it dies. Ordinary kinds (0..9) strike with blows; the stone bird (4) drops one stone and flies
// on; the stone machine (11) sets up and lobs stones from afar; the boss (10) throws two stones, charges
// the wall and stomps it. Arrows and spells hurt it; spells burn, shock or hold it and lava cells slow
// it (MonsterEffects, beside the state). A death pays gold and wall mana and counts towards kills and
// combos.
//
// The behaviour is one state machine: every change of status goes through enterStatus, which holds the
// entry actions; update handles waiting, dying and gone for every kind, and each kind's act function
// its active statuses. Every number of a kind (frame times included) comes from its MonsterData record,
// life and speed scaled by the played stage.
// Position (monsterX, monsterY) is the bottom-left corner of the body image in the monster group's
// space, design units; the group copies it into the node position every frame. Times are ms of game
// time. Pooled by MonsterGroup: init starts a used monster again.
class Monster : public vh::Node {
  public:
    // The game's status codes.
    enum class Status : int {
        DYING = 0,
        WALKING = 1,
        ATTACKING = 2,  // the boss: throwing
        CHARGING = 3,   // boss only
        STOMPING = 4,   // boss only
        GONE = 5,
        WAITING = 6,
    };
    // Hit kinds of beHit.
    static constexpr int HIT_PLAIN = 0;  // cell blows and ground ticks
    static constexpr int HIT_SPELL = 1;  // scaled by the kind's magicDamageRate
    static constexpr int HIT_ARROW = 2;  // research bonuses, then scaled by arrowDamageRate
    static constexpr int HIT_BURN = 3;   // a burn tick
    // Lane value asking for a random lane.
    static constexpr int RANDOM_LANE = -10;
    static constexpr float ENTRY_X = 1024;  // design units: where every monster enters
    static constexpr int DEATH_FADE_MS = 2000;

    // A new monster of `kind` (see init) linked to the battle's effect layers, wall and field (plain
    // links that must outlive it; the field may be null: then no cell is ever in its way). `number` is the
    // group's running count, unused. Auto-released; null when its data or images are missing.
    static Monster* create(int number, int kind, int delay, int lane, CriticalEffect* criticalEffect,
                           Wall* wall, BattleField* field, CoinEffect* coinEffect);
    ~Monster() override;
    // (Re)starts the monster as a fresh monster of `kind` waiting `delay` ms at the right edge in `lane`
    // (unscaled design units, or RANDOM_LANE), with its life and speed scaled by the played stage.
    // False when the kind's data or images are missing.
    bool init(int number, int kind, int delay, int lane);

    // One frame of behaviour on the game clock; the monster group calls it for every live monster.
    void update(float dt) override;
    // Pushes the state into the sprites; runs at the start of update.
    void drawControl();

    // Takes a hit of `damage` of hit kind HIT_*; false (nothing happens) while waiting, dying or gone.
    // A kill pays gold, wall mana and a coin mark and counts towards kills and the combo.
    bool beHit(int damage, int hitKind);
    // A spell's status effect (spell kinds of MagicData): burn (1, 4, 8: `value` / 10 per tick), shock
    // (2) or hold (5, 10) for `seconds`; hold lasts until called again with 0 seconds. Ordinary kinds only.
    void specialEffect(SpellKind spellKind, int value, int seconds);
    // Enters the lava cell (row, col), walking at `factor` of its speed; ignored while in one already.
    void dropRiver(float factor, int row, int col);
    // Leaves the lava cell (row, col), if that is the one it is in.
    void outRiver(int row, int col);
    // Asks the field whether an occupied cell is at the monster's front and remembers it; the stone
    // bird flies over cells.
    bool isMeetCell();

    // The hit rectangle and its centre, group space.
    vh::Rect getRect() const;
    float getCenterX() const;
    float getCenterY() const;
    // Where the last arrow struck (group space): the hit spark shows there.
    void beArrowHitPoint(const vh::Vec2& point) { hitPoint = point; }

    // Marks set by the spell manager on monsters in a spell's range.
    void select() { selected = true; }
    void unselect() { selected = false; }
    bool isSelected() const { return selected; }

    int getStatus() const { return static_cast<int>(status); }
    // The HIT_* kind of the last hit taken (for a dead monster: what killed it); -1 before any.
    int getLastHitKind() const { return lastHitKind; }
    // Out of its start delay and not dying: walking, attacking, charging or stomping.
    bool isOnField() const;
    int getType() const { return kind; }
    virtual float getMonsterX() const { return monsterX; }
    virtual float getMonsterY() const { return monsterY; }
    // Puts the monster at (x, y), group space (placing it directly instead of walking it there).
    void setMonsterPosition(float x, float y);
    // Dies now: life 0 and the death fade begins.
    void monsDie();
    // Throws the kind's missile from the body's current image.
    void addMissile();

    // The per-kind behaviours of the active statuses, run by update once the start delay is over.
    void actNormal();
    void actBoss1();
    void actStoneMachine();

    int getLife() const { return life; }
    int getMaxLife() const { return maxLife; }
    // Level-scaled walking speed, design units per second.
    float getSpeed() const { return speed; }
    int getDelay() const { return delay; }
    // Size of the body's image, design units; it stands on the monster's position.
    float getMonsterWidth() const { return width; }
    float getMonsterHeight() const { return height; }
    int getFrameIndex() const { return frameIndex; }
    int getAttackInterval() const { return attackInterval; }
    float getKnockback() const { return knockback; }
    float getRecoilFactor() const { return recoilFactor; }
    bool isHeld() const { return effects.isHeld(); }
    bool isBurning() const { return effects.isBurning(); }
    bool isShocked() const { return effects.isShocked(); }
    bool isInRiver() const { return effects.isInRiver(); }
    const MonsterEffects& getEffects() const { return effects; }
    bool isAttackingCell() const { return attackingCell; }
    bool hasFlownAway() const { return flyAway; }
    const MonsterMissile& getMissile() const { return missile; }
    // Child sprites, for drawing checks.
    vh::Sprite* getBodySprite() const { return body; }
    vh::Sprite* getStillSprite() const { return still; }
    vh::Sprite* getBurnSprite() const { return burnOverlay; }
    vh::Sprite* getShockSprite() const { return shockOverlay; }
    vh::Sprite* getSparkSprite() const { return sparkOverlay; }
    vh::Sprite* getMissileSprite() const { return missileSprite; }
    vh::Sprite* getLifeBarSprite() const { return lifeBar; }

  private:
    using FrameList = std::span<vh::SpriteFrame* const>;

    Monster() = default;

    void clearState();
    void copyRecord(const SigMonster& record);
    void placeAtEntry(int lane);
    // Makes the sprites of every kind once; false when a picture is missing.
    bool createSprites();
    // Sets the sprites up for the kind of `record`, making them first; false when a picture is missing.
    bool dressSprites(const SigMonster& record);
    // Every sprite `createSprites` makes, in the order they are children.
    std::array<vh::Sprite*, 8> allSprites() const;
    void scaleByLevel(const SigMonster& record);

    // The one way to change status: sets it and runs the entry actions of `next`.
    void enterStatus(Status next);
    void updateEffects(int span);
    bool is(MonsterKind which) const { return kind == toInt(which); }

    // Behaviour steps shared by the kinds.
    void walkStep(int span, float factors);
    void advanceAnimation(int span);
    // Counts the attack cooldown down, slowed like the animation by recoil and shock.
    void coolDown(int span);
    void knockBack(int span, float dropRate);
    void strike();
    void updateDying(int span);
    void meetCells(Status stopStatus);

    void normalWalk(int span);
    void normalAttack(int span);
    void birdFlyAway(int span);
    void bossWalk(int span);
    void bossThrow(int span);
    void bossCharge(int span);
    void bossStomp(int span);
    void machineWalk(int span);
    void machineAttack(int span);
    // Sets frameIndex, clearing hitDone when the frame changes.
    void showAttackFrame(int index);

    int applyArrowResearch(int damage);
    void die();
    void drawBody();
    void drawLifeBar();
    void drawOverlays();
    void drawMissile();
    static void showFrame(vh::Sprite* sprite, FrameList frames, int index);

    bool isOrdinary() const { return isOrdinaryMonster(kind); }

    // Identity, set by every init.
    int kind = 0;
    Status status = Status::WAITING;
    // Links (plain links, set at creation, never changed).
    CriticalEffect* criticalEffect = nullptr;
    CoinEffect* coinEffect = nullptr;
    Wall* wall = nullptr;
    BattleField* field = nullptr;  // may be null

    // Position and hit rectangle, design units.
    float monsterX = 0;
    float monsterY = 0;
    float width = 0;
    float height = 0;
    float rectLeft = 0;
    float rectRight = 0;
    float rectTop = 0;
    float rectBottom = 0;

    int life = 0;
    int maxLife = 0;

    // Movement.
    float speed = 0;  // design units per second
    float stopX = 0;
    float chargeEndX = 0;
    int delay = 0;           // ms still to wait
    float recoilFactor = 1;  // 0.5 right after a hit, recovering to 1 over 250 ms
    float knockback = 0;     // design units still to be pushed right

    // Attack.
    int attack = 0;
    int attackInterval = 0;  // ms
    int attackCooldown = 0;  // ms before the next attack animation
    bool hitDone = false;    // the current attack frame has struck
    bool attackingCell = false;
    MapCellItem* metCell = nullptr;  // plain link into the grid
    bool flyAway = false;            // stone bird: its one attack is done
    int throwCount = 0;              // boss: stones of this throw phase
    bool setupDone = false;          // stone machine
    int setupTimer = 0;              // stone machine: ms of pause

    // Animation.
    int animTime = 0;  // ms in the current action
    int frameIndex = 0;
    int runFrameNum = 0;
    int attackFrameNum = 0;
    int lastHitKind = -1;
    int skillFrameNum = 0;
    int skill2FrameNum = 0;
    int deathFrameNum = 0;
    int hitFrame = 0;        // 1-based
    int skill2HitFrame = 0;  // 1-based
    int firstDeathFrame = 0;
    // ms per frame, by action (the kind's record).
    int runFrameMs = 0;
    int attackFrameMs = 0;
    int skillFrameMs = 0;
    int skill2FrameMs = 0;
    int deathFrameMs = 0;
    float fadeAlpha = 1;  // 1 -> 0 over the death fade

    MonsterEffects effects;
    vh::Vec2 hitPoint;
    int lifeBarTime = 0;
    bool selected = false;

    float magicDamageRate = 1;
    float arrowDamageRate = 1;

    bool hasMissile = false;
    MonsterMissile missile;

    // Frame lists: views of the design data's lists, set again by every init, so a pooled monster
    // taking on another kind copies nothing and allocates nothing.
    FrameList frames;
    FrameList missileFrames;
    FrameList shockFrames;
    FrameList burnFrames;
    FrameList hitFrames;

    // Children of this node, made by the first init and set up again by every later one (plain links).
    vh::Sprite* body = nullptr;
    vh::Sprite* shockOverlay = nullptr;
    vh::Sprite* burnOverlay = nullptr;
    vh::Sprite* sparkOverlay = nullptr;
    vh::Sprite* stillPicture = nullptr;    // hidden unless the kind has a still picture
    vh::Sprite* missilePicture = nullptr;  // hidden unless the kind throws
    vh::Sprite* lifeBarFrame = nullptr;
    vh::Sprite* lifeBar = nullptr;
    // The kind's own: stillPicture / missilePicture, or null when the kind has none.
    vh::Sprite* still = nullptr;  // null for the boss and the stone machine
    vh::Sprite* missileSprite = nullptr;
    vh::SpriteFrame* overlayFrame = nullptr;  // retained: the overlays' picture before any effect
    float lifeBarWidth = 0;                   // design units, at 100 %
};
