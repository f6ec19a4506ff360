#include "battle/MainGameScene.h"

#include <algorithm>
#include <string>

#include "battle/AimMark.h"
#include "battle/ArrowGroup.h"
#include "battle/BattleImages.h"
#include "battle/BattleSpeed.h"
#include "battle/BattleTouchTarget.h"
#include "battle/Bow.h"
#include "battle/CoinEffect.h"
#include "battle/CriticalEffect.h"
#include "battle/GameEnd.h"
#include "battle/MagicButton.h"
#include "battle/MagicGroup.h"
#include "battle/MapCellGroup.h"
#include "battle/Mission.h"
#include "battle/MonsterGroup.h"
#include "battle/Panel.h"
#include "battle/StartPopWindow.h"
#include "battle/TrackBeginEffectGroup.h"
#include "battle/Wall.h"
#include "bot/AutoPlayer.h"
#include "bot/KeyPlayer.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/GameSoundMapping.h"
#include "core/Param.h"
#include "core/ParticleManager.h"
#include "core/VisRect.h"
#include "data/FrameRange.h"
#include "platform/VarnothGameAD.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerMouse.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/input/KeyCode.h"
#include "vh/input/Touch.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/ui/Button.h"
#include "vh/ui/FocusNavigator.h"

namespace {
// Drawing order of the battle objects (higher draws on top).
constexpr int Z_WALL = 0;
constexpr int Z_FIELD = 2;  // cells, trails, arrows, monsters
constexpr int Z_BOW = 1;
constexpr int Z_MARKS = 3;  // critical and coin marks, spells
constexpr int Z_TOUCH_WAVE = 0;
constexpr int Z_AIM_MARK = 4;  // over the monsters and spells, under the HUD
constexpr int Z_WAVES = 0;     // the mission draws nothing
constexpr int Z_HUD = 7;
constexpr int Z_WINDOWS = 9;  // the spell-selection window and the end screen

// Also the probe in loadImagesAndData(): while its plist data is empty, the shared battle data
// counts as not loaded.
constexpr const char* TRAIL_PARTICLES = "game_item.plist";
}  // namespace

vh::Scene* MainGameScene::createScene() {
    MainGameScene* battle = create();
    if (battle == nullptr) {
        return nullptr;
    }
    vh::Scene* scene = vh::Scene::create();
    scene->addChild(battle);
    return scene;
}

MainGameScene* MainGameScene::create() {
    // init() can fail, so the layer is deleted here on failure and autoreleased only once it is
    // complete.
    auto* battle = new MainGameScene();
    if (!battle->init()) {
        delete battle;
        return nullptr;
    }
    battle->autorelease();
    return battle;
}

MainGameScene::~MainGameScene() {
    // Gives back the references taken in createTouchWave(). The list holds just the frames already
    // retained, so a partly filled one after a failed init() is fine too.
    FrameRange::releaseAll(touchWaveFrames);
}

bool MainGameScene::init() {
    if (!Layer::init()) {
        return false;
    }
    endTimer = 0;
    endFade = 0;
    finalWaveOut = shooting = false;
    enterPhase(BattlePhase::BUILT);
    shakeFrames = 0;
    shakeAmplitude = 0;
    loadImagesAndData();
    if (!createBattleObjects()) {
        return false;
    }
    reset();
    listenToTouches();
    if (!createTouchWave()) {
        return false;
    }
    enterPhase(BattlePhase::CHOOSING);
    Game::getSoundManager()->playMusic(SOUND_GAME_BGM);
    Game::resetGameTime();
    Game::pause();
    scheduleUpdate();
    const int level = Game::getPlayedStage();
    VarnothGameAD::getInstance()->UMGameAgent_StartLevel(std::to_string(level));
    return true;
}

void MainGameScene::resetBattleParams() {
    Param::stagekills = 0;
    Param::missonPause = false;
    // Left over from the previous battle it would decide this one: a combo that a kill at a game time
    // near the old one would continue (the clock restarts at 0).
    Param::comboNums = 0;
    Param::comboPreTime = 0;
}

