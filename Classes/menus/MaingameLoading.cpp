#include "menus/MaingameLoading.h"

vh::Scene* MaingameLoading::createScene() {
    return createSceneWith(new MaingameLoading(), "MaingameLoading");
}
