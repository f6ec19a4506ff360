/*
 * Shows the battle's state and turns touches into spells. After init has built the widgets and
 * filled the slots from the save, each update copies life, mana, gold, progress and combo into
 * them from the wall, Param and the game clock. A touch arms a slot in touchBegan, touchMoved
 * follows with the aim, and touchEnded casts, places or cancels, with selectedButton linking the
 * three. Pausing goes through Game: the handlers change its state and updatePauseMenu makes the
 * widgets match. The methods use widgets and links without null checks, so they rely on a
 * successful init.
 */
#include "battle/Panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SceneManage/SceneManage.h"
#include "battle/BattleEvents.h"
#include "battle/CoinEffect.h"
#include "battle/MagicButton.h"
#include "battle/MagicGroup.h"
#include "battle/MapCellGroup.h"
#include "battle/MonsterGroup.h"
#include "battle/PauseLegend.h"
#include "battle/Wall.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSaveManage.h"
#include "core/GameSoundManage.h"
#include "core/Language.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"
#include "data/SpellTable.h"
#include "platform/VarnothGameAD.h"
#include "vh/action/FadeIn.h"
#include "vh/action/FadeOut.h"
#include "vh/action/ScaleTo.h"
#include "vh/action/Sequence.h"
#include "vh/base/Log.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"
#include "vh/ui/LoadingBar.h"

namespace {
using TouchType = vh::ui::Widget::TouchEventType;

// Layout in design units of the 1024 x 768 reference; values named "_S" are multiplied by
// VisRect::mScaleY, "_SCENE_Y" go through VisRect::getSceneY.
constexpr float PROGRESS_FROM_RIGHT = 240, PROGRESS_BELOW_TOP_S = 40;
constexpr float PROGRESS_LOGO_INSET = 14;  // each end of the bar the marker does not reach
constexpr float PAUSE_FROM_RIGHT = 20, PAUSE_BELOW_TOP_S = 60;
constexpr float LIFE_PANEL_X_S = 20, LIFE_BAR_X_S = 92, LIFE_BELOW_TOP_S = 90;
constexpr float LIFE_LABEL_X_S = 120, LIFE_LABEL_BELOW_TOP_S = 60;
// The level sits under the wave bar, its left edges lined up, LEVEL_GAP_S below it; LEVEL_BOX_W wide.
constexpr float LEVEL_GAP_S = 6, LEVEL_BOX_W = 260;
constexpr float COUNTERS_SCENE_Y = 715;
// Each counter's icon ends at its X; the number's box starts COUNTER_GAP after it and is COUNTER_BOX_W
// wide: nine digits fit before the next icon or the wave bar (longer numbers are drawn smaller).
constexpr float GOLD_X = 300, MANA_ICON_X = 490, COUNTER_GAP = 2, COUNTER_BOX_W = 136;
// Slots sit high enough that their frame's lower rim stays inside the screen.
constexpr float SLOT_FIRST_X = 272, SLOT_STEP_X = 120, SLOT_Y_S = 62;
// Offsets of the pause menu's buttons from the screen's centre; the names tell the direction, and
// createPauseMenu adds the sign.
constexpr float RESUME_UP_S = 130, RETRY_UP_S = 20, EXIT_DOWN_S = 90;
constexpr float SWITCH_SIDE_S = 60, SWITCH_DOWN_S = 190;
constexpr float COMBO_X = 880, COMBO_SPRITE_Y_S = 150, COMBO_LABEL_SCENE_Y = 120;

constexpr float TEXT_SIZE = 30;
constexpr const char* TEXT_FONT = "Arial";
constexpr const char* NUMBER_FONT = "upgradenums.fnt";
constexpr const char* COMBO_FONT = "combo.fnt";
constexpr float LIFE_LABEL_SCALE = 0.5f;
constexpr float COUNTER_SCALE = 0.6f;
constexpr float GOLD_ICON_SCALE = 0.5f;
constexpr float MANA_ICON_SCALE = 0.6f;
const vh::Vec2 ANCHOR_BOTTOM_LEFT(0, 0);
const vh::Vec2 ANCHOR_LEFT(0, 0.5f);
const vh::Vec2 ANCHOR_RIGHT(1, 0.5f);

// The combo and slot animations, seconds.
constexpr float COMBO_FADE_IN_S = 0.01f, COMBO_STEP_S = 0.1f, COMBO_FADE_OUT_S = 0.5f;
constexpr float COMBO_SPRITE_PEAK = 1.1f, COMBO_LABEL_PEAK = 2.0f;
constexpr float BOUNCE_STEP_S = 0.1f, BOUNCE_PEAK = 1.2f;

// The life bar's pulse: brightness (|half - t mod period| / PULSE_DIVISOR + PULSE_FLOOR), 30 % .. 100 %.
constexpr float PULSE_DIVISOR = 500, PULSE_FLOOR = 0.3f;

const char* const WAVE_KEYS[] = {"DiYiBoShouRen", "DiErBoShouRen", "DiSanBoShouRen"};
// Sections at whose start, once the field is clear, the second and third announcements show.
constexpr int SECOND_PART_SECTION = 4, THIRD_PART_SECTION = 7;

// A widget takes its picture as a file or as a frame of a sheet; the image index knows which, and
// loads the sheet on first use. A name it does not know is logged here, since widgets stay silent.
vh::ui::TextureResType prepareImage(const std::string& name) {
    if (ASprite::getInstance()->fileExists(name)) {
        return vh::ui::TextureResType::LOCAL;
    }
    // An unknown name still ends in the sheet type below, so the caller carries on after the log
    // entry.
    if (ASprite::pushImage(name) == nullptr) {
        vh::logError("HUD: image [%s] not found", name.c_str());
    }
    return vh::ui::TextureResType::PLIST;
}

// One resource type serves both pictures, the one found for `normal`. The two must therefore both
// be files or both be frames of a sheet.
vh::ui::Button* makeButton(const std::string& normal, const std::string& pressed) {
    const vh::ui::TextureResType type = prepareImage(normal);
    prepareImage(pressed);
    return vh::ui::Button::create(normal, pressed, "", type);
}

// The opening and closing of an announcement `t` ms into its WAVE_SHOW_MS: 0 -> 1 -> 1 -> 0.
float announcementScale(int t) {
    const int halfway = Panel::WAVE_SHOW_MS / 2;
    // The inner difference rises from 0 to `halfway` and falls back to 0, and the cap holds the
    // text fully open in between. Past the end it would turn negative and flip the text, so
    // callers test against WAVE_SHOW_MS first.
    const int open = std::min(halfway - std::abs(halfway - t), Panel::WAVE_OPEN_MS);
    return static_cast<float>(open) / Panel::WAVE_OPEN_MS;
}

std::string text(const char* key) {
    return Language::getInstance()->getStringByKey(key);
}

// Relies on the save ids of the slots following SAVE_MAGICBTN1_TYPE without a gap, in slot order.
GAME_SAVE_ID slotSaveKey(int slot) {
    return static_cast<GAME_SAVE_ID>(SAVE_MAGICBTN1_TYPE + slot);
}

// Cells a cell spell takes from the touched one (see MapCellGroup::checkCell).
int cellFootprint(SpellKind kind) {
    return kind == SpellKind::SWAMP ? 4 : kind == SpellKind::LAVA ? 2 : 1;
}

void clickSound() {
    Game::getSoundManager()->playSound(SOUND_BUTTON_CLICK);
}

// The combo mark's pop: it shows at once, swells to `peak` and settles back.
vh::Sequence* comboPop(float peak) {
    // The closing nullptr ends the variable argument list and must stay last.
    return vh::Sequence::create(vh::FadeIn::create(COMBO_FADE_IN_S), vh::ScaleTo::create(COMBO_STEP_S, peak),
                                vh::ScaleTo::create(COMBO_STEP_S, 1.0f), nullptr);
}

// Holds a reference so that the action outlives its run and can be started again. The destructor
// gives it back.
vh::Action* retained(vh::Action* action) {
    action->retain();
    return action;
}
}  // namespace

