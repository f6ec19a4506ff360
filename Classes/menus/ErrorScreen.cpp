/*
 * Builds a plain fallback screen from solid colours and system-font text, and leads the player
 * back to the title. createScene wraps the layer in a scene; initWithFile lays out the text, then
 * adds the button, the back-key listener and the frame update. Both ways out end in backToTitle,
 * which asks SceneManage for SCENE_COVER. suspectFile takes no part in the building: it finds the
 * file name that a caller can hand to createScene.
 */
#include "menus/ErrorScreen.h"

#include "SceneManage/SceneManage.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerKeyboard.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/input/Touch.h"
#include "vh/platform/FileUtils.h"
#include "vh/scene/Director.h"
#include "vh/scene/LayerColor.h"
#include "vh/scene/Scene.h"
#include "vh/scene/TextureCache.h"
#include "vh/text/Label.h"

namespace {

const vh::Color4B kBackground(36, 20, 24, 255);
const vh::Color4B kButtonColour(90, 60, 64, 255);
const vh::Color3B kFileColour(255, 210, 120);
const vh::Color3B kHintColour(190, 170, 175);
constexpr float kTitleFontSize = 36.0f;  // design units
constexpr float kTextFontSize = 24.0f;   // design units
constexpr float kLineGap = 48.0f;        // design units between the lines of text
constexpr float kButtonWidth = 320.0f;   // design units
constexpr float kButtonHeight = 64.0f;   // design units
constexpr float kButtonBelow = 150.0f;   // design units from the centre down to the button's centre
constexpr const char* INDEX_FILE = "file_list.json";

vh::Label* centredLabel(const std::string& text, float fontSize, float x, float y) {
    vh::Label* label = vh::Label::createWithSystemFont(text, "Arial", fontSize);
    label->setPosition(x, y);
    return label;
}

void backToTitle() {
    SceneManage::getInstance()->runSceneWithID(SCENE_COVER);
}

}  // namespace

// The new layer is owned here until its init succeeds. A failure deletes it at once; a success
// hands it to the autorelease pool, and the scene then keeps it alive as its child.
vh::Scene* ErrorScreen::createScene(const std::string& file) {
    auto* screen = new ErrorScreen();
    if (!screen->initWithFile(file)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    vh::Scene* scene = vh::Scene::create();
    scene->addChild(screen);
    return scene;
}

std::string ErrorScreen::suspectFile() {
    // The index is asked first, so a damaged index is reported even when another file has failed
    // to load as well.
    if (ASprite::getInstance()->isIndexDamaged()) {
        return INDEX_FILE;
    }
    return vh::FileUtils::getInstance()->getLastFailure();
}

bool ErrorScreen::initWithFile(const std::string& file) {
    if (!vh::Layer::init()) {
        return false;
    }
    addChild(vh::LayerColor::create(kBackground));
    const vh::Size size = getContentSize();
    const float x = size.width / 2;
    const float y = size.height / 2;
    // The lines are placed from the centre in parts of kLineGap: 72 units above, 12 above, 24
    // below for the file name and 72 below for the hint.
    addChild(centredLabel("This screen cannot be shown.", kTitleFontSize, x, y + 1.5f * kLineGap));
    addChild(
        centredLabel(file.empty() ? "A game file is missing or damaged." : "This file is missing or damaged:",
                     kTextFontSize, x, y + 0.25f * kLineGap));
    // Without a name this line stays empty and the others keep their places.
    if (!file.empty()) {
        vh::Label* name = centredLabel(file, kTextFontSize, x, y - 0.5f * kLineGap);
        name->setColor(kFileColour);
        addChild(name);
    }
    vh::Label* hint =
        centredLabel("Reinstall the game or restore the file.", kTextFontSize, x, y - 1.5f * kLineGap);
    hint->setColor(kHintColour);
    addChild(hint);
    addBackButton();
    listenForBack();
    scheduleUpdate();
    return true;
}

void ErrorScreen::addBackButton() {
    const vh::Size size = getContentSize();
    vh::LayerColor* button = vh::LayerColor::create(kButtonColour, kButtonWidth, kButtonHeight);
    // Sets the lower left corner, hence the half sizes taken off: the button reaches from 118 to
    // 182 units below the centre.
    button->setPosition(size.width / 2 - kButtonWidth / 2,
                        size.height / 2 - kButtonBelow - kButtonHeight / 2);
    button->addChild(centredLabel("Back to the title", kTextFontSize, kButtonWidth / 2, kButtonHeight / 2));
    addChild(button);
    auto* listener = vh::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The result decides whether this listener claims the touch; onTouchEnded follows only for a
    // touch that began on the button.
    listener->onTouchBegan = [button](vh::Touch* touch, vh::Event*) {
        return button->getBoundingBox().containsPoint(touch->getLocation());
    };
    listener->onTouchEnded = [button](vh::Touch* touch, vh::Event*) {
        // Tested again because the finger may have slid off; letting go outside the button cancels
        // the press.
        if (button->getBoundingBox().containsPoint(touch->getLocation())) {
            backToTitle();
        }
    };
    // The callbacks hold a plain pointer to the button, so the listener is tied to that node and
    // must not outlive it.
    vh::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              button);
}

void ErrorScreen::listenForBack() {
    auto* listener = vh::EventListenerKeyboard::create();
    listener->onKeyReleased = [](vh::KeyCode key, vh::Event*) {
        if (key == vh::KeyCode::KEY_BACK) {
            backToTitle();
        }
    };
    vh::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void ErrorScreen::update(float) {
    Game::updateFrame();
}
