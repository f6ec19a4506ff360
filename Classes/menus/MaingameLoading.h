#pragma once

#include <string>
#include <vector>

#include "menus/AsyncLoadingLayer.h"

namespace vh {
class Label;
class Scene;
class Sprite;
class SpriteFrame;
}  // namespace vh

// The battle loading screen (SCENE_MAINGAME_LOADING), shown before the first battle of a run: a running
// figure (9 frames, 80 ms each, looping on the game clock) and a progress bar while the 41 monster,
// spell and archer textures load asynchronously. After the last answer it removes the bar and labels,
// builds the battle's design data once (Game::createDataAndImg) and opens the battle. Later battles of
// the run skip this screen: their textures stay cached (Param::isFirstRunMaingame decides, Parts of the
// map and the hub).
class MaingameLoading : public AsyncLoadingLayer {
  public:
    // A new scene (auto-released) holding one MaingameLoading; null when it cannot be set up.
    static vh::Scene* createScene();
    // Auto-released; null when init fails.
    static MaingameLoading* create();
    bool init() override;
    ~MaingameLoading() override;

    // Requests the 41 textures of `textureNames` in order.
    void initDataImageAsync();
    // First call: builds the design data; then switches to the battle (SCENE_MAINGAME).
    void gotoNewScene();
    // Advances the game clock and the running figure.
    void update(float dt) override;

    // Frame of the running figure shown now, 0..8.
    int getRunnerIndex() const { return runnerIndex; }
    // The textures this screen loads, in request order.
    static const std::vector<std::string>& textureNames();

  private:
    MaingameLoading();
    void onAllLoaded() override;

    static constexpr int RUNNER_FRAME_MS = 80;  // ms of game time per frame of the figure

    std::vector<vh::SpriteFrame*> runnerFrames;  // retained
    vh::Sprite* runnerSprite = nullptr;          // plain link; a child
    vh::Label* loadingLabel = nullptr;           // plain link; a child until the last load
    int runnerTime = 0;                          // ms of game time into the loop
    int runnerIndex = 0;
};