Panel* Panel::create(MagicGroup* magicGroup, Wall* wall, MonsterGroup* monsterGroup, MapCellGroup* cellGroup,
                     BattleEvents* battle, CoinEffect* coinEffect) {
    auto* panel = new Panel();
    if (!panel->init(magicGroup, wall, monsterGroup, cellGroup, battle, coinEffect)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

Panel::~Panel() {
    // The actions may still be null here, since create deletes a panel whose init failed before
    // createCombo made them.
    for (vh::Action* action : {comboSpritePop, comboLabelPop, comboSpriteFade, comboLabelFade}) {
        if (action != nullptr) {
            action->release();
        }
    }
}

bool Panel::init(MagicGroup* newMagicGroup, Wall* newWall, MonsterGroup* newMonsterGroup,
                 MapCellGroup* newCellGroup, BattleEvents* newBattle, CoinEffect* newCoinEffect) {
    if (!Layer::init() || newMagicGroup == nullptr || newWall == nullptr || newMonsterGroup == nullptr ||
        newCellGroup == nullptr || newBattle == nullptr || newCoinEffect == nullptr) {
        return false;
    }
    magicGroup = newMagicGroup;
    wall = newWall;
    monsterGroup = newMonsterGroup;
    cellGroup = newCellGroup;
    battle = newBattle;
    coinEffect = newCoinEffect;
    // Set before createCounters, which prints it as the first gold number. Starting at the real
    // amount also keeps the counter from climbing up from zero.
    shownGold = Param::gold;
    // The order matters in one place: createCounters lines the level up with the progress bar, so
    // createProgress must have placed the bar by then.
    if (!createProgress() || !createPauseButton() || !createLifePanel() || !createCounters() ||
        !createSpellButtons() || !createPauseMenu() || !createCombo()) {
        return false;
    }
    const std::vector<SpellKind> saved = savedSlotSpells();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        // Set directly rather than through setWeaponItemEquip, which would bounce the button and
        // write the slot back to the save.
        magicButtons[slot]->setType(saved[slot]);
        // This reaches the battle through spellEquipped while the panel is still being built, so
        // the battle must be ready to take card marks by then.
        markCard(magicButtons[slot]->getType(), true);
    }
    showPauseMenu(false);
    // No slot is armed at the start, so a touchMoved or touchEnded without a matching touchBegan
    // does nothing.
    buttonInit();
    return true;
}

std::vector<SpellKind> Panel::savedSlotSpells() {
    std::vector<SpellKind> kinds;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        // Empty slots get kind 0 too, so they read cost 0 rather than the unset 200; a stored kind
        // outside 0..10 empties the slot in the store as well.
        kinds.push_back(spellKindOf(GameSaveManage::getInstance()->loadKindOr(
            slotSaveKey(slot), 0, toInt(SpellKind::BLUE_TWINE), 0)));
    }
    return kinds;
}

