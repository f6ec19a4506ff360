#pragma once

#include <string>

#include "SceneManage/SceneManage.h"
#include "vh/scene/Layer.h"

namespace vh {
class Scene;
}

// Stand-in for a screen that is not built yet: its class name centred on a dark background. Like the
// menu screens it advances the game clock once per frame. A tap goes on to the screen that follows it
// in the game's flow, so the game can be played through to a battle before every screen exists.
class PlaceholderScreen : public vh::Layer {
  public:
    // Advances the game clock; the engine's frame delta is not used.
    void update(float dt) override;

  protected:
    PlaceholderScreen() = default;
    // A new scene (auto-released) holding `screen` set up to show `title` and to go on to `next` when
    // tapped; null when it cannot be set up. Takes ownership of `screen`.
    static vh::Scene* createSceneWith(PlaceholderScreen* screen, const std::string& title, SCENE_ID next);

  private:
    bool initWithTitle(const std::string& title, SCENE_ID next);
    void listenForTap();

    SCENE_ID nextScene = SCENE_COVER;
};
