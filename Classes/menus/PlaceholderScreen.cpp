#include "menus/PlaceholderScreen.h"

#include "core/Game.h"
#include "vh/scene/LayerColor.h"
#include "vh/scene/Scene.h"
#include "vh/text/Label.h"

namespace {

const vh::Color4B kBackground(24, 28, 36, 255);
constexpr float kTitleFontSize = 40.0f;  // design units

}  // namespace

vh::Scene* PlaceholderScreen::createSceneWith(PlaceholderScreen* screen, const std::string& title) {
    if (!screen->initWithTitle(title)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    vh::Scene* scene = vh::Scene::create();
    scene->addChild(screen);
    return scene;
}

bool PlaceholderScreen::initWithTitle(const std::string& title) {
    if (!vh::Layer::init()) {
        return false;
    }
    addChild(vh::LayerColor::create(kBackground));
    vh::Label* label = vh::Label::createWithSystemFont(title, "Arial", kTitleFontSize);
    vh::Size size = getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    addChild(label);
    scheduleUpdate();
    return true;
}

void PlaceholderScreen::update(float) {
    Game::updateFrame();
}
