/*
 * Builds one result layer holding the widgets of both outcomes, because the winner is unknown when
 * the layer is created. Later reset() copies the battle's result from Param and Game into the
 * members, pays and stores the rewards, then starts the stars, picks the visible half of the
 * screen and fills in the reward lines. The steps share those members, so the copies must come
 * before the payment, which can move Param::stage. saveReplay() works only once the outcome is
 * settled. The button callbacks pick the next scene from Param::playstage and, for the next
 * button, the already advanced Param::stage.
 */
#include "battle/GameEnd.h"

#include <algorithm>
#include <string>

#include "SceneManage/SceneManage.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSaveManage.h"
#include "core/GameSoundManage.h"
#include "core/GameSoundMapping.h"
#include "core/Language.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/ItemLevel.h"
#include "data/StageRules.h"
#include "platform/BattleReplays.h"
#include "platform/VarnothGameAD.h"
#include "vh/action/CallFunc.h"
#include "vh/action/DelayTime.h"
#include "vh/action/ScaleTo.h"
#include "vh/action/Sequence.h"
#include "vh/base/Log.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"

namespace {
constexpr const char* STAR_EMPTY_IMAGE = "statsstar0.png";
constexpr const char* STAR_FULL_IMAGE = "statsstar1.png";
// Part of the saved data: stage 12 is stored under "stage_12_starnums". Changing the format leaves
// records already stored under the old keys unread.
constexpr const char* STAR_RECORD_FORMAT = "stage_%d_starnums";
constexpr const char* LINE_FORMAT = ":  %d";  // after the line's localised text

// Offsets from the visible centre in design units; y is multiplied by VisRect::mScaleY.
constexpr float BG_Y = 20;
constexpr float TITLE_Y = 170;
constexpr float STAR_Y = 100;
constexpr float STAR_X[GameEnd::STAR_COUNT] = {-100, 0, 100};
constexpr float KILL_Y = 40;
constexpr float GOLD_Y = 0;
constexpr float STONE_Y = -40;
constexpr float BUTTON_Y = -145;      // the buttons sit inside the panel's frame
constexpr float REPLAY_LINE_Y = -95;  // between the reward lines and the buttons
constexpr float LINE_WIDTH = 340;     // the reward lines' one-line boxes: the panel's inner box
constexpr float WIN_BUTTON_X = 180;   // back at -x, retry at 0, next at +x
constexpr float LOSS_BUTTON_X = 100;  // back at -x, retry at +x

// A star appears at five times its size and shrinks onto its slot; see animateStars().
constexpr float STAR_START_SCALE = 5.0f;
// Seconds from reset to each star's appearance, left to right.
constexpr float STAR_DELAY[GameEnd::STAR_COUNT] = {0.5f, 0.7f, 0.9f};

constexpr float WIN_TITLE_SIZE = 24;
constexpr float FAIL_TITLE_SIZE = 30;
constexpr float LINE_SIZE = 24;
const vh::Color4B LINE_COLOUR(143, 50, 10, 255);
// Dark text on the panel's parchment, under the reward lines.
constexpr float REPLAY_SIZE = 18;
const vh::Color4B REPLAY_SAVED_COLOUR(30, 110, 20, 255);
const vh::Color4B REPLAY_FAILED_COLOUR(190, 20, 10, 255);

// The buffer holds any int: three characters of format, at most eleven for the number and the
// terminator make 15 of 32 bytes.
std::string lineText(const char* key, int value) {
    char number[32];
    std::snprintf(number, sizeof(number), LINE_FORMAT, value);
    return Language::getInstance()->getStringByKey(key) + number;
}

// The longest key, with an eleven-character number, takes 27 of the 48 bytes including its
// terminator.
std::string starRecordKey(int stage) {
    char key[48];
    std::snprintf(key, sizeof(key), STAR_RECORD_FORMAT, stage);
    return key;
}

}  // namespace

// Until autorelease() the object belongs to this function alone, so a failed init() can simply be
// deleted.
GameEnd* GameEnd::create() {
    auto* end = new GameEnd();
    if (!end->init()) {
        delete end;
        return nullptr;
    }
    end->autorelease();
    return end;
}

// The three builders run in order and stop at the first failure, so create() returns null rather
// than a screen lacking some of its widgets.
bool GameEnd::init() {
    if (!Layer::init()) {
        return false;
    }
    // The defeat fade sets this layer's opacity; everything on it follows.
    setCascadeOpacityEnabled(true);
    setFocusScope(true);
    return createPictures() && createLabels() && createButtons();
}

// Both offsets use the vertical scale, x as well as y, so the layout keeps its proportions on
// wider or narrower screens. At a scale of 1.5 an x of -180 lies 270 units left of the centre.
void GameEnd::placeAt(vh::Node* node, float x, float y) const {
    const vh::Vec2 centre = VisRect::center();
    node->setPosition(centre.x + x * VisRect::mScaleY, centre.y + y * VisRect::mScaleY);
}

