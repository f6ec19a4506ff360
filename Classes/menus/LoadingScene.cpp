#include "menus/LoadingScene.h"

vh::Scene* LoadingScene::createScene() {
    return createSceneWith(new LoadingScene(), "LoadingScene", SCENE_COVER);
}
