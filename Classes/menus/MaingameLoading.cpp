#include "menus/MaingameLoading.h"

#include "core/Game.h"

vh::Scene* MaingameLoading::createScene() {
    // The battle loading screen is where the battle's data is made, once per run.
    Game::createDataAndImg();
    return createSceneWith(new MaingameLoading(), "MaingameLoading", SCENE_MAINGAME);
}
