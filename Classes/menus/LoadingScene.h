#pragma once

#include "menus/PlaceholderScreen.h"

// Stand-in for the start-up loading screen until it is built.
class LoadingScene : public PlaceholderScreen {
  public:
    // A new scene (auto-released) holding one LoadingScene; null when it cannot be set up.
    static vh::Scene* createScene();

  private:
    LoadingScene() = default;
};
