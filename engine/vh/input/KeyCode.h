#pragma once

namespace vh {

// Keys the game reacts to. On the desktop Escape and Backspace both arrive as KEY_BACK.
enum class KeyCode {
    KEY_NONE,
    KEY_BACK,
};

}  // namespace vh
