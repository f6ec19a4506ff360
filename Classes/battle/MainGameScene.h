#pragma once

#include <vector>

#include "battle/AimMark.h"
#include "battle/BattleBotView.h"
#include "battle/BattleEvents.h"
#include "battle/BattleField.h"
#include "battle/BattleFingers.h"
#include "battle/BattlePhase.h"
#include "vh/base/Types.h"
#include "vh/scene/Layer.h"

class ArrowGroup;
class AutoPlayer;
class BattleTouchTarget;
class BattleSpeed;
class Bow;
class CoinEffect;
class CriticalEffect;
class MagicGroup;
class MapCellGroup;
class GameEnd;
class Mission;
class MonsterGroup;
class Panel;
class StartPopWindow;
class TrackBeginEffectGroup;
class Wall;
namespace vh {
class Event;
class Scene;
class Sprite;
class SpriteFrame;
class Touch;
namespace ui {
class Button;
}
}  // namespace vh

// The battle. Builds every battle object as a child of this layer (the node tree owns them; the scene
// keeps plain links and hands each the links it needs), runs them each frame in a fixed order on the
// game clock, routes touches (to the spell-selection window, then the HUD; a touch neither takes aims
// the bow; none once the end screen is shown), hears the desktop keys (below), shows the touch-wave marker,
// shakes the whole layer on request and detects the end of the battle: defeat when the wall breaks,
// victory 1000 ms of game time after the final wave is out and the field is clear. The result goes to
// Param::isWin, and the end screen (GameEnd) settles and shows it, drawn over the frozen battlefield.
// The battle waits behind the spell-selection window with the clock paused until its start button
// calls gamestart(). Every battle starts clean: no combo, no win flag, no end state from the last one.
//
// Desktop keys: on the end screen the back key (Escape, Backspace) presses its back button and R saves the
// battle's replay (GameEnd::saveReplay); in a battle the back key and P press the pause button, and while
// the pause menu is shown its resume button. A key presses a button as one more finger would, through the
// touch routing: the mouse may hold the bow meanwhile, but not the HUD. While the battle runs, the arrow keys
// and a gamepad's sticks steer an aim mark (AimMark, shown while keys steer) and holding Space or Enter
// shoots at it as a held finger would; around the running battle those keys move the focus
// (vh::ui::FocusNavigator). Keys 1..5 cast from spell slots 1..5 at the pointer (at the aim mark while keys
// steer): the press is a touch beginning on the slot that at once moves to the pointer, pointer moves move
// it, and the release of that key is its release at the pointer. Such a key touch happens only while the
// battle clock runs and no real touch is held; touches that begin while it lasts are ignored, and it is
// released on its own slot (cancelled) if the clock stops under it. F toggles double speed (BattleSpeed): the
// frame then runs the clock and the battle twice.
class MainGameScene : public vh::Layer, public BattleEvents, public BattleField {
  public:
    static constexpr int END_WAIT_MS = 1000;  // before the victory screen, and the defeat fade's delay
    static constexpr int END_FADE_MS = 1000;  // the defeat fade
    static constexpr int TOUCH_WAVE_FRAME_MS = 40;
    static constexpr int TOUCH_WAVE_FRAME_COUNT = 11;

    // A new scene (auto-released) holding one battle; null when the battle cannot be built.
    static vh::Scene* createScene();
    // A battle of the played stage; null on failure.
    static MainGameScene* create();
    // Builds and links the battle objects, resets them, listens to touches, starts the battle music
    // and reports the level start; the clock stays paused behind the spell-selection window.
    bool init() override;
    // Resets every battle object for a new battle.
    void reset();
    // Starts the battle (the selection window's start button): hides the window; the game clock is
    // reset and runs from now on.
    void gamestart() override;
    // The frame: clock, end detection, battle objects in their order, touch wave, shake.
    void update(float dt) override;
    // While the wall is broken: sets up the (defeat) end screen once and fades it in.
    void drawControl();
    // Where the battle stands now: the stored phase, reported as PAUSED while the clock stands still
    // in a running battle and as ENDING while the final wave is out and the field is clear.
    BattlePhase getPhase() const override;
    // A tapped selection card goes to the HUD's slots; a slot's change to the card's mark.
    void spellCardTapped(SpellKind kind) override;
    void spellEquipped(SpellKind kind, bool equipped) override;

