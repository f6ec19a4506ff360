/*
 * Runs the title screen: it preloads the menu pictures, builds the sprites and buttons, and
 * animates the heroine until the start button leads to the map scene. init does the set-up in a
 * fixed order; afterwards update picks the heroine's frame and the social button to show. The
 * heroine switches between two frame lists chosen by useGirlFrames, with animTime and animIndex as
 * the playback position they share. The music and sound buttons flip the settings in
 * GameSoundManage and reload their own pictures to match.
 */
#include "menus/Cover.h"

#include <cstdio>

#include "SceneManage/SceneManage.h"
#include "bot/MenuPlayer.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSaveManage.h"
#include "core/GameSoundManage.h"
#include "core/Language.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/FrameRange.h"
#include "data/ItemLevel.h"
#include "platform/FHNodeFBLogin.h"
#include "platform/FHNodeFBShare.h"
#include "platform/FacebookManager.h"
#include "platform/VarnothGameAD.h"
#include "vh/action/RepeatForever.h"
#include "vh/action/RotateBy.h"
#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/scene/SpriteFrameCache.h"
#include "vh/scene/TextureCache.h"
#include "vh/ui/Button.h"

namespace {

// Sheets the menus draw from, preloaded here so that later screens find their frames at once.
const char* const MENU_SHEETS[] = {"pausebtn_cn", "maingamepk1", "mappak",    "mappak2",
                                   "researchpk",  "statspk",     "shopbt1pk", "shoppk"};

constexpr int GIRL_FRAME_COUNT = 16;
constexpr int GIRL_ACTION_FRAME_COUNT = 8;
constexpr int IDLE_CHANCE_ABOVE = 70;        // getRandom(100) above this picks the idle loop
constexpr int INTERSTITIAL_AFTER_STAGE = 3;  // players past this level get an interstitial
// The title is drawn for the 4:3 screen and shrunk by VisRect::mScaleY towards the centre on wider ones:
// offsets are design units from the centre, times mScaleY. The start ring's right rim stays on screen.
const vh::Vec2 LOGO_OFFSET(0, 160);
const vh::Vec2 START_OFFSET(355, 0);
const vh::Vec2 START_TOP_OFFSET(355, -20);
const vh::Vec2 SOCIAL_OFFSET(355, -200);
constexpr float SOCIAL_SCALE = 0.6f;
constexpr float START_TURN_SECONDS = 10.0f;  // one turn of the start button's ring
constexpr float SWITCH_X = 80.0f;            // design units, times mScaleY
constexpr float MUSIC_Y = 450.0f;            // design units, times mScaleY
constexpr float SOUND_Y = 300.0f;            // design units, times mScaleY
const vh::Vec2 GIRL_OFFSET(0, -160);         // design units from the centre

}  // namespace

vh::Scene* Cover::createScene() {
    Cover* layer = create();
    // A failed layer yields no scene at all, so callers must be ready for null.
    if (layer == nullptr) {
        return nullptr;
    }
    vh::Scene* scene = vh::Scene::create();
    scene->addChild(layer);
    return scene;
}

Cover* Cover::create() {
    auto* layer = new Cover();
    if (!layer->init()) {
        // The layer is not in the autorelease pool yet, so it is deleted directly; the destructor
        // also releases frames that were already loaded.
        delete layer;
        return nullptr;
    }
    // Hands over the reference from new; the layer then lives on only if something such as the
    // scene retains it.
    layer->autorelease();
    return layer;
}

Cover::~Cover() {
    // appendTo left one reference on each frame of both lists, and this is where they are given
    // back.
    FrameRange::releaseAll(girlFrames);
    FrameRange::releaseAll(girlActionFrames);
}

