#include "menus/Cover.h"

#include "core/GameSaveManage.h"
#include "data/ItemLevel.h"

vh::Scene* Cover::createScene() {
    GameSaveManage::getInstance()->newGameInit();
    ItemLevel::getInstance()->loadLevel();
    return createSceneWith(new Cover(), "Cover", SCENE_MAP);
}
