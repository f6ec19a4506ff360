/*
 * Translates keys to names and digits and back. Three keys have word names; digits and letters are
 * computed from their distance to the first of their run, which works only while each run is
 * unbroken in the enum. Input that matches no key gives KEY_NONE, or -1 for a digit.
 */
#include "vh/input/KeyCode.h"

#include <cctype>

namespace vh {

namespace {
// The digits and the letters follow each other in the enum, in order.
constexpr int DIGIT_COUNT = 10;
constexpr int LETTER_COUNT = 26;

int offset(KeyCode key, KeyCode first) {
    return static_cast<int>(key) - static_cast<int>(first);
}
}  // namespace

std::string keyName(KeyCode key) {
    switch (key) {
        case KeyCode::KEY_NONE:
            return "";
        case KeyCode::KEY_BACK:
            return "back";
        case KeyCode::KEY_SPACE:
            return "space";
        case KeyCode::KEY_ENTER:
            return "enter";
        default:
            break;
    }
    const int digit = keyDigit(key);
    if (digit >= 0) {
        return std::string(1, static_cast<char>('0' + digit));
    }
    // Whatever is left is taken to be a letter: KEY_C lies 2 after KEY_A and gives "c".
    return std::string(1, static_cast<char>('a' + offset(key, KeyCode::KEY_A)));
}

KeyCode keyFromName(const std::string& name) {
    if (name == "back") {
        return KeyCode::KEY_BACK;
    }
    if (name == "space") {
        return KeyCode::KEY_SPACE;
    }
    if (name == "enter") {
        return KeyCode::KEY_ENTER;
    }
    // This covers the empty name too, so the name of KEY_NONE converts back to it.
    if (name.size() != 1) {
        return KeyCode::KEY_NONE;
    }
    // The character functions need a non-negative value, which a plain char may not be.
    const auto c = static_cast<unsigned char>(name[0]);
    if (std::isdigit(c)) {
        return digitKey(c - '0');
    }
    if (std::isalpha(c)) {
        // Case is ignored: "G" and "g" both give KEY_A + 6.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (std::tolower(c) - 'a'));
    }
    return KeyCode::KEY_NONE;
}

int keyDigit(KeyCode key) {
    const int digit = offset(key, KeyCode::KEY_0);
    return digit >= 0 && digit < DIGIT_COUNT ? digit : -1;
}

KeyCode digitKey(int digit) {
    if (digit < 0 || digit >= DIGIT_COUNT) {
        return KeyCode::KEY_NONE;
    }
    return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + digit);
}

// Checked when compiling: the last letter must lie 25 after the first, and the last digit 9.
static_assert(static_cast<int>(KeyCode::KEY_Z) - static_cast<int>(KeyCode::KEY_A) == LETTER_COUNT - 1,
              "the letters follow each other");
static_assert(static_cast<int>(KeyCode::KEY_9) - static_cast<int>(KeyCode::KEY_0) == DIGIT_COUNT - 1,
              "the digits follow each other");

}  // namespace vh