// Both backgrounds are made here and showOutcome() later hides one. Each star place gets two
// pictures: an empty slot that stays, and a full star at the same point that waits hidden for
// animateStars().
bool GameEnd::createPictures() {
    winBg = ASprite::create("gamewinbg.png");
    failBg = ASprite::create("gamefailbg.png");
    if (winBg == nullptr || failBg == nullptr) {
        return false;
    }
    for (vh::Sprite* bg : {winBg, failBg}) {
        placeAt(bg, 0, BG_Y);
        bg->setScale(VisRect::mScaleY);
        addChild(bg);
    }
    for (int i = 0; i < STAR_COUNT; ++i) {
        vh::Sprite* slot = ASprite::create(STAR_EMPTY_IMAGE);
        starSprites[i] = ASprite::create(STAR_FULL_IMAGE);
        if (slot == nullptr || starSprites[i] == nullptr) {
            return false;
        }
        // Unlike the backgrounds, the slots keep scale 1. The star animation also ends at 1, so
        // both must change together if the stars are ever scaled with the screen.
        placeAt(slot, STAR_X[i], STAR_Y);
        placeAt(starSprites[i], STAR_X[i], STAR_Y);
        addChild(slot);
        addChild(starSprites[i]);
        starSprites[i]->setVisible(false);
    }
    return true;
}

bool GameEnd::createLabels() {
    Language* strings = Language::getInstance();
    winTitle = vh::Label::createWithSystemFont(strings->getStringByKey("gamewin"), "", WIN_TITLE_SIZE);
    failTitle = vh::Label::createWithSystemFont(strings->getStringByKey("gamefail"), "", FAIL_TITLE_SIZE);
    for (vh::Label* title : {winTitle, failTitle}) {
        placeAt(title, 0, TITLE_Y);
        title->setScale(VisRect::mScaleY);
        addChild(title);
    }
    // The reward lines start empty because their numbers exist only after reset(), which fills
    // them through lineText().
    killLabel = vh::Label::createWithSystemFont("", "", LINE_SIZE);
    goldLabel = vh::Label::createWithSystemFont("", "", LINE_SIZE);
    stoneLabel = vh::Label::createWithSystemFont("", "", LINE_SIZE);
    const struct {
        vh::Label* label;
        float y;
    } lines[] = {{killLabel, KILL_Y}, {goldLabel, GOLD_Y}, {stoneLabel, STONE_Y}};
    for (const auto& line : lines) {
        line.label->setTextColor(LINE_COLOUR);
        // The width is set in the label's own units, before its scale: at a scale of 1.5 the
        // 340-unit box covers 510 units on the screen.
        line.label->setDimensions(LINE_WIDTH, 0);
        line.label->setMaxLineCount(1);
        line.label->setHorizontalAlignment(vh::TextHAlignment::CENTER);
        line.label->setScale(VisRect::mScaleY);
        placeAt(line.label, 0, line.y);
        addChild(line.label);
    }
    createReplayLabels();
    return true;
}

// Hint and note share one place, so at most one may show: the hint from the start, then the note
// once saveReplay() has something to report.
void GameEnd::createReplayLabels() {
    replayHint = vh::Label::createWithSystemFont(Language::getInstance()->getStringByKey("HuiFangTiShi"), "",
                                                 REPLAY_SIZE);
    replayNote = vh::Label::createWithSystemFont("", "", REPLAY_SIZE);
    replayHint->setTextColor(LINE_COLOUR);
    for (vh::Label* line : {replayHint, replayNote}) {
        line->setDimensions(LINE_WIDTH, 0);
        line->setMaxLineCount(1);
        line->setHorizontalAlignment(vh::TextHAlignment::CENTER);
        line->setScale(VisRect::mScaleY);
    }
    // No BattleReplays instance means nothing can be saved, so the key is not offered.
    replayHint->setVisible(BattleReplays::getInstance() != nullptr);
    replayNote->setVisible(false);
    // The note takes the hint's place once there is one.
    placeAt(replayHint, 0, REPLAY_LINE_Y);
    placeAt(replayNote, 0, REPLAY_LINE_Y);
    addChild(replayHint);
    addChild(replayNote);
}

