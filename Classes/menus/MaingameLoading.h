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
// figure (9 frames, 80 ms each, looping on the game clock) and a progress bar while the textures of the
// played stage's creatures load asynchronously: the archer, the monster kinds its waves can send and
// the spells in the HUD's slots (BattleImages::creatureNames). After the last answer it removes the bar
// and labels, builds the battle's design data once (Game::createDataAndImg) with those creatures'
// records, and opens the battle. Later battles of the run skip this screen: the battle reads what its
// own level adds (Param::isFirstRunMaingame decides, on the map and in the hub).
class MaingameLoading : public AsyncLoadingLayer {
  public:
    // A new scene (auto-released) holding one MaingameLoading; null when it cannot be set up.
    static vh::Scene* createScene();
    // Auto-released; null when init fails.
    static MaingameLoading* create();
    bool init() override;
    ~MaingameLoading() override;

    // Requests the textures of `textureNames` in order.
    void initDataImageAsync();
    // First call: builds the design data; then switches to the battle (SCENE_MAINGAME).
    void gotoNewScene();
    // Advances the game clock and the running figure.
    void update(float dt) override;

    // Frame of the running figure shown now, 0..8.
    int getRunnerIndex() const { return runnerIndex; }
    // The textures this screen loads for the played stage, in request order.
    static std::vector<std::string> textureNames();

  private:
    MaingameLoading();
    explicit MaingameLoading(std::vector<std::string> names);
    void onAllLoaded() override;

    static constexpr int RUNNER_FRAME_MS = 80;  // ms of game time per frame of the figure

    std::vector<std::string> textures;           // what this screen loads, in request order
    std::vector<vh::SpriteFrame*> runnerFrames;  // retained
    vh::Sprite* runnerSprite = nullptr;          // plain link; a child
    vh::Label* loadingLabel = nullptr;           // plain link; a child until the last load
    int runnerTime = 0;                          // ms of game time into the loop
    int runnerIndex = 0;
};
