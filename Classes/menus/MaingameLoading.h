#pragma once

#include "menus/PlaceholderScreen.h"

// Stand-in for the battle loading screen until it is built.
class MaingameLoading : public PlaceholderScreen {
  public:
    // A new scene (auto-released) holding one MaingameLoading; null when it cannot be set up.
    static vh::Scene* createScene();

  private:
    MaingameLoading() = default;
};