    // Touches, routed as the class comment says; a touch belongs to whoever took its start. Each finger
    // is routed on its own (BattleFingers): the window and the HUD follow one finger each, and a finger
    // that begins on one of them while it holds another goes to the bow in a running battle and nowhere
    // before the start or in a pause.
    bool onTouchBegan(vh::Touch* touch, vh::Event* event);
    void onTouchMoved(vh::Touch* touch, vh::Event* event);
    void onTouchEnded(vh::Touch* touch, vh::Event* event);
    // The desktop keys and the pointer, as the class comment says.
    void onKeyPressed(vh::KeyCode key, vh::Event* event) override;
    void onKeyReleased(vh::KeyCode key, vh::Event* event) override;
    void onPointerMoved(const vh::Vec2& location);
    // The spell slot (0..4) a held key 1..5 is casting from, or -1.
    int getKeySlot() const { return keySlot; }
    // Where keys and gamepads aim.
    const AimMark& getAimMark() const { return aim; }
    // Design units right of the screen's left edge where the aim mark's field begins (the wall's side).
    static constexpr float AIM_FIELD_LEFT = 160;

    // BattleField: the cell grid's checkMeetCell and the monster group's live list.
    MapCellItem* cellAhead(float x, float y) override;
    const std::vector<Monster*>& getMonsters() const override;

    // Shakes the whole layer for `frames` frames by up to `amplitude` design units (at least 1).
    void setShakeDuration(int frames, int amplitude) override;
    // One shake step; the layer returns to (0, 0) after the last one.
    void shakeScreen(float dt);

    // The wall has broken (the defeat fade, then the defeat screen); the battle is lost. Breaking the
    // wall enters ENDING unless the end screen is already shown.
    bool isGameOver() const override;
    void setGameOver() override;
    // The waves have sent their final (boss) wave. Kept after a defeat too: it is a fact of the waves.
    bool isFinalWaveOut() const override { return finalWaveOut; }
    void setFinalWaveOut() override { finalWaveOut = true; }
    // The end screen has been set up (Param::isGameEnd is then true).
    bool isEndScreenShown() const { return phase == BattlePhase::ENDED; }
    // The built-in player (plain link; null before init).
    const AutoPlayer* getAutoPlayer() const { return autoPlayer; }
    // Opacity of the end screen during the defeat fade, 0..1 (negative before it starts).
    float getEndFade() const { return endFade; }
    int getShakeFrames() const { return shakeFrames; }
    // A touch that aims the bow is held down.
    bool isShooting() const { return shooting; }
    vh::Sprite* getTouchWaveSprite() const { return touchWaveSprite; }
    int getTouchWaveIndex() const { return touchWaveIndex; }

    // The battle objects (plain links, owned by this layer's node tree).
    Wall* getWall() const { return wall; }
    TrackBeginEffectGroup* getTrackBeginEffectGroup() const { return trackBeginEffectGroup; }
    ArrowGroup* getArrowGroup() const { return arrowGroup; }
    Bow* getBow() const { return bow; }
    CriticalEffect* getCriticalEffect() const { return criticalEffect; }
    CoinEffect* getCoinEffect() const { return coinEffect; }
    MapCellGroup* getMapCellGroup() const { return mapCellGroup; }
    MonsterGroup* getMonsterGroup() const { return monsterGroup; }
    MagicGroup* getMagicGroup() const { return magicGroup; }
    Panel* getPanel() const { return panel; }
    StartPopWindow* getStartPopWindow() const { return startPopWindow; }
    GameEnd* getGameEnd() const { return gameEnd; }
    BattleSpeed* getSpeed() const { return speed; }

    ~MainGameScene() override;

  private:
    // Who owns a touch in progress.
    using TouchOwner = BattleFingers::Owner;

