#pragma once

#include <string>

// The window's size and fullscreen state between runs of the desktop game, in a small text file in the
// XDG config folder ($XDG_CONFIG_HOME/volleyhold/window.ini, else ~/.config/volleyhold/window.ini), kept
// apart from the save store: it belongs to this machine's screen, not to the player's progress.
// The file holds "key=value" lines: width and height in pixels, fullscreen true or false.
class WindowSettings {
  public:
    int width = 800;   // pixels; the last size while windowed
    int height = 600;  // pixels
    bool fullscreen = false;

    // The file's path from the environment (XDG_CONFIG_HOME, else HOME).
    static std::string defaultPath();
    // Reads the file; false when it is missing or unreadable, and then nothing changes. A bad line or
    // value is skipped with a warning and the other lines still count.
    bool load(const std::string& path);
    // Writes the file, making its folder; false with an error line when it cannot be written.
    bool save(const std::string& path) const;
};
