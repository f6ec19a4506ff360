#pragma once

#include <array>
#include <vector>

#include "battle/BattleTouchTarget.h"
#include "data/SpellKind.h"
#include "vh/scene/Layer.h"
#include "vh/ui/Widget.h"

class BattleEvents;
class CoinEffect;
class MagicButton;
class MagicGroup;
class MapCellGroup;
class MonsterGroup;
class PauseLegend;
class Wall;
namespace vh {
class Action;
class Label;
class Sprite;
namespace ui {
class Button;
class LoadingBar;
}  // namespace ui
}  // namespace vh

// The battle's head-up display: the wall's life bar and number (pulsing below 30 %), the mana number,
// the gold counter rolling up one unit per frame, the level number, the wave progress bar with its
// marker, the three wave announcements, the combo counter that pays 10 gold per chained kill two
// seconds after the last kill, the five spell slots and the pause button with its menu (resume,
// retry, exit, music and sound switches).
//
// Spells are cast from here: the battle offers every new touch to the HUD before the bow. A touch that
// begins on a slot holding a spell the wall's shown mana can pay arms it: the range ring follows the
// finger (x kept at MIN_AIM_X or more) and, for a cell spell, the grid shows where it would go; the
// release casts a targeted spell after the wall pays, or places a cell spell and then charges it; a
// release back on the slot cancels. A slot the shown mana cannot pay bounces and takes the touch; a
// touch on an empty slot or the field is left to the bow. Before the battle starts the HUD takes every
// touch, and a touch released on the filled slot it began on empties that slot. While the pause menu
// is shown the HUD takes every touch its buttons leave, so nothing is aimed or cast in a pause.
//
// The battle scene creates it after the other battle objects and calls update every frame, also while
// the battle is paused or not started; it never schedules itself. Its own time is the game clock's
// advance of the frame (0 while paused), so the marker and the announcements stand still in a pause.
// The menu's buttons are engine buttons and hear their own touches. The slots' kinds come from the
// save keys "magicbtn1_type" .. "magicbtn5_type" and are written back on every change.
class Panel : public vh::Layer, public BattleTouchTarget {
  public:
    static constexpr int SLOT_COUNT = 5;
    // selectedButton when no slot is in use.
    static constexpr int NO_BUTTON = 20;
    // The marker runs from PROGRESS_START (right end of the bar) to 0, a third per part of the mission.
    static constexpr float PROGRESS_START = 900;
    static constexpr float PROGRESS_PER_PART = 300;
    static constexpr int SECTIONS_PER_PART = 3;
    // An announcement opens and closes in WAVE_OPEN_MS inside WAVE_SHOW_MS (ms of game time).
    static constexpr int WAVE_SHOW_MS = 2000;
    static constexpr int WAVE_OPEN_MS = 300;
    // The combo pays COMBO_GOLD_PER_KILL x comboNums once COMBO_PAYOUT_MS passed since the last kill.
    static constexpr int COMBO_PAYOUT_MS = 2000;
    static constexpr int COMBO_GOLD_PER_KILL = 10;
    // The life bar pulses while the shown life is at most this percentage, over LOW_LIFE_PULSE_MS.
    static constexpr int LOW_LIFE_PERCENT = 29;
    static constexpr int LOW_LIFE_PULSE_MS = 700;
    // The ring and the cast point never come closer to the wall than this x (design units).
    static constexpr float MIN_AIM_X = 150;

    // A HUD casting through `magicGroup` over `wall`, `monsterGroup`, `cellGroup` and `coinEffect` in the
    // battle behind `battle`, which it asks for the battle's phase and tells of every slot's change (so
    // the selection window keeps the cards of the slots' spells marked). Plain links outliving the HUD,
    // all required; null when one is missing or a picture cannot be made.
    static Panel* create(MagicGroup* magicGroup, Wall* wall, MonsterGroup* monsterGroup,
                         MapCellGroup* cellGroup, BattleEvents* battle, CoinEffect* coinEffect);
    ~Panel() override;
    // The spells of the five slots as saved, left to right (NONE for an empty slot): what a HUD built
    // now starts with. Repairs a stored kind outside 0..10 to an empty slot.
    static std::vector<SpellKind> savedSlotSpells();
    bool init(MagicGroup* magicGroup, Wall* wall, MonsterGroup* monsterGroup, MapCellGroup* cellGroup,
              BattleEvents* battle, CoinEffect* coinEffect);
    // Battle start (the scene's reset): no slot in use.
    void buttonInit();

    // A battle touch (design units, the battle's space), as the class comment says; touchBegan returns
    // true when the HUD takes the touch, false to leave it to the bow.
    bool touchBegan(const vh::Vec2& location) override;
    void touchMoved(const vh::Vec2& location) override;
    void touchEnded(const vh::Vec2& location) override;
    // Casts the spell of `slot` at the ring's centre.
    void castMagicAction(int slot);

    // A tapped selection card (BattleEvents::spellCardTapped): takes `kind` off if a slot holds it, else
    // puts it into the first empty slot, or into the last slot when all are full.
    void setMagicButton(SpellKind kind);
    // Puts `kind` (NONE empties it) into `slot` (0..4), bounces the slot, saves the kind's id under its key
    // and reports the kind it took off and the one it took (BattleEvents::spellEquipped). A slot outside 0..4
    // is logged and ignored.
    void setWeaponItemEquip(int slot, SpellKind kind);
    // Stops the battle clock: the battle, the spells and the monsters stand still; the HUD goes on.
    void pauseGame();

