#pragma once

namespace vh {

// Device language as the game distinguishes it; values are stable (ENGLISH = 0, CHINESE = 1).
enum class LanguageType : int {
    ENGLISH = 0,
    CHINESE = 1,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    PORTUGUESE,
};

}  // namespace vh