bool Cover::init() {
    if (!vh::Layer::init()) {
        return false;
    }
    vh::log("Cover");
    // The build methods below read VisRect's centre and mScaleY, so this has to come before them.
    VisRect::lazyInit();
    vh::Director::getInstance()->getTextureCache()->addImages(imageNames());
    buildBackgroundAndLogo();
    buildStartButton();
    buildSwitches();

    // Needed for onKeyReleased to receive the back key.
    setKeyboardEnabled(true);
    newGameInit();
    GameSoundManage::getInstance()->playMusic(SOUND_COVER_BGM);
    buildHeroine();
    // update uses the frame lists and the social buttons, which the build methods above have set
    // up by now.
    scheduleUpdate();
    // The built-in player's way on to the map; it only touches while Autoplay is on.
    if (MenuPlayer* player = MenuPlayer::create(static_cast<const TitleView*>(this))) {
        addChild(player);
    }

    auto* listener = vh::EventListenerTouchOneByOne::create();
    // onTouchBegan accepts every touch, so a swallowing listener would keep touches from the
    // listeners behind it.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](vh::Touch* touch, vh::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](vh::Touch* touch, vh::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](vh::Touch* touch, vh::Event* event) { onTouchEnded(touch, event); };
    vh::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    ItemLevel::getInstance()->loadLevel();
    // Stage 3 shows no advertisement; stage 4 is the first that does.
    if (Param::stage > INTERSTITIAL_AFTER_STAGE) {
        VarnothGameAD::getInstance()->showInterstitial();
    }
    return true;
}

// Collects the sheet textures, then the pictures used under their plain names, then those named
// through Language. The last group has to go through localizedImageName just as the build methods
// do, or the preloaded names would differ from the ones the sprites ask for.
std::vector<std::string> Cover::imageNames() {
    std::vector<std::string> names;
    for (const char* sheet : MENU_SHEETS) {
        names.push_back(std::string(sheet) + ".png");
    }
    for (const char* name :
         {"coverbg.jpg", "startbtnbg.png", "startbtnbgup.png", "settingbg.png", "coverpk.png"}) {
        names.emplace_back(name);
    }
    for (const char* name : {"coverlogo.png", "startbtn.png", "startbtn_down.png"}) {
        names.push_back(Language::localizedImageName(name));
    }
    return names;
}

// Runs before the other build methods because children of equal order are drawn in the order they
// were added, which keeps the background behind everything else.
void Cover::buildBackgroundAndLogo() {
    const vh::Vec2 centre = VisRect::center();
    if (vh::Sprite* background = ASprite::create("coverbg.jpg")) {
        background->setPosition(centre);
        addChild(background);
    }
    vh::SpriteFrameCache* frames = vh::SpriteFrameCache::getInstance();
    for (const char* sheet : MENU_SHEETS) {
        // Each name stands for a pair, such as mappak.plist with the frame data and mappak.png
        // with the picture.
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    }
    if (vh::Sprite* logo = vh::Sprite::create(Language::localizedImageName("coverlogo.png"))) {
        // With mScaleY at 0.75 the logo sits 160 x 0.75 = 120 units above the centre.
        logo->setPosition(centre + LOGO_OFFSET * VisRect::mScaleY);
        logo->setScale(VisRect::mScaleY);
        addChild(logo);
    }
}

// Stacks three pictures: the turning ring, the button itself and a top piece that stays still. The
// order of the addChild calls decides which covers which.
void Cover::buildStartButton() {
    const vh::Vec2 centre = VisRect::center();
    const float s = VisRect::mScaleY;
    if (vh::Sprite* ring = ASprite::create("startbtnbg.png")) {
        ring->setPosition(centre + START_OFFSET * s);
        ring->setScale(s);
        // A relative turn of 360 degrees in 10 seconds ends where it began, so the repeats join
        // without a jump.
        ring->runAction(vh::RepeatForever::create(vh::RotateBy::create(START_TURN_SECONDS, 360)));
        addChild(ring);
    }
    auto* start = vh::ui::Button::create(Language::localizedImageName("startbtn.png"),
                                         Language::localizedImageName("startbtn_down.png"));
    // getStartButton finds the button by this name, so the two strings must stay equal.
    start->setName("startBtn");
    start->setFocusDefault(true);
    start->setPosition(centre + START_OFFSET * s);
    start->setScale(s);
    start->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_startBtn(sender, type); });
    addChild(start);
    if (vh::Sprite* top = ASprite::create("startbtnbgup.png")) {
        top->setPosition(centre + START_TOP_OFFSET * s);
        top->setScale(s);
        addChild(top);
    }
    // One of the two social buttons shows at a time; update() picks it from the login state.
    socialSlot = vh::Node::create();
    socialSlot->setName("socialSlot");
    socialSlot->setPosition(centre + SOCIAL_OFFSET * s);
    // Scaling the slot scales whichever button is inside it: at mScaleY 0.75 the factor is 0.6 x
    // 0.75 = 0.45.
    socialSlot->setScale(SOCIAL_SCALE * s);
    addChild(socialSlot);
    fbShare = FHNodeFBShare::create();
    fbLogin = FHNodeFBLogin::create();
    for (vh::Node* button : {static_cast<vh::Node*>(fbShare), static_cast<vh::Node*>(fbLogin)}) {
        if (button != nullptr) {
            // Both start hidden, and the first update shows the right one. Either may be null,
            // here and in showSocialButton.
            button->setVisible(false);
            socialSlot->addChild(button);
        }
    }
}