    // The menu's buttons; each acts when a touch ends on it.
    void TouchEvent_PauseButton(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_ResumeButton(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_RetryButton(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_HomeButton(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_Music(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_Sound(vh::Ref* sender, vh::ui::Widget::TouchEventType type);

    // Every frame, in this order: announcements, progress, slots, pause menu, combo, drawControl.
    void update(float dt) override;
    // The wave announcements; `span` is the game clock's advance of this frame, ms.
    void showMissionNums(int span);
    // Pays a running combo at once, without waiting for its COMBO_PAYOUT_MS: the battle's end calls it
    // before the end screen totals and saves the gold, so no combo is paid after that.
    void payComboNow();
    // Life, mana and gold numbers, the life bar and its pulse, the progress marker.
    void drawControl();

    // --- state, for the dump and tests ---
    int getSelectedButton() const { return selectedButton; }
    int getShownGold() const { return shownGold; }
    int getShownCombo() const { return shownCombo; }
    // Marker position, PROGRESS_START down to 0.
    float getProgressValue() const { return progressValue; }
    // The pause menu is shown (the clock is paused in a started battle).
    bool isPauseMenuShown() const;
    MagicButton* getMagicButton(int slot) const;

    // --- widgets (plain links; children of this layer) ---
    vh::Sprite* getProgressBar() const { return progressBar; }
    vh::Sprite* getProgressLogo() const { return progressLogo; }
    vh::Label* getWaveLabel() const { return waveLabel; }
    vh::Label* getLevelLabel() const { return levelLabel; }
    vh::ui::LoadingBar* getLifeBar() const { return lifeBar; }
    vh::Label* getLifeLabel() const { return lifeLabel; }
    vh::Label* getManaLabel() const { return manaLabel; }
    vh::Label* getGoldLabel() const { return goldLabel; }
    vh::Sprite* getComboSprite() const { return comboSprite; }
    vh::Label* getComboLabel() const { return comboLabel; }
    vh::ui::Button* getPauseButton() const { return pauseButton; }
    vh::Sprite* getPauseBackground() const { return pauseBg; }
    vh::ui::Button* getResumeButton() const { return resumeButton; }
    vh::ui::Button* getRetryButton() const { return retryButton; }
    vh::ui::Button* getExitButton() const { return exitButton; }
    vh::ui::Button* getMusicButton() const { return musicButton; }
    vh::ui::Button* getSoundButton() const { return soundButton; }

  private:
    Panel() = default;
    bool createProgress();
    bool createLifePanel();
    bool createCounters();
    bool createSpellButtons();
    bool createPauseButton();
    bool createPauseMenu();
    bool createCombo();
    void updateProgress(int span);
    void updatePauseMenu();
    void updateCombo();
    void payCombo();
    void showPauseMenu(bool shown);
    // Reports that a slot took or gave up `kind` (nothing for NONE, an empty slot).
    void markCard(SpellKind kind, bool equipped);
    // The battle has started: it runs, is paused, or is ending or over.
    bool isStarted() const;
    void bounce(MagicButton* button);
    void showSwitch(vh::ui::Button* button, const char* onImage, const char* offImage, bool on);
    int slotAt(const vh::Vec2& location) const;
    void releaseOnField(MagicButton* button, const vh::Vec2& location);

    MagicGroup* magicGroup = nullptr;  // plain links
    Wall* wall = nullptr;
    MonsterGroup* monsterGroup = nullptr;
    MapCellGroup* cellGroup = nullptr;
    BattleEvents* battle = nullptr;
    CoinEffect* coinEffect = nullptr;

    std::array<MagicButton*, SLOT_COUNT> magicButtons{};  // plain links; children, slots left to right
    int selectedButton = NO_BUTTON;

    // Plain links to children of this layer.
    vh::Sprite* progressBar = nullptr;
    vh::Sprite* progressLogo = nullptr;  // a child of the bar
    vh::Label* waveLabel = nullptr;
    vh::Label* levelLabel = nullptr;
    vh::ui::LoadingBar* lifeBar = nullptr;
    vh::Label* lifeLabel = nullptr;
    vh::Label* manaLabel = nullptr;
    vh::Label* goldLabel = nullptr;
    vh::Sprite* comboSprite = nullptr;
    vh::Label* comboLabel = nullptr;
    // The combo mark's pop and fade, made once and run again at every change (retained).
    vh::Action* comboSpritePop = nullptr;
    vh::Action* comboLabelPop = nullptr;
    vh::Action* comboSpriteFade = nullptr;
    vh::Action* comboLabelFade = nullptr;
    vh::ui::Button* pauseButton = nullptr;
    vh::Sprite* pauseBg = nullptr;
    PauseLegend* pauseLegend = nullptr;  // the keys and gamepad buttons, beside the menu
    vh::ui::Button* resumeButton = nullptr;
    vh::ui::Button* retryButton = nullptr;
    vh::ui::Button* exitButton = nullptr;
    vh::ui::Button* musicButton = nullptr;
    vh::ui::Button* soundButton = nullptr;

    int progressTime = 0;  // ms counted in the current part of the mission
    float progressValue = PROGRESS_START;
    int waveTime = 0;  // ms the second or third announcement has been up
    int shownGold = 0;
    int shownCombo = 0;
};
