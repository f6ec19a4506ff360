#pragma once

#include <rapidjson/document.h>

// The "focus" section of the state dump: while keys or a gamepad show the focus mark, {"box": [x, y, w,
// h] in window pixels (origin top left), "kind": the focused node's focus kind ("button", "level",
// "tab", "card", ...)}; null while the mark is hidden (the mouse in use) or nothing can be focused.
class FocusDump {
  public:
    // The section: the focused place, or null.
    static rapidjson::Value collect(rapidjson::Document::AllocatorType& allocator);
};
