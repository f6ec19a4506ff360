#pragma once

#include <string>

// The desktop host's cards speak the game's language: their texts are keys of the game's string files
// ("string_cn.xml" for Chinese, "string.xml" otherwise, as the game picks them), read when a card is
// made. A key a file lacks (a run without the game's resources) gives the English text the card passes.
class HostText {
  public:
    // The text of `key` in the running language, or `english` when the string file has none.
    static std::string get(const char* key, const char* english);
    // True when the game runs in Chinese.
    static bool isChinese();
};
