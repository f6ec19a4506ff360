#pragma once

#include "menus/PlaceholderScreen.h"

// Stand-in for the world map until it is built.
class MapScene : public PlaceholderScreen {
  public:
    // A new scene (auto-released) holding one MapScene; null when it cannot be set up.
    static vh::Scene* createScene();

  private:
    MapScene() = default;
};
