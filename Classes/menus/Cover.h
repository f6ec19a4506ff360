#pragma once

#include "menus/PlaceholderScreen.h"

// Stand-in for the title screen until it is built.
class Cover : public PlaceholderScreen {
public:
    // A new scene (auto-released) holding one Cover; null when it cannot be set up.
    static vh::Scene* createScene();

private:
    Cover() = default;
};