void Cover::buildSwitches() {
    if (vh::Sprite* panel = ASprite::create("settingbg.png")) {
        // Anchoring at the middle of the left edge puts the panel flush against the left side of
        // the screen.
        panel->setAnchorPoint(vh::Vec2(0, 0.5f));
        panel->setPosition(VisRect::left());
        panel->setScale(VisRect::mScaleY);  // its sockets stay under the switches
        addChild(panel);
    }
    GameSoundManage* sound = GameSoundManage::getInstance();
    const char* music = sound->isMusicOn() ? "music_on.png" : "music_off.png";
    ASprite::pushImage(music);  // loads the sheet holding the switch pictures
    // The same picture serves as normal and pressed state, so the touch handlers replace both when
    // the setting flips.
    musicBtn = vh::ui::Button::create(music, music, "", vh::ui::TextureResType::PLIST);
    musicBtn->setName("musicBtn");
    // Measured from the layer's origin, not from the centre: at mScaleY 0.75 this is (60, 337.5),
    // and the sound button below sits at (60, 225).
    musicBtn->setPosition(SWITCH_X * VisRect::mScaleY, MUSIC_Y * VisRect::mScaleY);
    musicBtn->setScale(VisRect::mScaleY);
    musicBtn->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_Music(sender, type); });
    addChild(musicBtn);

    const char* effects = sound->isSoundOn() ? "sound_on.png" : "sound_off.png";
    soundBtn = vh::ui::Button::create(effects, effects, "", vh::ui::TextureResType::PLIST);
    soundBtn->setName("soundBtn");
    soundBtn->setPosition(SWITCH_X * VisRect::mScaleY, SOUND_Y * VisRect::mScaleY);
    soundBtn->setScale(VisRect::mScaleY);
    soundBtn->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_Sound(sender, type); });
    addChild(soundBtn);
}

void Cover::buildHeroine() {
    // The range includes its last index, hence the minus one: 16 frames are numbered 0 to 15.
    FrameRange{"covergirl", 0, GIRL_FRAME_COUNT - 1}.appendTo(girlFrames);
    FrameRange{"covergirlation", 0, GIRL_ACTION_FRAME_COUNT - 1}.appendTo(girlActionFrames);
    // Gives the sprite a picture before the first update; drawControl copes with a null sprite
    // too.
    girlSprite = ASprite::create("covergirl00.png");
    if (girlSprite) {
        girlSprite->setPosition(VisRect::center() + GIRL_OFFSET * VisRect::mScaleY);
        girlSprite->setScale(VisRect::mScaleY);
        addChild(girlSprite);
    }
    animTime = 0;
    animIndex = 0;
    useGirlFrames = true;
}

void Cover::newGameInit() {
    GameSaveManage::getInstance()->newGameInit();
}

// Returns the member list itself, not a copy. update and drawControl both go through here, so the
// length check and the drawing always refer to the same list.
const std::vector<vh::SpriteFrame*>& Cover::currentFrames() const {
    return useGirlFrames ? girlFrames : girlActionFrames;
}