void MainGameScene::loadImagesAndData() {
    // A battle opened without the battle loading screen (a replay, a script) still needs the monster,
    // spell and archer data and the trail particles.
    const bool dataMissing = ParticleManager::getInstance()->GetPlistData(TRAIL_PARTICLES).empty();
    // Everything the scene is about to load, read in parallel now (what is cached already is not read
    // again), then the records of the level's creatures, which hold their frames.
    const int level = Game::getPlayedStage();
    BattleImages::preload(level);
    if (dataMissing) {
        Game::createDataAndImg();
    }
    BattleImages::buildCreatures(level);
}

bool MainGameScene::createBattleObjects() {
    wall = Wall::create(this);
    mapCellGroup = MapCellGroup::create();
    trackBeginEffectGroup = TrackBeginEffectGroup::create();
    if (wall == nullptr || mapCellGroup == nullptr || trackBeginEffectGroup == nullptr) {
        return false;
    }
    addChild(wall, Z_WALL);
    addChild(mapCellGroup, Z_FIELD);
    addChild(trackBeginEffectGroup, Z_FIELD);
    arrowGroup = ArrowGroup::create(trackBeginEffectGroup);
    if (arrowGroup == nullptr) {
        return false;
    }
    addChild(arrowGroup, Z_FIELD);
    bow = Bow::create(arrowGroup);
    criticalEffect = CriticalEffect::create();
    coinEffect = CoinEffect::create();
    if (bow == nullptr || criticalEffect == nullptr || coinEffect == nullptr) {
        return false;
    }
    addChild(bow, Z_BOW);
    bow->setPosition(bow->getX(), bow->getY());
    addChild(criticalEffect, Z_MARKS);
    addChild(coinEffect, Z_MARKS);
    monsterGroup = MonsterGroup::create(arrowGroup, criticalEffect, wall, this, coinEffect);
    if (monsterGroup == nullptr) {
        return false;
    }
    addChild(monsterGroup, Z_FIELD);
    mapCellGroup->setField(this);
    magicGroup = MagicGroup::create(monsterGroup, this);
    if (magicGroup == nullptr) {
        return false;
    }
    addChild(magicGroup, Z_MARKS);
    mission = Mission::create(monsterGroup, this);
    if (mission == nullptr) {
        return false;
    }
    addChild(mission, Z_WAVES);
    return createWindows();
}

bool MainGameScene::createWindows() {
    // The HUD marks the window's cards of its slots as it is made.
    startPopWindow = StartPopWindow::create(this);
    if (startPopWindow == nullptr) {
        return false;
    }
    panel = Panel::create(magicGroup, wall, monsterGroup, mapCellGroup, this, coinEffect);
    gameEnd = GameEnd::create();
    speed = BattleSpeed::create();
    if (panel == nullptr || gameEnd == nullptr || speed == nullptr) {
        return false;
    }
    addChild(startPopWindow, Z_WINDOWS);
    startWindow = startPopWindow;
    addChild(panel, Z_HUD);
    addChild(speed, Z_HUD);
    hud = panel;
    botView = BattleBotView({.monsters = monsterGroup,
                             .hud = panel,
                             .wall = wall,
                             .cells = mapCellGroup,
                             .selection = startPopWindow,
                             .aim = &aim});
    autoPlayer = AutoPlayer::create(&botView);
    if (autoPlayer == nullptr) {
        return false;
    }
    addChild(autoPlayer);
    if (KeyPlayer* keyPlayer = KeyPlayer::create(autoPlayer, &botView)) {
        addChild(keyPlayer);
    }
    addChild(gameEnd, Z_WINDOWS);
    gameEnd->setVisible(false);
    return true;
}

void MainGameScene::reset() {
    criticalEffect->reset();
    coinEffect->reset();
    arrowGroup->reset();
    bow->reset();
    panel->buttonInit();
    wall->reset();
    magicGroup->reset();
    mapCellGroup->reset();
    monsterGroup->reset();
    mission->reset();
    // Every monster the battle can have at once made now, so a running frame makes none; and a coin
    // mark for each of them (killed within a mark's life) and the combo's, and as many critical-hit
    // marks: more at once than ever before are rare enough to grow their pools then.
    const int mostMonsters = std::min(mission->mostMonstersAtOnce(), MonsterGroup::MAX_RESERVED);
    monsterGroup->reservePool(mostMonsters);
    coinEffect->reservePool(mostMonsters + 1);
    criticalEffect->reservePool(mostMonsters);
}

