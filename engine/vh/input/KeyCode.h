#pragma once

#include <string>

namespace vh {

// Keys the engine reports, by what is printed on them. The desktop runner turns SDL keys into these
// (Escape and Backspace both arrive as KEY_BACK, the main row and the keypad digits as the same digit);
// a key the list does not name is not reported. Listeners hear a press and, later, its release; a key
// held down is pressed once, the system's repeats are dropped.
enum class KeyCode {
    KEY_NONE,
    KEY_BACK,
    KEY_SPACE,
    KEY_ENTER,
    KEY_0,
    KEY_1,
    KEY_2,
    KEY_3,
    KEY_4,
    KEY_5,
    KEY_6,
    KEY_7,
    KEY_8,
    KEY_9,
    KEY_A,
    KEY_B,
    KEY_C,
    KEY_D,
    KEY_E,
    KEY_F,
    KEY_G,
    KEY_H,
    KEY_I,
    KEY_J,
    KEY_K,
    KEY_L,
    KEY_M,
    KEY_N,
    KEY_O,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
    KEY_T,
    KEY_U,
    KEY_V,
    KEY_W,
    KEY_X,
    KEY_Y,
    KEY_Z,
    // The arrow keys move the focus between a screen's elements (and the aim mark in a battle).
    KEY_LEFT,
    KEY_RIGHT,
    KEY_UP,
    KEY_DOWN,
    KEY_F12,  // saves a screenshot
};

// The key's name as scripts write it: "back", "space", "enter", "0".."9", "a".."z", "left", "right", "up",
// "down", "f12"; "" for KEY_NONE.
std::string keyName(KeyCode key);
// The key of a name keyName gives (letters in either case); KEY_NONE for any other text.
KeyCode keyFromName(const std::string& name);
// The digit 0..9 of a digit key, -1 for every other key.
int keyDigit(KeyCode key);
// KEY_0 .. KEY_9 for 0..9, KEY_NONE otherwise.
KeyCode digitKey(int digit);
// True for the keys that steer without a mouse (the arrows, Enter and Space): they show the focus mark.
bool isSteeringKey(KeyCode key);

}  // namespace vh
