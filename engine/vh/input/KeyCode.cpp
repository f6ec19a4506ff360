/*
 * Converts keys to and from script names and digits, and picks out the steering keys. Both name
 * lookups search one word table first, then fall back on arithmetic over the enum's digit and
 * letter runs, whose lengths the assertions at the end check.
 */
#include "vh/input/KeyCode.h"

#include <cctype>

namespace vh {

namespace {
struct NamedKey {
    KeyCode key;
    const char* name;
};
// The keys whose names are words; digits and letters are their own character.
constexpr NamedKey WORD_KEYS[] = {
    {KeyCode::KEY_BACK, "back"}, {KeyCode::KEY_SPACE, "space"}, {KeyCode::KEY_ENTER, "enter"},
    {KeyCode::KEY_LEFT, "left"}, {KeyCode::KEY_RIGHT, "right"}, {KeyCode::KEY_UP, "up"},
    {KeyCode::KEY_DOWN, "down"}, {KeyCode::KEY_F12, "f12"},
};

// The digits and the letters follow each other in the enum, in order.
constexpr int DIGIT_COUNT = 10;
constexpr int LETTER_COUNT = 26;

int offset(KeyCode key, KeyCode first) {
    return static_cast<int>(key) - static_cast<int>(first);
}
}  // namespace

std::string keyName(KeyCode key) {
    if (key == KeyCode::KEY_NONE) {
        return "";
    }
    for (const NamedKey& named : WORD_KEYS) {
        if (named.key == key) {
            return named.name;
        }
    }
    const int digit = keyDigit(key);
    if (digit >= 0) {
        return std::string(1, static_cast<char>('0' + digit));
    }
    // Whatever is left is taken for a letter unchecked, so a new key that is neither digit nor
    // letter needs a WORD_KEYS entry. KEY_C has offset 2 and gives "c".
    return std::string(1, static_cast<char>('a' + offset(key, KeyCode::KEY_A)));
}

KeyCode keyFromName(const std::string& name) {
    for (const NamedKey& named : WORD_KEYS) {
        if (name == named.name) {
            return named.key;
        }
    }
    // Also turns away empty text, so name[0] below is a real character.
    if (name.size() != 1) {
        return KeyCode::KEY_NONE;
    }
    // The cctype functions need a non-negative value, which a plain char may not be.
    const auto c = static_cast<unsigned char>(name[0]);
    if (std::isdigit(c)) {
        return digitKey(c - '0');
    }
    if (std::isalpha(c)) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (std::tolower(c) - 'a'));
    }
    return KeyCode::KEY_NONE;
}

int keyDigit(KeyCode key) {
    const int digit = offset(key, KeyCode::KEY_0);
    // The neighbours of the run fall outside it: KEY_ENTER has offset -1 and KEY_A has 10.
    return digit >= 0 && digit < DIGIT_COUNT ? digit : -1;
}

KeyCode digitKey(int digit) {
    if (digit < 0 || digit >= DIGIT_COUNT) {
        return KeyCode::KEY_NONE;
    }
    return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + digit);
}

bool isSteeringKey(KeyCode key) {
    switch (key) {
        case KeyCode::KEY_LEFT:
        case KeyCode::KEY_RIGHT:
        case KeyCode::KEY_UP:
        case KeyCode::KEY_DOWN:
        case KeyCode::KEY_ENTER:
        case KeyCode::KEY_SPACE:
            return true;
        default:
            return false;
    }
}

// Compares only the ends of the run: a key inserted between them stops the build, a swap inside
// does not.
static_assert(static_cast<int>(KeyCode::KEY_Z) - static_cast<int>(KeyCode::KEY_A) == LETTER_COUNT - 1,
              "the letters follow each other");
static_assert(static_cast<int>(KeyCode::KEY_9) - static_cast<int>(KeyCode::KEY_0) == DIGIT_COUNT - 1,
              "the digits follow each other");

}  // namespace vh
