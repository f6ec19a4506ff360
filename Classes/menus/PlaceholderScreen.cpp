/*
 * Builds a scene around a screen object handed in by a derived class: createSceneWith runs
 * initWithTitle, which fills the layer, hooks up the tap and starts the per-frame update. The
 * target given as next is kept in nextScene, and the tap handler reads it when the finger lifts.
 */
#include "menus/PlaceholderScreen.h"

#include "core/Game.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/scene/Director.h"
#include "vh/scene/LayerColor.h"
#include "vh/scene/Scene.h"
#include "vh/text/Label.h"

namespace {

const vh::Color4B kBackground(24, 28, 36, 255);
const vh::Color3B kHintColour(150, 160, 180);
constexpr float kTitleFontSize = 40.0f;  // design units
constexpr float kHintFontSize = 22.0f;   // design units
constexpr float kHintGap = 56.0f;        // design units below the title

}  // namespace

vh::Scene* PlaceholderScreen::createSceneWith(PlaceholderScreen* screen, const std::string& title,
                                              SCENE_ID next) {
    // Until autorelease below, the screen has no other owner, so a failed setup must delete it
    // here.
    if (!screen->initWithTitle(title, next)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    vh::Scene* scene = vh::Scene::create();
    scene->addChild(screen);
    return scene;
}

bool PlaceholderScreen::initWithTitle(const std::string& title, SCENE_ID next) {
    if (!vh::Layer::init()) {
        return false;
    }
    nextScene = next;
    // Added first so that it is drawn beneath the two labels.
    addChild(vh::LayerColor::create(kBackground));
    vh::Size size = getContentSize();
    vh::Label* label = vh::Label::createWithSystemFont(title, "Arial", kTitleFontSize);
    label->setPosition(size.width / 2, size.height / 2);
    addChild(label);
    vh::Label* hint = vh::Label::createWithSystemFont("tap to continue", "Arial", kHintFontSize);
    hint->setColor(kHintColour);
    // With a content height of 720 the title sits at y 360 and the hint at 304.
    hint->setPosition(size.width / 2, size.height / 2 - kHintGap);
    addChild(hint);
    listenForTap();
    scheduleUpdate();
    return true;
}

void PlaceholderScreen::listenForTap() {
    auto* listener = vh::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The touch has to be accepted here, or the ended handler would not be called for it.
    listener->onTouchBegan = [](vh::Touch*, vh::Event*) { return true; };
    listener->onTouchEnded = [this](vh::Touch*, vh::Event*) {
        SceneManage::getInstance()->runSceneWithID(nextScene);
    };
    vh::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PlaceholderScreen::update(float) {
    Game::updateFrame();
}