void MainGameScene::listenToTouches() {
    auto* listener = vh::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](vh::Touch* touch, vh::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](vh::Touch* touch, vh::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](vh::Touch* touch, vh::Event* event) { onTouchEnded(touch, event); };
    // A touch taken away (by the system) ends the aim like a release, so the bow never keeps shooting.
    listener->onTouchCancelled = [this](vh::Touch* touch, vh::Event* event) { onTouchEnded(touch, event); };
    vh::EventDispatcher* dispatcher = vh::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    // Feeds casts made with a held key, which must follow the pointer although no touch is held.
    auto* pointer = vh::EventListenerMouse::create();
    pointer->onMouseMoved = [this](const vh::Vec2& location, vh::Event*) { onPointerMoved(location); };
    dispatcher->addEventListenerWithSceneGraphPriority(pointer, this);
    setKeyboardEnabled(true);
}

bool MainGameScene::createTouchWave() {
    touchWaveCount = TOUCH_WAVE_FRAME_COUNT;
    const std::vector<std::string> names = FrameRange{"touchwave", 1, TOUCH_WAVE_FRAME_COUNT}.getNames();
    for (const std::string& name : names) {
        vh::SpriteFrame* frame = ASprite::pushImage(name);
        if (frame == nullptr) {
            return false;
        }
        frame->retain();
        touchWaveFrames.push_back(frame);
    }
    touchWaveSprite = ASprite::create(names.front());
    if (touchWaveSprite == nullptr) {
        return false;
    }
    touchWaveSprite->setPosition(VisRect::center());
    addChild(touchWaveSprite, Z_TOUCH_WAVE);
    touchWaveSprite->setVisible(false);
    touchWaveTime = 0;
    touchReleased = false;
    return createAimMark();
}

bool MainGameScene::createAimMark() {
    aimSprite = ASprite::create("aim_mark.png");
    if (aimSprite == nullptr) {
        return false;
    }
    aimSprite->setVisible(false);
    addChild(aimSprite, Z_AIM_MARK);
    // The field right of the wall; the mark starts in its middle.
    const vh::Rect& screen = VisRect::getVisibleRect();
    const vh::Rect field(screen.getMinX() + AIM_FIELD_LEFT, screen.getMinY(),
                         screen.size.width - AIM_FIELD_LEFT, screen.size.height);
    aim.setField(field, vh::Vec2(field.getMidX(), field.getMidY()));
    return true;
}

void MainGameScene::gamestart() {
    enterPhase(BattlePhase::RUNNING);
}

void MainGameScene::enterPhase(BattlePhase next, bool won) {
    phase = next;
    switch (next) {
        case BattlePhase::BUILT:
            // A stale win or end flag left over from the previous battle would decide this one.
            Param::isWin = false;
            Param::isGameEnd = false;
            resetBattleParams();
            break;
        case BattlePhase::RUNNING:
            startPopWindow->setVisible(false);
            Game::resetGameTime();
            Game::resume();
            break;
        case BattlePhase::ENDED:
            Param::isWin = won;
            Param::isGameEnd = true;
            showEndScreen();
            break;
        default:
            break;
    }
}

bool MainGameScene::isGameOver() const {
    return phase == BattlePhase::ENDING || (phase == BattlePhase::ENDED && !Param::isWin);
}

void MainGameScene::setGameOver() {
    if (phase != BattlePhase::ENDED) {
        enterPhase(BattlePhase::ENDING);
    }
}

void MainGameScene::update(float dt) {
    // While the battle runs the arrow keys aim here; around it (choosing, paused, the end) they move the
    // focus between the buttons.
    const BattlePhase phase = getPhase();
    vh::Director::getInstance()->getFocusNavigator()->setSuspended(phase == BattlePhase::RUNNING ||
                                                                   phase == BattlePhase::ENDING);
    // A step that ends the battle ends double speed too, so no second step runs after it.
    for (int i = 0; i < speed->getSteps(isClockRunning()); ++i) {
        step(dt, i > 0);
        speed->follow(getPhase());
    }
}

