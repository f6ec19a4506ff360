#pragma once

#include "menus/PlaceholderScreen.h"

// Stand-in for the title screen until it is built. It already does what the title does to the save on
// opening: the first-run values, the progress and currencies into Param, the upgrade levels into memory.
class Cover : public PlaceholderScreen {
  public:
    // A new scene (auto-released) holding one Cover; null when it cannot be set up.
    static vh::Scene* createScene();

  private:
    Cover() = default;
};
