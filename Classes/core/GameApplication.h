#pragma once

#include "vh/platform/Application.h"

// The application object the engine runs: sets up the view, the resource search paths and the
// long-lived singletons at launch and starts the loading screen; stops the frame loop and the music
// while in the background; shuts the sound and the singletons down when destroyed.
class GameApplication : public vh::Application {
  public:
    GameApplication() = default;
    // Shuts the game down as applicationWillTerminate does, unless that already ran.
    ~GameApplication() override;

    // Creates an 800 x 600 window when the engine has no view yet, sets the design resolution (1024 x 768,
    // fixed width), the search paths, the singletons and 60 frames per second, and runs the loading
    // screen. False (with a log line) only when no view can be had.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and pauses the music.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and resumes the music.
    void applicationWillEnterForeground() override;
    // Before the engine goes: stops the music (when a sound manager and an audio engine exist), ends the
    // audio engine, then deletes the game's singletons (`Game::appEnd`). Creates nothing; runs once.
    void applicationWillTerminate() override;

  private:
    void shutDownGame();

    bool gameShutDown = false;  // shutDownGame ran
    // Window opened when the engine has none, pixels (4:3).
    static constexpr float WINDOW_HEIGHT = 600.0f;
    static constexpr float WINDOW_WIDTH = WINDOW_HEIGHT * 4 / 3;
    // The reference layout, design units.
    static constexpr float DESIGN_WIDTH = 1024.0f;
    static constexpr float DESIGN_HEIGHT = 768.0f;
    // The window's icon, one of the sizes the desktop package installs.
    static constexpr const char* WINDOW_ICON = "desktop/volleyhold_64.png";
    // Target frame time: 60 frames per second.
    static constexpr double FRAME_SECONDS = 1.0 / 60;
};
