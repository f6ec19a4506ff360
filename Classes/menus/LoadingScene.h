#pragma once

#include <string>
#include <vector>

#include "menus/AsyncLoadingLayer.h"

namespace vh {
class Scene;
}

// The first scene of a run (SCENE_LOADING): the splash logo, "Loading" and a progress bar while the 28
// menu and battle-background textures load asynchronously. After the last answer it builds the sound
// manager (which preloads every sound) and opens the title. Marks the run as not yet having had a
// battle (Param::isFirstRunMaingame), so the first level goes through the battle loading screen.
class LoadingScene : public AsyncLoadingLayer {
  public:
    // A new scene (auto-released) holding one LoadingScene; null when it cannot be set up.
    static vh::Scene* createScene();
    // Auto-released; null when init fails.
    static LoadingScene* create();
    bool init() override;

    // Requests the 28 textures of `textureNames` in order.
    void initImageAsync();
    // First call: creates the sound manager; then switches to the title (SCENE_COVER).
    void gotoNewScene();
    // Nothing: this screen does not animate.
    void update(float dt) override;

    // The textures this screen loads, in request order.
    static const std::vector<std::string>& textureNames();

  private:
    LoadingScene();
    void onAllLoaded() override;
    // "_currentLoadedImageCount is %d".
    void logLoaded(int loadedCount) override;
};