bool Panel::createProgress() {
    progressBar = ASprite::create("progressbar.png");
    progressLogo = ASprite::create("progressbar_logo.png");
    waveLabel = vh::Label::createWithSystemFont(text(WAVE_KEYS[0]), TEXT_FONT, TEXT_SIZE);
    if (progressBar == nullptr || progressLogo == nullptr || waveLabel == nullptr) {
        return false;
    }
    const float s = VisRect::mScaleY;
    progressBar->setPosition(VisRect::rightTop() - vh::Vec2(PROGRESS_FROM_RIGHT, PROGRESS_BELOW_TOP_S * s));
    addChild(progressBar);
    // As a child of the bar the marker is placed in the bar's own coordinates, which drawControl
    // relies on.
    progressBar->addChild(progressLogo);
    waveLabel->setTextColor(vh::Color4B::WHITE);
    waveLabel->setPosition(VisRect::center());
    // A vertical scale of 0 hides the announcement; showMissionNums opens and closes it through
    // this scale alone.
    waveLabel->setScaleY(0);
    addChild(waveLabel);
    return true;
}

bool Panel::createPauseButton() {
    pauseButton = makeButton("pausebtn_up.png", "pausebtn_down.png");
    if (pauseButton == nullptr) {
        return false;
    }
    const float s = VisRect::mScaleY;
    pauseButton->setAnchorPoint(ANCHOR_RIGHT);
    pauseButton->setPosition(VisRect::rightTop() - vh::Vec2(PAUSE_FROM_RIGHT, PAUSE_BELOW_TOP_S * s));
    pauseButton->setScale(s);
    pauseButton->setName("pauseBtn");
    pauseButton->addTouchEventListener(
        [this](vh::Ref* sender, TouchType type) { TouchEvent_PauseButton(sender, type); });
    addChild(pauseButton);
    return true;
}

bool Panel::createLifePanel() {
    vh::Sprite* lifePanel = ASprite::create("bloodpanel_bg.png");
    // prepareImage runs as an argument, so the picture is loaded before the bar asks for it.
    lifeBar = vh::ui::LoadingBar::create("bloodpanel_red.png", prepareImage("bloodpanel_red.png"), 100);
    lifeLabel = vh::Label::createWithBMFont(NUMBER_FONT, "0", vh::TextHAlignment::LEFT);
    if (lifePanel == nullptr || lifeBar == nullptr || lifeLabel == nullptr) {
        return false;
    }
    const float s = VisRect::mScaleY;
    const vh::Vec2 leftTop = VisRect::leftTop();
    lifePanel->setAnchorPoint(ANCHOR_BOTTOM_LEFT);
    // The panel and the bar share one bottom edge, 90 scaled units below the top, and the bar
    // starts 72 units further right, inside the panel's picture.
    lifePanel->setPosition(leftTop + vh::Vec2(LIFE_PANEL_X_S * s, -LIFE_BELOW_TOP_S * s));
    lifePanel->setScale(s);
    addChild(lifePanel);
    lifeBar->setDirection(vh::ui::LoadingBar::Direction::LEFT);
    lifeBar->setAnchorPoint(ANCHOR_BOTTOM_LEFT);
    lifeBar->setPosition(leftTop + vh::Vec2(LIFE_BAR_X_S * s, -LIFE_BELOW_TOP_S * s));
    lifeBar->setScale(s);
    addChild(lifeBar);
    lifeLabel->setAnchorPoint(ANCHOR_BOTTOM_LEFT);
    lifeLabel->setPosition(leftTop + vh::Vec2(LIFE_LABEL_X_S * s, -LIFE_LABEL_BELOW_TOP_S * s));
    lifeLabel->setScale(LIFE_LABEL_SCALE);
    addChild(lifeLabel);
    return true;
}

