#pragma once

#include <string>

#include "core/GameApplication.h"

// The game's application object with a debug scene of the shell in place of the game's first scene:
// the same design resolution, search paths and services at launch and the same shut-down, but the
// loading screen is never built, so nothing it would load or open later lands on the debug scene.
// Debug scenes by name: "showcase" (ShowcaseScene).
class DebugApplication : public GameApplication {
  public:
    // `sceneName` should be one that `hasScene` knows; another one makes the launch fail.
    explicit DebugApplication(std::string sceneName);

    // True when `name` names a debug scene.
    static bool hasScene(const std::string& name);

    // Needs the view the automation core made. Sets up the game's services as the game's launch does and
    // runs the debug scene; false (with a log line) when there is no view or the scene cannot be made.
    bool applicationDidFinishLaunching() override;

  private:
    // The reference layout, design units, and the frame time, as the game's launch uses.
    static constexpr float DESIGN_WIDTH = 1024.0f;
    static constexpr float DESIGN_HEIGHT = 768.0f;
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    std::string _sceneName;
};
