/*
 * Loads the creature textures of the played stage before a battle, with a progress display and a
 * running figure meanwhile. The constructor fixes the list and its count, init builds the screen
 * and then sends the requests, and onAllLoaded clears the progress widgets and calls gotoNewScene,
 * which prepares the battle's data and creature pictures before it switches scene. update only
 * animates the figure from elapsed time and has no part in the loading.
 */
#include "menus/MaingameLoading.h"

#include <utility>

#include "SceneManage/SceneManage.h"
#include "battle/BattleImages.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/VisRect.h"
#include "data/FrameRange.h"
#include "vh/base/Log.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/text/Label.h"
#include "vh/ui/LoadingBar.h"

namespace {

constexpr int RUNNER_FRAME_COUNT = 9;
constexpr float FONT_SIZE = 50.0f;     // design units
constexpr float LABEL_SHIFT = 100.0f;  // design units left of the centre
constexpr float LABEL_DROP = 50.0f;    // design units below the centre, times mScaleY
constexpr float RUNNER_RISE = 50.0f;   // design units above the centre, times mScaleY

}  // namespace

std::vector<std::string> MaingameLoading::textureNames() {
    return BattleImages::creatureNames(Game::getPlayedStage());
}

// The names are fetched once and handed on, so the count given to the base class and the list
// requested later agree.
MaingameLoading::MaingameLoading() : MaingameLoading(textureNames()) {}

// The base class is constructed before the members, so size() is read before the vector is moved
// from.
MaingameLoading::MaingameLoading(std::vector<std::string> names)
    : AsyncLoadingLayer(static_cast<int>(names.size())), textures(std::move(names)) {}

MaingameLoading::~MaingameLoading() {
    FrameRange::releaseAll(runnerFrames);
}

vh::Scene* MaingameLoading::createScene() {
    MaingameLoading* layer = create();
    if (layer == nullptr) {
        return nullptr;
    }
    vh::Scene* scene = vh::Scene::create();
    scene->addChild(layer);
    return scene;
}

MaingameLoading* MaingameLoading::create() {
    auto* layer = new MaingameLoading();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MaingameLoading::init() {
    if (!vh::Layer::init()) {
        return false;
    }
    firstTime = true;
    buildProgressDisplay();
    const float s = VisRect::mScaleY;
    const vh::Vec2 centre = VisRect::center();
    loadingLabel = vh::Label::createWithSystemFont("Loading:", "Arial", FONT_SIZE);
    loadingLabel->setPosition(centre - vh::Vec2(LABEL_SHIFT, LABEL_DROP * s));
    addChild(loadingLabel, 1);

    FrameRange{"loadman", 0, RUNNER_FRAME_COUNT - 1, 1, 1}.appendTo(runnerFrames);
    runnerSprite = ASprite::create("loadman0.png");
    if (runnerSprite) {
        runnerSprite->setPosition(centre + vh::Vec2(0, RUNNER_RISE * s));
        addChild(runnerSprite, 1);
    }
    runnerTime = 0;
    runnerIndex = 0;
    initDataImageAsync();
    scheduleUpdate();
    return true;
}

void MaingameLoading::initDataImageAsync() {
    requestTextures(textures);
}

void MaingameLoading::onAllLoaded() {
    // The battle opens between frames; until then only the running figure is left on screen.
    if (progressBar) {
        progressBar->removeFromParent();
        // Cleared because removal drops the tree's hold on the widget, and this link must not be
        // used after that.
        progressBar = nullptr;
    }
    if (percentLabel) {
        percentLabel->removeFromParent();
        percentLabel = nullptr;
    }
    if (loadingLabel) {
        loadingLabel->removeFromParent();
        loadingLabel = nullptr;
    }
    gotoNewScene();
}

void MaingameLoading::gotoNewScene() {
    vh::log("gotoNewScene");
    // createDataAndImg runs at most once per screen, even if this method is called again.
    if (firstTime) {
        Game::createDataAndImg();
        firstTime = false;
    }
    // Before this screen goes, so that the pictures it has read stay held.
    BattleImages::buildCreatures(Game::getPlayedStage());
    SceneManage::getInstance()->runSceneWithID(SCENE_MAINGAME);
}

void MaingameLoading::update(float) {
    Game::updateFrame();
    runnerTime += Game::getLastSpanTime();
    runnerIndex = runnerTime / RUNNER_FRAME_MS;
    // With 9 frames, indexes 0 to 8 are shown; once the time reaches 9 times RUNNER_FRAME_MS the
    // index is 9 and the run restarts from frame 0, dropping any time left over.
    if (runnerIndex >= static_cast<int>(runnerFrames.size())) {
        runnerIndex = 0;
        runnerTime = 0;
    }
    // The range is tested again because with an empty list even the reset index 0 is outside it.
    if (runnerSprite && runnerIndex < static_cast<int>(runnerFrames.size())) {
        runnerSprite->setSpriteFrame(runnerFrames[runnerIndex]);
    }
}