bool Panel::createCounters() {
    const std::string level = text("DengJi") + " " + std::to_string(Game::getPlayedStage());
    levelLabel = vh::Label::createWithSystemFont(level, TEXT_FONT, TEXT_SIZE);
    vh::Sprite* goldIcon = ASprite::create("gold.png");
    goldLabel = vh::Label::createWithBMFont(NUMBER_FONT, std::to_string(shownGold), vh::TextHAlignment::LEFT);
    vh::Sprite* manaIcon = ASprite::create("magicstone.png");
    manaLabel = vh::Label::createWithBMFont(NUMBER_FONT, "0", vh::TextHAlignment::LEFT);
    if (levelLabel == nullptr || goldIcon == nullptr || goldLabel == nullptr || manaIcon == nullptr ||
        manaLabel == nullptr) {
        return false;
    }
    levelLabel->setTextColor(vh::Color4B::WHITE);
    // The width is fixed and the height of 0 leaves it to the text; together with the single line
    // this keeps a long translation inside the box.
    levelLabel->setDimensions(LEVEL_BOX_W, 0);
    levelLabel->setMaxLineCount(1);
    // Taken from the bar as it was placed, so the level follows when the bar's picture or position
    // changes.
    const vh::Rect bar = progressBar->getBoundingBox();
    levelLabel->setAnchorPoint(vh::Vec2(0, 1));
    levelLabel->setPosition(bar.getMinX(), bar.getMinY() - LEVEL_GAP_S * VisRect::mScaleY);
    addChild(levelLabel);
    const float y = VisRect::getSceneY(COUNTERS_SCENE_Y);
    goldIcon->setScale(GOLD_ICON_SCALE);
    goldIcon->setAnchorPoint(ANCHOR_RIGHT);
    goldIcon->setPosition(GOLD_X, y);
    addChild(goldIcon);
    goldLabel->setScale(COUNTER_SCALE);
    // The box is set in the label's unscaled units, so the width is divided by the scale: 136 /
    // 0.6 is about 227, which is drawn 136 wide again.
    goldLabel->setDimensions(COUNTER_BOX_W / COUNTER_SCALE, 0);
    goldLabel->setMaxLineCount(1);
    goldLabel->setAnchorPoint(ANCHOR_LEFT);
    goldLabel->setPosition(GOLD_X + COUNTER_GAP, y);
    addChild(goldLabel);
    manaIcon->setScale(MANA_ICON_SCALE);
    manaIcon->setAnchorPoint(ANCHOR_RIGHT);
    manaIcon->setPosition(MANA_ICON_X, y);
    addChild(manaIcon);
    manaLabel->setScale(COUNTER_SCALE);
    manaLabel->setDimensions(COUNTER_BOX_W / COUNTER_SCALE, 0);
    manaLabel->setMaxLineCount(1);
    manaLabel->setAnchorPoint(ANCHOR_LEFT);
    manaLabel->setPosition(MANA_ICON_X + COUNTER_GAP, y);
    addChild(manaLabel);
    return true;
}

bool Panel::createSpellButtons() {
    const float s = VisRect::mScaleY;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        MagicButton* button = MagicButton::create(wall);
        if (button == nullptr) {
            return false;
        }
        // Only the height is scaled. The slots stand at x 272, 392, 512 and so on, whatever the
        // screen's shape.
        button->setPosition(SLOT_FIRST_X + SLOT_STEP_X * slot, SLOT_Y_S * s);
        button->setScale(s);
        addChild(button);
        magicButtons[slot] = button;
    }
    return true;
}

