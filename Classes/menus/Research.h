#pragma once

#include "menus/PlaceholderScreen.h"

// Stand-in for the research hub until it is built.
class Research : public PlaceholderScreen {
  public:
    // A new scene (auto-released) holding one Research; null when it cannot be set up.
    static vh::Scene* createScene();

  private:
    Research() = default;
};