// The result of the first successful save is kept in replaySaved. After a failure the flag stays
// false, so another press tries again; after a success the block is skipped and the note keeps its
// text and colour.
void GameEnd::saveReplay() {
    BattleReplays* replays = BattleReplays::getInstance();
    if (replays == nullptr || !settled) {
        return;
    }
    Language* strings = Language::getInstance();
    if (!replaySaved) {
        std::string message;
        replaySaved = replays->saveLastBattle(message);
        const char* key = replaySaved ? "HuiFangYiBaoCun" : "HuiFangWeiBaoCun";
        // The file's name tells the player which one it is; a failure's reason is in the log.
        replayNote->setString(strings->getStringByKey(key) + (replaySaved ? " " + message : ""));
        replayNote->setTextColor(replaySaved ? REPLAY_SAVED_COLOUR : REPLAY_FAILED_COLOUR);
    }
    // Runs after a failure too, since the note then carries the failure text.
    replayHint->setVisible(false);
    replayNote->setVisible(true);
}

// Both pictures are looked up under their localised names first. If either is missing the method
// logs the pair and returns null, which makes createButtons() and so the whole screen fail.
vh::ui::Button* GameEnd::makeButton(const char* normal, const char* pressed, float x) {
    const std::string up = Language::localizedImageName(normal);
    const std::string down = Language::localizedImageName(pressed);
    // Loads the sheet holding the frames into the sprite-frame cache.
    if (ASprite::pushImage(up) == nullptr || ASprite::pushImage(down) == nullptr) {
        vh::logError("GameEnd: button images %s / %s missing", up.c_str(), down.c_str());
        return nullptr;
    }
    // PLIST makes the button look its pictures up by frame name in the sprite-frame cache, so the
    // pushImage() calls above have to come first.
    vh::ui::Button* button = vh::ui::Button::create(up, down, "", vh::ui::TextureResType::PLIST);
    placeAt(button, x, BUTTON_Y);
    button->setScale(VisRect::mScaleY);
    addChild(button);
    return button;
}

// The buttons start in the layout of a win; showOutcome() moves them for a defeat.
bool GameEnd::createButtons() {
    backBtn = makeButton("backbtn_up.png", "backbtn_down.png", -WIN_BUTTON_X);
    retryBtn = makeButton("retryplaybtn_up.png", "retryplaybtn_down.png", 0);
    nextBtn = makeButton("nextlevelbtn_up.png", "nextlevelbtn_down.png", WIN_BUTTON_X);
    if (backBtn == nullptr || retryBtn == nullptr || nextBtn == nullptr) {
        return false;
    }
    backBtn->setName("backBtn");
    retryBtn->setName("retryBtn");
    nextBtn->setName("nextBtn");
    // The listeners hold a bare this, so they rely on the buttons, children of this layer, not
    // outliving it.
    backBtn->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_backBtn(sender, type); });
    retryBtn->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_retryBtn(sender, type); });
    nextBtn->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_nextBtn(sender, type); });
    return true;
}

// Tested from the top, so each bound belongs to the lower band: 61 gives three stars, 60 two, 30
// one, and 0 or a negative value none.
int GameEnd::starsForLife(int lifePercent) {
    if (lifePercent > 60) {
        return 3;
    }
    if (lifePercent > 30) {
        return 2;
    }
    return lifePercent > 0 ? 1 : 0;
}

void GameEnd::reset() {
    if (settled) {
        return;
    }
    // Set before anything is paid, so a repeated call returns above without paying again.
    settled = true;
    wonBattle = Param::isWin;
    Game::getSoundManager()->stopMusic();
    // Copied now because payAndStore() can advance Param::stage; the report, the star record and
    // the interstitial rule all need the stage that was fought.
    stage = Game::getPlayedStage();
    kills = Param::stagekills;
    goldReward = StageRules::goldFor(wonBattle, stage, kills);
    // A defeat earns no stars whatever life is recorded. A win at 45 percent gives two stars, and
    // so two stones.
    starNums = wonBattle ? starsForLife(Param::lifePercent) : 0;

    // The level is reported and flushed before the rewards are stored.
    VarnothGameAD* host = VarnothGameAD::getInstance();
    const std::string levelId = std::to_string(stage);
    if (wonBattle) {
        host->UMGameAgent_FinishLevel(levelId);
    } else {
        host->UMGameAgent_FailLevel(levelId);
    }
    host->UMGameAgent_flushData();

    // The payment is complete before any animation starts, so leaving the screen early costs the
    // player nothing.
    payAndStore();
    animateStars();
    showOutcome();
    killLabel->setString(lineText("JiShaShouRen", kills));
    goldLabel->setString(lineText("JiangLiJinBi", goldReward));
    stoneLabel->setString(lineText("JiangLiZuanShi", starNums));
}

