#include "SceneManage/SceneManage.h"

#include "battle/BattleImages.h"
#include "battle/MainGameScene.h"
#include "menus/Cover.h"
#include "menus/ErrorScreen.h"
#include "menus/LoadingScene.h"
#include "menus/MaingameLoading.h"
#include "menus/MapScene.h"
#include "menus/Research.h"
#include "platform/BattleReplays.h"
#include "vh/base/Assert.h"
#include "vh/base/Log.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"

SceneManage* SceneManage::mCurrInstance = nullptr;

SceneManage* SceneManage::createInstance() {
    if (mCurrInstance == nullptr) {
        mCurrInstance = new SceneManage();
        mCurrInstance->init();
    }
    return mCurrInstance;
}

SceneManage* SceneManage::getInstance() {
    return createInstance();
}

void SceneManage::deleteInstance() {
    BattleImages::release();  // the pictures kept for reopening a battle go with the scenes
    delete mCurrInstance;
    mCurrInstance = nullptr;
}

bool SceneManage::init() {
    currentScene = -1;
    return true;
}

int SceneManage::getCurrentScene() const {
    return currentScene;
}

vh::Scene* SceneManage::createSceneForID(SCENE_ID id) {
    switch (id) {
        case SCENE_LOADING:
            return LoadingScene::createScene();
        case SCENE_COVER:
            return Cover::createScene();
        case SCENE_MAP:
            return MapScene::createScene();
        case SCENE_RESEARCH:
            return Research::createScene();
        case SCENE_MAINGAME_LOADING:
            return MaingameLoading::createScene();
        case SCENE_MAINGAME:
            return MainGameScene::createScene();
    }
    return nullptr;
}

void SceneManage::runSceneWithID(SCENE_ID id) {
    int previous = currentScene;
    currentScene = id;
    if (id < SCENE_LOADING || id > SCENE_MAINGAME) {
        VH_ASSERT(false, "Unknown Scene ID");
        currentScene = previous;
        return;
    }
    vh::Director* director = vh::Director::getInstance();
    if (id == SCENE_MAINGAME && director->getRunningScene() != nullptr) {
        // A battle is built once the screen before it has gone: its creatures on top of that screen's
        // pictures would be the game's peak of memory. The pictures it needs are held by the design
        // data and the battle's preload, so nothing it uses is read twice.
        director->replaceSceneBuiltLater([this, id, previous] { return buildScene(id, previous); });
        return;
    }
    // Other screens are built first: the pictures a loading screen has just read for them are still
    // cached, and the ones only the old screen used go after the switch.
    vh::Scene* scene = buildScene(id, previous);
    if (scene == nullptr) {
        return;
    }
    if (director->getRunningScene() != nullptr) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

vh::Scene* SceneManage::buildScene(SCENE_ID id, int previous) {
    if (id == SCENE_MAINGAME && BattleReplays::getInstance() != nullptr) {
        BattleReplays::getInstance()->battleStarting();
    }
    vh::Scene* scene = createSceneForID(id);
    if (scene == nullptr) {
        // The player sees why and gets back to the title, instead of staying on the screen before.
        const std::string file = ErrorScreen::suspectFile();
        vh::logError("SCENE: scene %d could not be created (file [%s]); showing the error screen",
                     static_cast<int>(id), file.c_str());
        currentScene = previous;
        scene = ErrorScreen::createScene(file);
    }
    return scene;
}
