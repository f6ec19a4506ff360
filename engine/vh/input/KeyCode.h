#pragma once

namespace vh {

// Keys the game reacts to. On the desktop Escape and Backspace both arrive as KEY_BACK, Space and P
// both as KEY_PAUSE.
enum class KeyCode {
    KEY_NONE,
    KEY_BACK,
    KEY_PAUSE,
};

}  // namespace vh