// Gold and stones are paid for every battle, replayed stages included. Mana research and campaign
// progress need a first win: a win while Param::playstage is 0.
void GameEnd::payAndStore() {
    GameSaveManage* save = Game::getSaveManager();
    const bool firstWin = wonBattle && Param::playstage == 0;
    if (firstWin && StageRules::isBossStage(stage)) {
        const int mana = save->loadData(SAVE_MANA_RESEARCH, 0) + 1;
        // The raised level goes to both the save and ItemLevel, so the two agree. With nothing
        // saved the count starts at 0 and the first boss win makes it 1.
        save->saveData(SAVE_MANA_RESEARCH, mana);
        ItemLevel::initLevel(ItemLevel::MANA_RESEARCH, mana);
    }
    save->addGold(goldReward);
    Param::stone += starNums;
    // Param::stone was only raised in memory and no later line here writes it, so this call has to
    // follow that change.
    save->pauseSaveData();
    // Replaces the stored record even when it is lower; every settings write is durable on return.
    vh::UserDefault::getInstance()->setIntegerForKey(starRecordKey(stage), starNums);
    // A defeat or a replayed stage leaves the campaign where it is. A first win of stage 12 stores
    // 13.
    if (firstWin) {
        // From the played stage, which is bounded: a raw Param::stage near INT_MAX cannot overflow, and
        // the last stage stays the last.
        Param::stage = std::min(stage + 1, Game::MAX_STAGE);
        save->saveData(SAVE_STAGE, Param::stage);
    }
}

// Stars fill from the left: with two earned, the left and middle ones appear and the right slot
// stays empty.
void GameEnd::animateStars() {
    for (int i = 0; i < STAR_COUNT; ++i) {
        vh::Sprite* star = starSprites[i];
        // Cancels any sequence still waiting, whose callback would otherwise show a star that was
        // not earned.
        star->stopAllActions();
        star->setVisible(false);
        if (i >= starNums) {
            continue;
        }
        // Set while the star is hidden, so it is already huge when the callback shows it. The left
        // star appears at 0.5 s, has shrunk to 0.8 at 0.6 s and springs back to full size at 0.62
        // s.
        star->setScale(STAR_START_SCALE);
        star->runAction(
            vh::Sequence::create(vh::DelayTime::create(STAR_DELAY[i]), vh::CallFunc::create([star] {
                                     star->setVisible(true);
                                     Game::getSoundManager()->playSound(SOUND_STAR_APPEAR);
                                 }),
                                 vh::ScaleTo::create(0.1f, 0.8f), vh::ScaleTo::create(0.02f, 1.0f),
                                 vh::DelayTime::create(0.5f), nullptr));
    }
}

// Each widget that belongs to one outcome is switched both ways, so the result does not depend on
// what was visible before.
void GameEnd::showOutcome() {
    winBg->setVisible(wonBattle);
    winTitle->setVisible(wonBattle);
    failBg->setVisible(!wonBattle);
    failTitle->setVisible(!wonBattle);
    nextBtn->setVisible(wonBattle);
    // The default focus goes to the likely next step: on to the next stage after a win, another
    // try after a defeat.
    nextBtn->setFocusDefault(wonBattle);
    retryBtn->setFocusDefault(!wonBattle);
    if (wonBattle) {
        placeAt(backBtn, -WIN_BUTTON_X, BUTTON_Y);
        placeAt(retryBtn, 0, BUTTON_Y);
        placeAt(nextBtn, WIN_BUTTON_X, BUTTON_Y);
    } else {
        // With the next button hidden, the other two move to -100 and +100 so the pair stays
        // centred.
        placeAt(backBtn, -LOSS_BUTTON_X, BUTTON_Y);
        placeAt(retryBtn, LOSS_BUTTON_X, BUTTON_Y);
    }
    // Every defeat asks for an interstitial, a win only on even stages: winning stage 7 shows
    // none, winning stage 8 does.
    if (!wonBattle || stage % 2 == 0) {
        VarnothGameAD::getInstance()->showInterstitial();
    }
}

void GameEnd::TouchEvent_backBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    Game::getSoundManager()->playSound(SOUND_BUTTON_CLICK);
    // A stage chosen for replay (nonzero playstage) leads back to the map, a campaign battle to
    // the research scene.
    SceneManage::getInstance()->runSceneWithID(Param::playstage != 0 ? SCENE_MAP : SCENE_RESEARCH);
}

void GameEnd::TouchEvent_retryBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    Game::getSoundManager()->playSound(SOUND_BUTTON_CLICK);
    // Starts the battle scene again without touching Param::playstage or Param::stage.
    SceneManage::getInstance()->runSceneWithID(SCENE_MAINGAME);
}

void GameEnd::TouchEvent_nextBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    Game::getSoundManager()->playSound(SOUND_BUTTON_CLICK);
    if (Param::playstage != 0) {
        SceneManage::getInstance()->runSceneWithID(SCENE_MAP);
    } else {
        // Param::stage was already advanced by payAndStore(). After a first win of stage 6 it is
        // 7, odd, and the next battle starts at once; after stage 7 it is 8 and the player passes
        // through research first.
        SceneManage::getInstance()->runSceneWithID(Param::stage % 2 != 0 ? SCENE_MAINGAME : SCENE_RESEARCH);
    }
}
