#include "menus/Research.h"

vh::Scene* Research::createScene() {
    return createSceneWith(new Research(), "Research", SCENE_MAINGAME_LOADING);
}
