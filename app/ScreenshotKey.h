#pragma once

#include <cstdint>
#include <string>

namespace vh {
class AppRunner;
class EventListenerKeyboard;
}  // namespace vh

// The screenshot key, F12, for the whole run (menus and battles alike): it saves the frame last drawn,
// at the size the game is laid out for, as "volleyhold-YYYYMMDD-HHMMSS.png" (the local time of day,
// "-2", "-3", ... when that name is taken) in the pictures folder, prints the path on the terminal and
// shows "Screenshot saved" on screen for SHOWN_SECONDS. A folder that cannot be made or a picture that
// cannot be written is one error line, and the game goes on.
class ScreenshotKey {
  public:
    // Listens on the running director's dispatcher; `saveDir` is the save folder (the last resort).
    ScreenshotKey(vh::AppRunner& runner, std::string saveDir);
    ~ScreenshotKey();
    ScreenshotKey(const ScreenshotKey&) = delete;
    ScreenshotKey& operator=(const ScreenshotKey&) = delete;

    // Where screenshots go: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of "user-dirs.dirs" in
    // $XDG_CONFIG_HOME (else ~/.config) with $HOME expanded, else the save folder's "screenshots".
    static std::string folder(const std::string& saveDir);
    // The first free screenshot name in `dir` for `microsSinceEpoch` (time of day, local time).
    static std::string freeName(const std::string& dir, int64_t microsSinceEpoch);
    // Takes a screenshot now; true when it was written.
    bool save();

    static constexpr float SHOWN_SECONDS = 2.0f;

  private:
    void showSaved();

    vh::AppRunner& _runner;
    std::string _saveDir;
    vh::EventListenerKeyboard* _listener = nullptr;  // retained
};
