#pragma once

#include <vector>

#include "core/GameSoundMapping.h"
#include "data/SpellKind.h"
#include "vh/scene/Node.h"

class BattleEvents;
class Monster;
class MonsterGroup;
namespace vh {
class Sprite;
class SpriteFrame;
}  // namespace vh

// One strike of a targeted spell (falling stone, lightning, green twine, blue twine). It waits out its
// start delay, plays its animation in one or two sections, hurts the monsters it reaches and reports when
// it has finished (isShowMagic false). The spell manager (MagicGroup) starts it, updates it once per frame
// while it runs and sets its node position from getX, getY; magicInit turns a finished unit into a new
// strike, so one unit serves many strikes over a battle.
//
//  - Falling stone: enters at the top edge up and to the left of its target and flies onto it
//    (section 1), then the impact hurts and burns every monster in range once and shakes the screen
//    hard (section 2, 9 frames).
//  - Lightning: one section of 10 frames; at the third frame every monster in range is hurt and
//    shocked once and the screen shakes lightly.
//  - Twines: catch the first monster in range when the strike is started (before the delay has run
//    out), hurt it and hold it; the vine grows (10 frames), stays on its last frame while it holds,
//    then shrinks back (section 2) and lets go. A twine that catches nothing grows and shrinks at once.
//
// Positions are screen units in the spell layer, which shares the monster group's space; times are ms of
// game time (Game::getLastSpanTime, never the frame delta). A monster counts as present for a strike when
// it is neither dying nor waiting to enter.
class MagicUnit : public vh::Node {
  public:
    static constexpr int FRAME_MS = 80;  // per animation frame, every section

    // A strike of `kind` (see magicInit) hurting the monsters of `monsterGroup` and shaking the screen
    // through `events` (plain links that must outlive the unit; `events` may be null). Auto-released;
    // null when the kind has no design record or no frames.
    static MagicUnit* create(SpellKind kind, int damage, int duration, float x, float y, int delay,
                             MonsterGroup* monsterGroup, BattleEvents* events, bool sound);
    // Stores the two links and the top of the screen, then magicInit; false when magicInit fails.
    bool init(SpellKind kind, int damage, int duration, float x, float y, int delay,
              MonsterGroup* monsterGroup, BattleEvents* events, bool sound);
    // (Re)starts the unit as a strike of `kind` at the point (x, y), `damage` per hit, status effects of
    // `duration` ms, starting after `delay` ms, with its sounds when `sound`. Only the sprites of this
    // strike remain children. A twine catches and hurts its monster here. Returns the unit; null (and a
    // log line, the unit finished) when the kind has no design record or no frames.
    MagicUnit* magicInit(SpellKind kind, int damage, int duration, float x, float y, int delay, bool sound);

    // The unit's own position, screen units: its start point, then where it flies.
    virtual float getX() const { return posX; }
    virtual float getY() const { return posY; }
    // Still running (waiting or in a section); false once finished.
    bool isShowMagic() const { return section != 0; }
    // Goes on to the next section, its animation from the start.
    void nextSection();
    // A twine's catch: the first present monster in list order whose centre is closer than `radius` to
    // (x, y), hurt (spell hit) and held for the whole seconds of the duration; null when there is none.
    Monster* twinemMonster(float x, float y, float radius);
    // The strike's area effect, once per strike (later calls do nothing): every present monster whose
    // centre is closer than `radius` to (x, y) is hurt (spell hit) and given the kind's status effect
    // for the whole seconds of the duration; then the screen shakes (falling stone hard, lightning lightly).
    void magicEffect(float x, float y, float radius);
    // The frame update on the game clock: drawing state, start delay, the kind's section, a twine's hold.
    void update(float dt) override;
    // Pushes the state into the sprites (nothing while the start delay runs).
    void drawControl();
    // Ends the strike now (battle reset): a twine lets its monster go.
    void finish();

    SpellKind getKind() const { return kind; }
    // 1 or 2 while running, 0 once finished.
    int getSection() const { return section; }
    int getFrameIndex() const { return frameIndex; }
    // ms left before the strike starts; negative once started.
    int getDelay() const { return delay; }
    int getDamage() const { return damage; }
    int getDuration() const { return duration; }
    // Effect radius, screen units.
    int getRadius() const { return radius; }
    float getTargetX() const { return targetX; }
    float getTargetY() const { return targetY; }
    bool isEffectPending() const { return effectPending; }
    // The monster a twine holds (plain link into the monster group), or null.
    Monster* getCaughtMonster() const { return caughtMonster; }
    // ms a twine still holds its monster.
    int getHoldTime() const { return holdTime; }
    // Child sprites, for drawing checks; sprite2 is null for one-section kinds.
    vh::Sprite* getSprite1() const { return sprite1; }
    vh::Sprite* getSprite2() const { return sprite2; }

  private:
    MagicUnit() = default;

    bool is(SpellKind which) const { return kind == which; }
    bool isTwine() const { return is(SpellKind::GREEN_TWINE) || is(SpellKind::BLUE_TWINE); }
    static bool isPresent(const Monster* monster);
    vh::Sprite* makeSprite(const std::vector<vh::SpriteFrame*>& frames);
    void placeAtStart();
    void catchMonster();
    void playSound(GAME_RES_SOUND_ID id) const;

    void waitDelay(int span);
    void updateFallingStone(int span);
    void updateLightning();
    void updateTwine();
    void holdTwine(int span);

    void drawFallingStone();
    static void showFrame(vh::Sprite* sprite, const std::vector<vh::SpriteFrame*>& frames, int index);

    float posX = 0;  // screen units
    float posY = 0;
    std::vector<vh::SpriteFrame*> frames1;  // plain links to frames held by the design data
    vh::Sprite* sprite1 = nullptr;          // plain link; child of this node
    int frameNum1 = 0;
    std::vector<vh::SpriteFrame*> frames2;
    vh::Sprite* sprite2 = nullptr;  // plain link; child of this node, null when frames2 is empty
    int frameNum2 = 0;
    int frameIndex = 0;
    bool effectPending = false;
    int section = 0;  // 1 or 2 while running, 0 when finished
    int elapsed = 0;  // ms in the current section
    SpellKind kind = SpellKind::NONE;
    MonsterGroup* monsterGroup = nullptr;  // plain link
    int delay = 0;                         // ms left before the strike starts; negative once started
    int damage = 0;                        // per hit
    int radius = 0;                        // screen units
    int duration = 0;                      // ms of the status effect
    float targetX = 0;                     // screen units
    float targetY = 0;
    float topY = 0;  // the top edge of the screen, screen units
    bool sound = false;
    Monster* caughtMonster = nullptr;  // plain link into the monster group
    int holdTime = 0;                  // ms
    BattleEvents* events = nullptr;    // plain link; may be null
};