    MainGameScene() = default;
    bool createBattleObjects();
    bool createWindows();
    static void resetBattleParams();
    // The one way the battle changes phase. BUILT starts the battle clean (no win flag, no end state
    // from the last battle); ENDED writes the outcome (Param::isWin from `won`, Param::isGameEnd) and
    // sets up the end screen. Only BUILT, CHOOSING, RUNNING, ENDING (a broken wall) and ENDED are stored.
    void enterPhase(BattlePhase next, bool won = false);
    bool isStarted() const;
    bool createTouchWave();
    void listenToTouches();
    void loadImagesAndData();
    void step(float dt, bool repeat);
    void updateEnd();
    void updateBattleObjects(float dt);
    void updateTouchWave();
    void showEndScreen();
    bool isFieldClear() const;
    bool isClockRunning() const;
    TouchOwner ownerOfNewTouch(const vh::Vec2& location);
    void moveTouch(TouchOwner owner, const vh::Vec2& location);
    void endTouch(TouchOwner owner, const vh::Vec2& location);
    void beginKeyTouch(int slot);
    bool createAimMark();
    // True while keys or a gamepad steer (the dispatcher's input mode).
    static bool isSteeringByKeys();
    // The frame's move of the aim mark, and the shot or spell that follows it.
    void steerAim();
    void showAimMark();
    // An arrow key down or up, for the aim mark.
    void steerKey(vh::KeyCode key, bool down);
    void beginKeyShooting();
    void endKeyShooting();
    // A key standing for `button`: a touch of its own (EventDispatcher::KEY_TOUCH_ID) begins and ends
    // on its middle, through the same touch routing as a finger's; nothing while a finger holds the HUD.
    void pressAsFinger(const vh::ui::Button* button);
    // Where a spell key casts: the aim mark while keys steer, else the pointer.
    vh::Vec2 spellPoint() const;
    void endKeyTouch(const vh::Vec2& location);
    void cancelKeyTouch();
    void beginAim(const vh::Vec2& location);
    void aimAt(const vh::Vec2& location);
    void endAim();

    // Battle objects in creation order (plain links; children of this layer).
    Wall* wall = nullptr;
    MapCellGroup* mapCellGroup = nullptr;
    TrackBeginEffectGroup* trackBeginEffectGroup = nullptr;
    ArrowGroup* arrowGroup = nullptr;
    Bow* bow = nullptr;
    CriticalEffect* criticalEffect = nullptr;
    CoinEffect* coinEffect = nullptr;
    MonsterGroup* monsterGroup = nullptr;
    MagicGroup* magicGroup = nullptr;
    Mission* mission = nullptr;
    Panel* panel = nullptr;
    StartPopWindow* startPopWindow = nullptr;
    GameEnd* gameEnd = nullptr;
    BattleSpeed* speed = nullptr;
    AutoPlayer* autoPlayer = nullptr;  // the built-in player; it only sends touches
    // Touch takers before the bow, in this order (plain links; null until the battle has them).
    BattleTouchTarget* startWindow = nullptr;
    BattleTouchTarget* hud = nullptr;
    BattleFingers fingers;  // the touches down and who owns each
    // The touch a held key 1..5 makes: its slot (-1 when none) and who owns it.
    int keySlot = -1;
    AimMark aim;
    BattleBotView botView;            // what the built-in players (children) see of this battle
    vh::Sprite* aimSprite = nullptr;  // plain link; a child of this layer
    bool keyShooting = false;         // a held Space or Enter aims the bow
    TouchOwner keyTouchOwner = TouchOwner::NONE;

    BattlePhase phase = BattlePhase::BUILT;
    bool finalWaveOut = false;
    bool shooting = false;
    float touchX = 0;  // design units
    float touchY = 0;
    int endTimer = 0;   // ms of game time since the end sequence started
    float endFade = 0;  // 0..1
    int shakeFrames = 0;
    int shakeAmplitude = 0;  // design units

    std::vector<vh::SpriteFrame*> touchWaveFrames;  // each retained
    vh::Sprite* touchWaveSprite = nullptr;          // plain link; a child of this layer
    int touchWaveTime = 0;                          // ms into the current cycle
    int touchWaveIndex = 0;
    int touchWaveCount = 0;
    bool touchReleased = false;
};
