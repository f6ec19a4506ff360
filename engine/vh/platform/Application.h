#pragma once

#include "vh/platform/LanguageType.h"

namespace vh {

// The game's application object. Exactly one exists at a time; the automation core (`AppRunner`) calls
// its lifecycle hooks: launch finished once at start-up, background and foreground when the window is
// minimised and restored, will-terminate once at shut-down.
class Application {
  public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The live application object, or null when none exists.
    static Application* getInstance();

    // Called once when the engine is ready: set up the view, search paths and the first scene.
    // Returning false stops the run.
    virtual bool applicationDidFinishLaunching() = 0;
    // Called when the window is minimised (the game stops its frame loop and music).
    virtual void applicationDidEnterBackground() = 0;
    // Called when the window comes back.
    virtual void applicationWillEnterForeground() = 0;
    // Called once by the runner before it tears the engine down (director, renderer, window, audio), so
    // the game ends its own services while the engine under them still exists. Default: nothing.
    virtual void applicationWillTerminate() {}

    // The device language (the desktop shell sets it from `--lang` or `LANG`; default ENGLISH).
    LanguageType getCurrentLanguage() const { return _language; }
    void setCurrentLanguage(LanguageType language) { _language = language; }

  private:
    LanguageType _language = LanguageType::ENGLISH;
};

}  // namespace vh