void MainGameScene::step(float dt, bool repeat) {
    if (Game::isStarted()) {
        repeat ? Game::repeatLastSpan() : Game::updateFrame();
        drawControl();
    }
    updateEnd();
    if (isClockRunning()) {
        updateBattleObjects(dt);
    } else {
        cancelKeyTouch();
        endKeyShooting();
        aim.releaseKeys();
        panel->update(dt);  // the HUD (pause menu, gold roll) goes on while the battle stands still
    }
    updateTouchWave();
    showAimMark();
    shakeScreen(dt);
}

void MainGameScene::updateEnd() {
    const int span = Game::getLastSpanTime();
    if (isGameOver()) {
        endTimer += span;
        endFade = endFade >= 1 ? 1 : static_cast<float>(endTimer - END_WAIT_MS) / END_FADE_MS;
    }
    if (finalWaveOut && isFieldClear()) {
        endTimer += span;
        // Set once, with the end screen: a battle that keeps running its frames after the scene switch
        // must not write its result over the next battle's fresh state.
        if (endTimer > END_WAIT_MS && phase != BattlePhase::ENDED) {
            enterPhase(BattlePhase::ENDED, true);
        }
    }
}

MapCellItem* MainGameScene::cellAhead(float x, float y) {
    return mapCellGroup->checkMeetCell(x, y);
}

const std::vector<Monster*>& MainGameScene::getMonsters() const {
    return monsterGroup->getMonList();
}

bool MainGameScene::isFieldClear() const {
    return monsterGroup->isFieldClear();
}

void MainGameScene::updateBattleObjects(float dt) {
    wall->update(dt);
    // Once lost, or once the end screen is up, the battlefield stands still under it; the HUD goes on.
    if (phase == BattlePhase::ENDING || phase == BattlePhase::ENDED) {
        panel->update(dt);
        return;
    }
    monsterGroup->update(dt);
    mission->update(dt);
    arrowGroup->update(dt);
    bow->update(dt);
    magicGroup->update(dt);
    mapCellGroup->update(dt);
    criticalEffect->update(dt);
    coinEffect->update(dt);
    panel->update(dt);
    steerAim();
    if (shooting) {
        bow->shotArrow(touchX, touchY);
    }
}

bool MainGameScene::isSteeringByKeys() {
    return vh::Director::getInstance()->getEventDispatcher()->getInputMode() ==
           vh::EventDispatcher::InputMode::KEYS;
}

void MainGameScene::steerAim() {
    vh::EventDispatcher* dispatcher = vh::Director::getInstance()->getEventDispatcher();
    aim.steer(Game::getLastSpanTime(), dispatcher->getStick(vh::EventDispatcher::STICK_LEFT),
              dispatcher->getStick(vh::EventDispatcher::STICK_RIGHT), vh::Vec2(bow->getX(), bow->getY()));
    if (keyShooting) {
        aimAt(aim.getPosition());
    }
    if (keySlot >= 0 && isSteeringByKeys() && aim.isSteered()) {
        moveTouch(keyTouchOwner, aim.getPosition());
    }
}

void MainGameScene::showAimMark() {
    const bool shown = isSteeringByKeys() && getPhase() == BattlePhase::RUNNING;
    aimSprite->setVisible(shown);
    if (shown) {
        aimSprite->setPosition(aim.getPosition());
    }
}