bool Panel::createPauseMenu() {
    pauseBg = ASprite::create(Language::localizedImageName("pausegamebg.png"));
    auto localized = [](const char* up, const char* down) {
        return makeButton(Language::localizedImageName(up), Language::localizedImageName(down));
    };
    resumeButton = localized("gameresume_up.png", "gameresume_down.png");
    retryButton = localized("gameretry_up.png", "gameretry_down.png");
    exitButton = localized("gameexit_up.png", "gameexit_down.png");
    GameSoundManage* sound = Game::getSoundManager();
    // The switches have one picture per state instead of a pressed look, so the same name is
    // passed twice. showSwitch changes it later in the same way.
    const char* music = sound->isMusicOn() ? "music_on.png" : "music_off.png";
    const char* effects = sound->isSoundOn() ? "sound_on.png" : "sound_off.png";
    musicButton = makeButton(music, music);
    soundButton = makeButton(effects, effects);
    // Checked together before the first use, because everything below calls into these widgets.
    if (pauseBg == nullptr || resumeButton == nullptr || retryButton == nullptr || exitButton == nullptr ||
        musicButton == nullptr || soundButton == nullptr) {
        return false;
    }
    resumeButton->setName("resumeBtn");
    retryButton->setName("retryBtn");
    exitButton->setName("exitBtn");
    const float s = VisRect::mScaleY;
    const vh::Vec2 centre = VisRect::center();
    pauseBg->setScale(s);
    pauseBg->setPosition(centre);
    // Added ahead of the legend and the buttons, which are laid over it.
    addChild(pauseBg);
    pauseLegend = PauseLegend::create(pauseBg);
    if (pauseLegend == nullptr) {
        return false;
    }
    addChild(pauseLegend);
    // Ties each button to its place and handler, so the loop below can set up all five alike. A
    // new menu button needs an entry here and a place in showPauseMenu, or it would stay on screen
    // during the battle.
    const struct {
        vh::ui::Button* button;
        vh::Vec2 offset;
        void (Panel::*handler)(vh::Ref*, TouchType);
    } items[] = {
        {resumeButton, vh::Vec2(0, RESUME_UP_S * s), &Panel::TouchEvent_ResumeButton},
        {retryButton, vh::Vec2(0, RETRY_UP_S * s), &Panel::TouchEvent_RetryButton},
        {exitButton, vh::Vec2(0, -EXIT_DOWN_S * s), &Panel::TouchEvent_HomeButton},
        {musicButton, vh::Vec2(-SWITCH_SIDE_S * s, -SWITCH_DOWN_S * s), &Panel::TouchEvent_Music},
        {soundButton, vh::Vec2(SWITCH_SIDE_S * s, -SWITCH_DOWN_S * s), &Panel::TouchEvent_Sound},
    };
    for (const auto& item : items) {
        item.button->setScale(s);
        item.button->setPosition(centre + item.offset);
        // Copied out, because the listener runs long after this local table is gone.
        const auto handler = item.handler;
        item.button->addTouchEventListener(
            [this, handler](vh::Ref* sender, TouchType type) { (this->*handler)(sender, type); });
        addChild(item.button);
    }
    resumeButton->setFocusDefault(true);
    return true;
}

bool Panel::createCombo() {
    comboSprite = ASprite::create(Language::localizedImageName("combo.png"));
    comboLabel = vh::Label::createWithBMFont(COMBO_FONT, "0", vh::TextHAlignment::CENTER);
    if (comboSprite == nullptr || comboLabel == nullptr) {
        return false;
    }
    const float s = VisRect::mScaleY;
    comboSprite->setScale(s);
    // Invisible until the first combo; the pop fades it in and the payout fades it out again.
    comboSprite->setOpacity(0);
    comboSprite->setPosition(COMBO_X, COMBO_SPRITE_Y_S * s);
    addChild(comboSprite);
    comboLabel->setScale(s);
    comboLabel->setOpacity(0);
    comboLabel->setPosition(COMBO_X, VisRect::getSceneY(COMBO_LABEL_SCENE_Y));
    addChild(comboLabel);
    // Made once and started again for each combo. The sprite and the label need actions of their
    // own, since a running action drives a single node.
    comboSpritePop = retained(comboPop(COMBO_SPRITE_PEAK));
    comboLabelPop = retained(comboPop(COMBO_LABEL_PEAK));
    comboSpriteFade = retained(vh::FadeOut::create(COMBO_FADE_OUT_S));
    comboLabelFade = retained(vh::FadeOut::create(COMBO_FADE_OUT_S));
    return true;
}

void Panel::buttonInit() {
    selectedButton = NO_BUTTON;
}

MagicButton* Panel::getMagicButton(int slot) const {
    return slot >= 0 && slot < SLOT_COUNT ? magicButtons[slot] : nullptr;
}

int Panel::slotAt(const vh::Vec2& location) const {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        // An empty slot counts as no slot, so it can neither be armed nor cast.
        if (magicButtons[slot]->contains(location.x, location.y) &&
            magicButtons[slot]->getType() != SpellKind::NONE) {
            return slot;
        }
    }
    return NO_BUTTON;
}

// The answer is false only for a touch beside the filled slots once the battle has started. Under
// the pause menu and before the start the panel answers true for every touch.
bool Panel::touchBegan(const vh::Vec2& location) {
    if (isPauseMenuShown()) {
        return true;
    }
    const int slot = slotAt(location);
    if (slot == NO_BUTTON) {
        return !isStarted();
    }
    MagicButton* button = magicButtons[slot];
    // Too little mana only makes the slot bounce. selectedButton is left alone, so the touch does
    // not arm this slot.
    if (wall->getManaPoint() < button->getCost()) {
        bounce(button);
        return true;
    }
    selectedButton = slot;
    if (!isStarted()) {
        return true;  // the release may empty the slot
    }
    button->press();
    const SigMagic* record = MagicData::getInstance()->getMagicData(button->getType());
    // Without a spell record the range is shown with radius 0.
    magicGroup->showMagicRange(location.x, location.y, record != nullptr ? record->effectRadius : 0);
    return true;
}

