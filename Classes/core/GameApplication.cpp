/*
 * Connects the engine's application events to the game: launch prepares the view, the search paths
 * and the singletons and then runs the loading scene, while going to the background and coming
 * back stop and restart frames and music. Both termination and destruction lead to one shutdown
 * routine, and a flag lets only the first of them do the work.
 */
#include "core/GameApplication.h"

#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/SearchPaths.h"
#include "menus/LoadingScene.h"
#include "vh/audio/AudioEngine.h"
#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/GLView.h"
#include "vh/scene/Director.h"
#include "vh/ui/FocusNavigator.h"

GameApplication::~GameApplication() {
    shutDownGame();
}

void GameApplication::applicationWillTerminate() {
    shutDownGame();
}

void GameApplication::shutDownGame() {
    if (gameShutDown) {
        return;
    }
    gameShutDown = true;
    // Asking for a singleton here would build it anew (a sound manager preloads every sound, an audio
    // engine opens the device), so only the ones that exist are stopped.
    if (GameSoundManage::hasInstance() && vh::AudioEngine::hasInstance()) {
        GameSoundManage::getInstance()->stopMusic();
    }
    // The audio engine ends before appEnd deletes the sound manager, so the music has to be
    // stopped above, while both still exist.
    vh::AudioEngine::end();
    Game::appEnd();
}

bool GameApplication::applicationDidFinishLaunching() {
    vh::Director* director = vh::Director::getInstance();
    // A view that is already set is kept, and only its design resolution is changed below.
    if (director->getOpenGLView() == nullptr) {
        vh::GLView* view =
            vh::GLView::createWithRect("Volleyhold", vh::Rect(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT), 1.0f);
        if (view == nullptr) {
            vh::logError("APP: no view to run the game in");
            return false;
        }
        director->setOpenGLView(view);
    }
    director->getOpenGLView()->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT,
                                                       vh::ResolutionPolicy::FIXED_WIDTH);
    // Set ahead of the steps below that name resources by relative path, such as the window icon
    // and the focus images.
    vh::FileUtils::getInstance()->setSearchPaths(SEARCH_PATHS);
    director->getOpenGLView()->setWindowIcon(WINDOW_ICON);
    Game::appStart();
    director->setDisplayStats(false);
    director->setAnimationInterval(FRAME_SECONDS);
    director->getFocusNavigator()->setMarkImages("focus_corner.png", "focus_edge.png");
    // Comes after appStart, so the save store and the other start-up singletons exist when the
    // first scene is built.
    director->runWithScene(LoadingScene::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // The game clock is not paused here; the 50 ms cap in Game::updateFrame limits what the time
    // away can add.
    vh::Director::getInstance()->stopAnimation();
    vh::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    vh::Director::getInstance()->startAnimation();
    vh::AudioEngine::getInstance()->resumeBackgroundMusic();
}