void MainGameScene::updateTouchWave() {
    touchWaveTime += Game::getLastSpanTime();
    touchWaveIndex = touchWaveTime / TOUCH_WAVE_FRAME_MS;
    // A cycle lasts 11 x 40 = 440 ms. The wrap comes before the frame list is indexed, so a long
    // span giving index 11 or more restarts at frame 0 instead of reading past the end; the time
    // beyond 440 ms is dropped.
    if (touchWaveIndex > touchWaveCount - 1) {
        touchWaveIndex = 0;
        touchWaveTime = 0;
        if (touchReleased) {
            touchWaveSprite->setVisible(false);
        }
    }
    touchWaveSprite->setSpriteFrame(touchWaveFrames[touchWaveIndex]);
    // Fades from 255 at frame 0 to 23 at frame 10. At 95 ms the index is 2, giving 9 * 255 / 11 =
    // 208; multiplying first matters, because 9 / 11 in integers would be 0.
    const int opacity = (touchWaveCount - touchWaveIndex) * 255 / touchWaveCount;
    touchWaveSprite->setOpacity(static_cast<uint8_t>(opacity));
}

void MainGameScene::drawControl() {
    if (!isGameOver()) {
        return;
    }
    if (phase != BattlePhase::ENDED) {
        enterPhase(BattlePhase::ENDED, false);
    }
    const float opacity = std::clamp(endFade, 0.0f, 1.0f) * 255;
    gameEnd->setOpacity(static_cast<uint8_t>(opacity));
}

void MainGameScene::showEndScreen() {
    // A combo of the last seconds is gold the player has earned: it goes in before the totals are saved.
    panel->payComboNow();
    // The end screen settles the outcome once (rewards, progress, saving).
    gameEnd->reset();
    gameEnd->setVisible(true);
}

BattlePhase MainGameScene::getPhase() const {
    if (phase != BattlePhase::RUNNING) {
        return phase;
    }
    if (finalWaveOut && isFieldClear()) {
        return BattlePhase::ENDING;
    }
    return Game::isPaused() ? BattlePhase::PAUSED : BattlePhase::RUNNING;
}

void MainGameScene::spellCardTapped(SpellKind kind) {
    panel->setMagicButton(kind);
}

void MainGameScene::spellEquipped(SpellKind kind, bool equipped) {
    startPopWindow->markCard(kind, equipped);
}

// Does not look at the end state, which is why updateBattleObjects() tests gameOver and endShown
// itself.
bool MainGameScene::isClockRunning() const {
    return Game::isStarted() && !Game::isPaused();
}

MainGameScene::TouchOwner MainGameScene::ownerOfNewTouch(const vh::Vec2& location) {
    if (getPhase() == BattlePhase::ENDED) {
        return TouchOwner::NONE;  // the end screen's own buttons hear it
    }
    bool skipped = false;  // a taker was passed by because it holds another finger
    if (startWindow != nullptr) {
        if (fingers.isHeldBy(TouchOwner::START_WINDOW)) {
            skipped = true;
        } else if (startWindow->touchBegan(location)) {
            return TouchOwner::START_WINDOW;
        }
    }
    if (hud != nullptr) {
        if (fingers.isHeldBy(TouchOwner::HUD)) {
            skipped = true;
        } else if (hud->touchBegan(location)) {
            return TouchOwner::HUD;
        }
    }
    return skipped && getPhase() != BattlePhase::RUNNING ? TouchOwner::NONE : TouchOwner::BOW;
}

bool MainGameScene::onTouchBegan(vh::Touch* touch, vh::Event*) {
    // The mouse and the fingers wait while a held key casts or shoots.
    const TouchOwner owner =
        keySlot >= 0 || keyShooting ? TouchOwner::NONE : ownerOfNewTouch(touch->getLocation());
    fingers.press(touch->getId(), owner, touch->getLocation());
    if (owner == TouchOwner::BOW) {
        beginAim(touch->getLocation());
    }
    return true;
}

void MainGameScene::onTouchMoved(vh::Touch* touch, vh::Event*) {
    const TouchOwner owner = fingers.move(touch->getId(), touch->getLocation());
    // Of several fingers on the battlefield, the one that came down last aims.
    if (owner != TouchOwner::BOW || fingers.getAimingFinger() == touch->getId()) {
        moveTouch(owner, touch->getLocation());
    }
}

void MainGameScene::onTouchEnded(vh::Touch* touch, vh::Event*) {
    const TouchOwner owner = fingers.lift(touch->getId());
    if (owner == TouchOwner::BOW && fingers.getAimingFinger() >= 0) {
        aimAt(fingers.getAim());  // another finger still holds the bow
        return;
    }
    endTouch(owner, touch->getLocation());
}