void Panel::touchMoved(const vh::Vec2& location) {
    if (!isStarted() || selectedButton == NO_BUTTON) {
        return;
    }
    const SpellKind kind = magicButtons[selectedButton]->getType();
    if (isCellSpell(kind)) {
        // The false asks for a preview of the cells under the finger; releaseOnField passes true
        // with the kind to place the spell.
        cellGroup->checkCell(location.x, location.y, cellFootprint(kind), false, SpellKind::NONE);
    }
    // The range stops at MIN_AIM_X when the finger goes further left, while the cell preview above
    // uses the finger's real position.
    magicGroup->updateMagicRange(std::max(location.x, MIN_AIM_X), location.y);
}

void Panel::touchEnded(const vh::Vec2& location) {
    if (selectedButton == NO_BUTTON) {
        return;
    }
    MagicButton* button = magicButtons[selectedButton];
    // Letting go over the slot itself means "not this one": it empties the slot before the start
    // and calls the spell off during the battle.
    if (button->contains(location.x, location.y)) {
        if (!isStarted()) {
            clickSound();
            setWeaponItemEquip(selectedButton, SpellKind::NONE);
            return;
        }
        // Both previews must go, whichever kind of spell was armed: the marked cells and the
        // range.
        cellGroup->hideCellBackgroud();
        magicGroup->cancelMagic();
    } else {
        if (!isStarted()) {
            return;
        }
        releaseOnField(button, location);
    }
    // Reached by a cancelled spell as well as a released one, so the button springs back and the
    // next touch starts with no slot armed.
    button->buttonRelease();
    selectedButton = NO_BUTTON;
}

void Panel::releaseOnField(MagicButton* button, const vh::Vec2& location) {
    const SpellKind kind = button->getType();
    if (isTargetedSpell(kind)) {
        // costMana decides and pays in one step. When it refuses, the aim is withdrawn and nothing
        // is cast.
        if (wall->costMana(button->getCost())) {
            castMagicAction(selectedButton);
        } else {
            magicGroup->cancelMagic();
        }
        return;
    }
    // The slot was armed against the shown mana, which trails the real mana after a cast; a cell spell
    // the wall cannot pay now is refused rather than placed for nothing.
    if (wall->getMana() >= button->getCost() &&
        cellGroup->checkCell(location.x, location.y, cellFootprint(kind), true, kind)) {
        wall->costMana(button->getCost());
    }
    // The aim is cleared in either case, also when the cell refused the spell.
    magicGroup->setShowMagicRange(false);
    cellGroup->hideCellBackgroud();
}

void Panel::castMagicAction(int slot) {
    const MagicButton* button = getMagicButton(slot);
    if (button != nullptr) {
        // castMagic gets no position; the group was told where the finger is by showMagicRange and
        // updateMagicRange during the drag.
        magicGroup->castMagic(button->getType());
    }
}

void Panel::setMagicButton(SpellKind kind) {
    // Choosing a spell that is already equipped takes it out again, which also keeps one spell
    // from filling two slots through this path.
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (magicButtons[slot]->getType() == kind) {
            setWeaponItemEquip(slot, SpellKind::NONE);
            return;
        }
    }
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (magicButtons[slot]->getType() == SpellKind::NONE) {
            setWeaponItemEquip(slot, kind);
            return;
        }
    }
    // With no slot empty, the last one gives up its spell for the new one.
    setWeaponItemEquip(SLOT_COUNT - 1, kind);
}

void Panel::setWeaponItemEquip(int slot, SpellKind kind) {
    MagicButton* button = getMagicButton(slot);
    if (button == nullptr) {
        vh::logWarn("HUD: no spell slot %d", slot);
        return;
    }
    // The old card must be unmarked before setType, after which the button reports the new kind.
    markCard(button->getType(), false);
    button->setType(kind);
    // Read while the battle waits behind the selection, not at the spell's first cast.
    MagicData::getInstance()->loadFrames(button->getType());
    markCard(button->getType(), true);
    bounce(button);
    // Saves what the button now reports, not the argument, so the store matches the slot on
    // screen.
    GameSaveManage::getInstance()->saveData(slotSaveKey(slot), toInt(button->getType()));
}

void Panel::markCard(SpellKind kind, bool equipped) {
    if (kind != SpellKind::NONE) {
        battle->spellEquipped(kind, equipped);
    }
}

// The ENDED phase counts as started too, which is why the pause button's handler tests for it
// separately.
bool Panel::isStarted() const {
    const BattlePhase phase = battle->getPhase();
    return phase != BattlePhase::BUILT && phase != BattlePhase::CHOOSING;
}

void Panel::bounce(MagicButton* button) {
    const float s = VisRect::mScaleY;
    // Quick taps would otherwise run several scalings against each other. The sequence ends at the
    // normal scale, so a bounce cut short in mid-swell still settles at the right size.
    button->stopAllActions();
    button->runAction(vh::Sequence::create(vh::ScaleTo::create(BOUNCE_STEP_S, BOUNCE_PEAK * s),
                                           vh::ScaleTo::create(BOUNCE_STEP_S, s), nullptr));
}

// Only the game's state changes here; the menu appears with the next updatePauseMenu. The panel's
// update therefore has to keep running while the game is paused.
void Panel::pauseGame() {
    Game::pause();
}

