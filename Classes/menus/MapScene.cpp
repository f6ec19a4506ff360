#include "menus/MapScene.h"

vh::Scene* MapScene::createScene() {
    return createSceneWith(new MapScene(), "MapScene", SCENE_MAINGAME_LOADING);
}