// The links need no null check here: START_WINDOW and HUD are handed out only by
// ownerOfNewTouch(), after it has checked them.
void MainGameScene::moveTouch(TouchOwner owner, const vh::Vec2& location) {
    switch (owner) {
        case TouchOwner::START_WINDOW:
            startWindow->touchMoved(location);
            break;
        case TouchOwner::HUD:
            hud->touchMoved(location);
            break;
        case TouchOwner::BOW:
            aimAt(location);
            break;
        case TouchOwner::NONE:
            break;
    }
}

void MainGameScene::endTouch(TouchOwner owner, const vh::Vec2& location) {
    switch (owner) {
        case TouchOwner::START_WINDOW:
            startWindow->touchEnded(location);
            break;
        case TouchOwner::HUD:
            hud->touchEnded(location);
            break;
        case TouchOwner::BOW:
            endAim();
            break;
        case TouchOwner::NONE:
            break;
    }
}

void MainGameScene::onKeyPressed(vh::KeyCode key, vh::Event*) {
    const int digit = vh::keyDigit(key);
    if (digit >= 1 && digit <= Panel::SLOT_COUNT) {
        beginKeyTouch(digit - 1);
        return;
    }
    if (getPhase() != BattlePhase::RUNNING) {
        return;
    }
    if (key == vh::KeyCode::KEY_SPACE || key == vh::KeyCode::KEY_ENTER) {
        beginKeyShooting();
        return;
    }
    steerKey(key, true);
}

void MainGameScene::steerKey(vh::KeyCode key, bool down) {
    switch (key) {
        case vh::KeyCode::KEY_LEFT:
            aim.setKey(AimMark::Key::LEFT, down);
            break;
        case vh::KeyCode::KEY_RIGHT:
            aim.setKey(AimMark::Key::RIGHT, down);
            break;
        case vh::KeyCode::KEY_UP:
            aim.setKey(AimMark::Key::UP, down);
            break;
        case vh::KeyCode::KEY_DOWN:
            aim.setKey(AimMark::Key::DOWN, down);
            break;
        default:
            break;
    }
}

void MainGameScene::beginKeyShooting() {
    // One hand at a time: not while the mouse or a spell key holds the aim.
    if (keyShooting || fingers.hasOwnedFinger() || keySlot >= 0) {
        return;
    }
    keyShooting = true;
    beginAim(aim.getPosition());
}

void MainGameScene::endKeyShooting() {
    if (keyShooting) {
        keyShooting = false;
        endAim();
    }
}

void MainGameScene::onKeyReleased(vh::KeyCode key, vh::Event*) {
    if (key == vh::KeyCode::KEY_BACK && isEndScreenShown()) {
        pressAsFinger(gameEnd->getBackBtn());
        return;
    }
    if (key == vh::KeyCode::KEY_R && isEndScreenShown()) {
        gameEnd->saveReplay();
        return;
    }
    steerKey(key, false);
    if (key == vh::KeyCode::KEY_SPACE || key == vh::KeyCode::KEY_ENTER) {
        endKeyShooting();
        return;
    }
    if (key == vh::KeyCode::KEY_BACK || key == vh::KeyCode::KEY_P) {
        // The key stands for the button the player would see: pause in a running battle, resume in
        // the pause menu; nothing before the start or once the battle is over.
        cancelKeyTouch();
        endKeyShooting();
        if (panel->isPauseMenuShown()) {
            pressAsFinger(panel->getResumeButton());
        } else if (panel->getPauseButton()->isVisible()) {
            pressAsFinger(panel->getPauseButton());
        }
        return;
    }
    if (key == vh::KeyCode::KEY_F) {
        speed->toggle(getPhase());
        return;
    }
    if (keySlot >= 0 && vh::keyDigit(key) == keySlot + 1) {
        endKeyTouch(spellPoint());
    }
}

