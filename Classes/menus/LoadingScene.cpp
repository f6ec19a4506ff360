/*
 * Shows a splash screen while a fixed list of textures loads, then moves on to the cover scene.
 * The length of the list goes to the base class at construction, and the list itself is requested
 * as the last step of init. onAllLoaded leads into gotoNewScene, which creates the sound manager
 * once before it switches scenes.
 */
#include "menus/LoadingScene.h"

#include "SceneManage/SceneManage.h"
#include "core/GameSoundManage.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "vh/base/Log.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"

namespace {

constexpr float FONT_SIZE = 50.0f;     // design units
constexpr float LOGO_RISE = 100.0f;    // design units above the centre, times mScaleY
constexpr float LABEL_SHIFT = 100.0f;  // design units left of the centre
constexpr float LABEL_DROP = 50.0f;    // design units below the centre, times mScaleY

}  // namespace

const std::vector<std::string>& LoadingScene::textureNames() {
    // Built on the first call and kept, so the constructor and the later request work from the
    // same list.
    static const std::vector<std::string> names = {
        "maingamepk1.png",
        "magicslectbg.png",
        "bgbreak.png",
        "maingamebg0.jpg",
        "maingamebg1.jpg",
        "maingamebg2.jpg",
        "coverbg.jpg",
        "action.png",
        "coverpk.png",
        "coverlogocn.png",
        "loadingpk.png",
        "mapbigbg.jpg",
        "mappak.png",
        "mappak2.png",
        "mappopbg.png",
        "redlevelnums_0.png",
        "pagenums_0.png",
        "research_frame.png",
        "research_frame1_02.png",
        "researchbg.jpg",
        "researchcenterbg.png",
        "researchpk.png",
        "upgradenums_0.png",
        "shopbt1pk.png",
        "shoppk.png",
        "statspk.png",
        "gamefailbg.png",
        "gamewinbg.png",
    };
    return names;
}

// The total is taken from the list that is requested, so adding or removing a name keeps the two
// in step. The call can be made this early because textureNames is static and needs no finished
// object.
LoadingScene::LoadingScene() : AsyncLoadingLayer(static_cast<int>(textureNames().size())) {}

vh::Scene* LoadingScene::createScene() {
    // The layer is made first, so a failure returns before a scene without content is created.
    LoadingScene* layer = create();
    if (layer == nullptr) {
        return nullptr;
    }
    vh::Scene* scene = vh::Scene::create();
    scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create() {
    auto* layer = new LoadingScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LoadingScene::init() {
    if (!vh::Layer::init()) {
        return false;
    }
    // LevelSelect clears this flag at the first replay of an older level; passing through this
    // screen again sets it back.
    Param::isFirstRunMaingame = true;
    firstTime = true;
    buildProgressDisplay();  // measures the screen (VisRect::lazyInit) first
    const float s = VisRect::mScaleY;
    const vh::Vec2 centre = VisRect::center();

    if (vh::Sprite* logo = vh::Sprite::create("splash_logo.png")) {
        logo->setPosition(centre + vh::Vec2(0, LOGO_RISE * s));
        logo->setColor(vh::Color3B::WHITE);
        logo->setScale(s);
        addChild(logo, 1);
    }
    vh::Label* loading = vh::Label::createWithSystemFont("Loading", "Arial", FONT_SIZE);
    loading->setPosition(centre - vh::Vec2(LABEL_SHIFT, LABEL_DROP * s));
    addChild(loading, 1);

    // Requested last, so the progress display already exists when the first texture is answered.
    initImageAsync();
    return true;
}

void LoadingScene::initImageAsync() {
    requestTextures(textureNames());
}

void LoadingScene::onAllLoaded() {
    gotoNewScene();
}

void LoadingScene::logLoaded(int loadedCount) {
    vh::log("_currentLoadedImageCount is %d", loadedCount);
}

void LoadingScene::gotoNewScene() {
    // A repeated call skips the creation but still switches the scene.
    if (firstTime) {
        GameSoundManage::createInstance();
        firstTime = false;
    }
    SceneManage::getInstance()->runSceneWithID(SCENE_COVER);
}

void LoadingScene::update(float) {}
