#pragma once

#include <string>

// The state dump: one JSON object
//   {"battle": {...}, "hud": {...} and "end": {...} (only during a battle), "itemLevel": [31 ints],
//    "param": {every Param member},
//    "save": {every settings-store key: value}, "scene": <the scene manager's current id>,
//    "ui": [the labels and buttons on screen, as UiDump writes them]}
// Object keys are written sorted at every level and numbers the same way every run, so equal states
// give byte-identical files.
class StateDump {
  public:
    // The dump of the current state as JSON text (ending in a newline).
    static std::string toJson();
    // Writes toJson() to the file at path; false with a log line when it cannot be written.
    static bool write(const std::string& path);
};