void Cover::update(float) {
    Game::updateFrame();
    // Draws the index worked out in the previous update, before the time moves on.
    drawControl();
    animTime += Game::getLastSpanTime();
    // The index comes from elapsed time, so a slow frame skips pictures instead of slowing the
    // animation. If GIRL_FRAME_MS were 100, 250 ms would give index 2.
    animIndex = animTime / GIRL_FRAME_MS;
    if (animIndex >= static_cast<int>(currentFrames().size())) {
        // Both values are reset before the list may change: index 15 carried over into the 8-frame
        // list would leave drawControl with nothing to draw. Time beyond the end of the loop is
        // dropped.
        animIndex = 0;
        animTime = 0;
        nextAction();
    }
    showSocialButton();
}

void Cover::showSocialButton() {
    FacebookManager* social = FacebookManager::getInstance();
    // The login state is read every frame, so the buttons follow a login or logout without any
    // callback.
    const bool loggedIn = social->isFacebookLogin();
    if (fbShare != nullptr) {
        fbShare->setVisible(loggedIn);
    }
    if (fbLogin != nullptr) {
        fbLogin->setVisible(!loggedIn);
    }
    social->update();
}

void Cover::drawControl() {
    const std::vector<vh::SpriteFrame*>& frames = currentFrames();
    // Also covers an empty list, where the sprite simply keeps its current picture.
    if (girlSprite && animIndex < static_cast<int>(frames.size())) {
        girlSprite->setSpriteFrame(frames[animIndex]);
    }
}

void Cover::nextAction() {
    // A draw of 70 still picks girlActionFrames and 71 picks girlFrames. The list that just ended
    // can be drawn again and then repeats.
    useGirlFrames = Game::getRandom(100) > IDLE_CHANCE_ABOVE;
}

void Cover::TouchEvent_startBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    // Only a completed tap counts; the other touch phases are ignored, as in the two switch
    // handlers below.
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    GameSoundManage::getInstance()->playSound(SOUND_BUTTON_CLICK);
    SceneManage::getInstance()->runSceneWithID(SCENE_MAP);
}

void Cover::TouchEvent_Music(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    GameSoundManage* sound = GameSoundManage::getInstance();
    sound->setMusicOn(!sound->isMusicOn());
    // Read back after the flip, so the picture shows the state the sound manager now holds.
    if (sound->isMusicOn()) {
        musicBtn->loadTextures("music_on.png", "music_on.png", "", vh::ui::TextureResType::PLIST);
        // Turning music on has to name the track again to start it.
        sound->playMusic(SOUND_COVER_BGM);
    } else {
        musicBtn->loadTextures("music_off.png", "music_off.png", "", vh::ui::TextureResType::PLIST);
    }
    sound->playSound(SOUND_BUTTON_CLICK);
}

void Cover::TouchEvent_Sound(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    GameSoundManage* sound = GameSoundManage::getInstance();
    sound->setSoundOn(!sound->isSoundOn());
    if (sound->isSoundOn()) {
        soundBtn->loadTextures("sound_on.png", "sound_on.png", "", vh::ui::TextureResType::PLIST);
        // The click sounds only when effects have just been turned on.
        sound->playSound(SOUND_BUTTON_CLICK);
    } else {
        soundBtn->loadTextures("sound_off.png", "sound_off.png", "", vh::ui::TextureResType::PLIST);
    }
}

bool Cover::onTouchBegan(vh::Touch*, vh::Event*) {
    // Accepting the touch is what lets the later move and end events reach this listener.
    return true;
}

void Cover::onTouchMoved(vh::Touch*, vh::Event*) {}

void Cover::onTouchEnded(vh::Touch*, vh::Event*) {}

const vh::Node* Cover::getStartButton() const {
    // Searches the direct children, so the button must stay attached to this layer itself; null
    // when no child has the name.
    return getChildByName("startBtn");
}

void Cover::onKeyReleased(vh::KeyCode key, vh::Event*) {
    // Releasing the back key on the title screen ends the application; other keys do nothing.
    if (key == vh::KeyCode::KEY_BACK) {
        vh::Director::getInstance()->end();
    }
}