void MainGameScene::pressAsFinger(const vh::ui::Button* button) {
    if (fingers.isHeldBy(TouchOwner::HUD)) {
        return;  // the HUD follows one finger, and that one is busy
    }
    vh::EventDispatcher* dispatcher = vh::Director::getInstance()->getEventDispatcher();
    const vh::Rect box = button->getBoundingBox();
    const vh::Vec2 centre = button->getParent()->convertToWorldSpace(vh::Vec2(box.getMidX(), box.getMidY()));
    dispatcher->dispatchTouch(vh::TouchPhase::BEGAN, centre, vh::EventDispatcher::KEY_TOUCH_ID);
    dispatcher->dispatchTouch(vh::TouchPhase::ENDED, centre, vh::EventDispatcher::KEY_TOUCH_ID);
}

vh::Vec2 MainGameScene::spellPoint() const {
    return isSteeringByKeys() ? aim.getPosition()
                              : vh::Director::getInstance()->getEventDispatcher()->getPointerLocation();
}

void MainGameScene::onPointerMoved(const vh::Vec2& location) {
    if (keySlot >= 0) {
        moveTouch(keyTouchOwner, location);
    }
}

void MainGameScene::beginKeyTouch(int slot) {
    if (keySlot >= 0 || fingers.hasOwnedFinger() || keyShooting || getPhase() != BattlePhase::RUNNING) {
        return;
    }
    const vh::Vec2 onSlot = panel->getMagicButton(slot)->getPosition();
    const TouchOwner owner = ownerOfNewTouch(onSlot);
    if (owner == TouchOwner::BOW || owner == TouchOwner::NONE) {
        return;  // an empty slot: a key never aims the bow
    }
    keySlot = slot;
    keyTouchOwner = owner;
    moveTouch(owner, spellPoint());
}

void MainGameScene::endKeyTouch(const vh::Vec2& location) {
    const TouchOwner owner = keyTouchOwner;
    // Cleared before the release is handled, so a cancelKeyTouch() reached from it would find
    // nothing left to release.
    keySlot = -1;
    keyTouchOwner = TouchOwner::NONE;
    endTouch(owner, location);
}

void MainGameScene::cancelKeyTouch() {
    // step() calls this on every pass while the clock stands still; without a held key it does
    // nothing.
    if (keySlot >= 0) {
        endKeyTouch(panel->getMagicButton(keySlot)->getPosition());
    }
}

void MainGameScene::beginAim(const vh::Vec2& location) {
    shooting = true;
    // A new aim can begin while the last marker is still finishing its cycle. Clearing the flag
    // keeps that marker from hiding under the finger, and zero time restarts it at full opacity.
    touchReleased = false;
    touchWaveTime = 0;
    touchWaveSprite->setVisible(true);
    aimAt(location);
}

void MainGameScene::aimAt(const vh::Vec2& location) {
    touchX = location.x;
    touchY = location.y;
    touchWaveSprite->setPosition(location);
}

void MainGameScene::endAim() {
    shooting = false;
    // The marker finishes its cycle, then hides.
    touchReleased = true;
}

// A new request replaces a running shake, even a longer or stronger one. The minimum of 1 means
// getRandom() is asked for a range of at least 2.
void MainGameScene::setShakeDuration(int frames, int amplitude) {
    shakeFrames = frames;
    shakeAmplitude = std::max(1, amplitude);
}

void MainGameScene::shakeScreen(float) {
    if (shakeFrames < 1) {
        return;
    }
    // Subtracting the amplitude centres the draw on 0: with amplitude 5, a draw of 3 out of
    // getRandom(10) shifts the layer by -2.
    const float r1 = static_cast<float>(Game::getRandom(2 * shakeAmplitude));
    const float r2 = static_cast<float>(Game::getRandom(2 * shakeAmplitude));
    setPosition(r1 - shakeAmplitude, r2 - shakeAmplitude);
    // Counts steps, not milliseconds: double speed uses up two per frame, and the count goes on
    // while the clock is stopped. The last step ends at (0, 0), so a shake of 10 shows 9 offsets.
    --shakeFrames;
    if (shakeFrames == 0) {
        setPosition(0, 0);
    }
}