void Panel::TouchEvent_PauseButton(vh::Ref*, TouchType type) {
    // Acts on the release, not on the press, as the other handlers do.
    if (type != TouchType::ENDED || !isStarted() || battle->getPhase() == BattlePhase::ENDED) {
        return;
    }
    clickSound();
    pauseGame();
    VarnothGameAD::getInstance()->showInterstitial();
}

void Panel::TouchEvent_ResumeButton(vh::Ref*, TouchType type) {
    if (type != TouchType::ENDED) {
        return;
    }
    clickSound();
    GameSaveManage::getInstance()->pauseSaveData();
    Game::getSoundManager()->playMusic(SOUND_GAME_BGM);
    Game::resume();
}

void Panel::TouchEvent_RetryButton(vh::Ref*, TouchType type) {
    if (type != TouchType::ENDED) {
        return;
    }
    clickSound();
    GameSaveManage::getInstance()->pauseSaveData();
    SceneManage::getInstance()->runSceneWithID(SCENE_MAINGAME);
}

void Panel::TouchEvent_HomeButton(vh::Ref*, TouchType type) {
    if (type != TouchType::ENDED) {
        return;
    }
    clickSound();
    GameSaveManage::getInstance()->pauseSaveData();
    // The pause belongs to Game and not to this scene, so it is lifted before leaving or it would
    // carry over to the next one.
    Game::resume();
    SceneManage::getInstance()->runSceneWithID(SCENE_RESEARCH);
}

void Panel::TouchEvent_Music(vh::Ref*, TouchType type) {
    if (type != TouchType::ENDED) {
        return;
    }
    GameSoundManage* sound = Game::getSoundManager();
    sound->setMusicOn(!sound->isMusicOn());
    // The picture follows the state read back from the sound manager, not the state that was asked
    // for.
    showSwitch(musicButton, "music_on.png", "music_off.png", sound->isMusicOn());
    if (sound->isMusicOn()) {
        sound->playMusic(SOUND_GAME_BGM);
    }
    clickSound();
}

void Panel::TouchEvent_Sound(vh::Ref*, TouchType type) {
    if (type != TouchType::ENDED) {
        return;
    }
    GameSoundManage* sound = Game::getSoundManager();
    sound->setSoundOn(!sound->isSoundOn());
    showSwitch(soundButton, "sound_on.png", "sound_off.png", sound->isSoundOn());
    // Tested after the switch, so turning the sound on is confirmed by a click and turning it off
    // stays silent.
    if (sound->isSoundOn()) {
        clickSound();
    }
}

void Panel::showSwitch(vh::ui::Button* button, const char* onImage, const char* offImage, bool on) {
    const char* image = on ? onImage : offImage;
    button->loadTextures(image, image, "", prepareImage(image));
}

void Panel::update(float) {
    // The clock's advance of this frame; getLastSpanTime keeps the last advance while paused.
    const int span = Game::isPaused() ? 0 : Game::getLastSpanTime();
    showMissionNums(span);
    updateProgress(span);
    for (MagicButton* button : magicButtons) {
        button->update(0);
    }
    updatePauseMenu();
    // Comes before payCombo, so a number that changed this frame reaches the label before a payout
    // starts the fade.
    updateCombo();
    payCombo();
    drawControl();
}

void Panel::showMissionNums(int span) {
    const int now = Game::getGameTime();
    // The first announcement runs on the game clock from the battle's start. Once it is over this
    // line closes the label every frame, and the later announcements open it again further down.
    waveLabel->setScaleY(now < WAVE_SHOW_MS ? announcementScale(now) : 0);
    const int section = Param::totalSectionPoint;
    if (section != SECOND_PART_SECTION && section != THIRD_PART_SECTION) {
        // Made ready for the next announcement, since sections 4 and 7 have other sections between
        // them.
        waveTime = 0;
        return;
    }
    // Until the last monster is gone waveTime stands still, so the announcement starts from its
    // beginning when the field clears.
    if (!monsterGroup->isFieldClear()) {
        return;
    }
    waveLabel->setString(text(WAVE_KEYS[section == SECOND_PART_SECTION ? 1 : 2]));
    waveTime += span;
    // waveTime goes on growing after the show, which keeps the label closed for the rest of the
    // section.
    waveLabel->setScaleY(waveTime < WAVE_SHOW_MS ? announcementScale(waveTime) : 0);
}

void Panel::updateProgress(int span) {
    // progressValue is left as it is, so the marker waits where it stood while the time for the
    // next part starts again at zero.
    if (Param::missonPause) {
        progressTime = 0;
        return;
    }
    progressTime += span;
    const float partMs = Param::missonTotalTime * 1000.0f + WAVE_SHOW_MS;
    // Capped at 1, so a part that lasts longer than planned holds the marker at the part's end
    // instead of pushing it into the next one.
    const float p = std::min(1.0f, progressTime / partMs);
    // Whole-number division gives the sections of one part the same number, counted from 0.
    const int part = (Param::totalSectionPoint - 1) / SECTIONS_PER_PART;
    // The value falls from PROGRESS_START. Halfway through the second part, part is 1 and p is
    // 0.5, which takes off one and a half times PROGRESS_PER_PART.
    progressValue = PROGRESS_START - part * PROGRESS_PER_PART - p * PROGRESS_PER_PART;
}

bool Panel::isPauseMenuShown() const {
    // The background's visibility stands for the whole menu, as showPauseMenu switches all its
    // widgets together.
    return pauseBg->isVisible();
}

void Panel::updatePauseMenu() {
    const bool started = isStarted();
    // A pause while the spells are still being chosen shows no menu, as the battle has not
    // started.
    const bool paused = Game::isPaused() && started;
    showPauseMenu(paused);
    pauseButton->setVisible(!paused && started);
}

void Panel::showPauseMenu(bool shown) {
    // The casts give the list one element type; the pointers are of different classes and the type
    // could not be deduced from them.
    for (vh::Node* node : {static_cast<vh::Node*>(pauseBg), static_cast<vh::Node*>(pauseLegend),
                           static_cast<vh::Node*>(resumeButton), static_cast<vh::Node*>(retryButton),
                           static_cast<vh::Node*>(exitButton), static_cast<vh::Node*>(musicButton),
                           static_cast<vh::Node*>(soundButton)}) {
        node->setVisible(shown);
    }
}

void Panel::updateCombo() {
    if (Param::comboNums == shownCombo) {
        return;
    }
    shownCombo = Param::comboNums;
    comboLabel->setString(std::to_string(shownCombo));
    // Stopping comes first, because the same action object is started again and may still be
    // running from the previous kill. It also ends a fade left from an earlier payout.
    comboSprite->stopAllActions();
    comboSprite->runAction(comboSpritePop);
    comboLabel->stopAllActions();
    comboLabel->runAction(comboLabelPop);
}

void Panel::payCombo() {
    // Each kill stamps comboPreTime anew, so the payout waits until no kill has come for
    // COMBO_PAYOUT_MS.
    if (Game::getGameTime() - Param::comboPreTime >= COMBO_PAYOUT_MS) {
        payComboNow();
    }
}

void Panel::payComboNow() {
    // After a payout comboPreTime is 0, so payCombo keeps calling this once the clock has passed
    // COMBO_PAYOUT_MS; the test makes those calls do nothing.
    if (Param::comboNums < 1) {
        return;
    }
    const int gold = COMBO_GOLD_PER_KILL * Param::comboNums;
    GameSaveManage::getInstance()->addGold(gold);
    coinEffect->add(comboSprite->getPositionX(), comboSprite->getPositionY(), gold, true);
    Param::comboNums = 0;
    // With the stamp at 0, a kill more than 1999 ms into the battle opens a new chain instead of
    // extending the one just paid.
    Param::comboPreTime = 0;
    // Kept equal to comboNums, or the next updateCombo would pop up a 0. The label keeps its last
    // number while it fades.
    shownCombo = 0;
    comboSprite->stopAllActions();
    comboSprite->runAction(comboSpriteFade);
    comboLabel->stopAllActions();
    comboLabel->runAction(comboLabelFade);
}

void Panel::drawControl() {
    lifeLabel->setString(std::to_string(wall->getHpPoint()));
    const int lifePercent = wall->getHpDrawPercent();
    lifeBar->setPercent(static_cast<float>(lifePercent));
    if (lifePercent <= LOW_LIFE_PERCENT) {
        const int phase = Game::getGameTime() % LOW_LIFE_PULSE_MS;
        // In the middle of the period the brightness is 0.3, which gives a grey of 76. Half the
        // period must not exceed 350 ms, as 350 / 500 + 0.3 is already 1 and anything more would
        // not fit the byte.
        const float brightness = std::abs(LOW_LIFE_PULSE_MS / 2 - phase) / PULSE_DIVISOR + PULSE_FLOOR;
        const auto c = static_cast<uint8_t>(static_cast<int>(brightness * 255));
        lifeBar->setColor(vh::Color3B(c, c, c));
    }
    manaLabel->setString(std::to_string(wall->getManaPoint()));
    if (shownGold != Param::gold) {
        // One unit per frame towards the real gold; it only ever rises in a battle.
        shownGold += shownGold < Param::gold ? 1 : -1;
        goldLabel->setString(std::to_string(shownGold));
    }
    const vh::Size bar = progressBar->getContentSize();
    // The full value puts the marker 14 units before the right end and 0 puts it 14 units after
    // the left. On a bar 200 wide, half the value gives 14 + 172 / 2 = 100, the middle.
    const float x =
        PROGRESS_LOGO_INSET + (bar.width - 2 * PROGRESS_LOGO_INSET) / PROGRESS_START * progressValue;
    progressLogo->setPosition(x, bar.height / 2);
}
