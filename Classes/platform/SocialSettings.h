#pragma once

#include <string>

// The texts and links of the game's social features, kept in the settings store so that a build or a
// test can change them without touching code. Each is read at the moment of use; a key never written
// reads as the value the game ships with: the text of the same key in the game's string file of the
// running language (so the share message speaks the player's language), else the built-in English.
class SocialSettings {
  public:
    struct Setting {
        const char* key;           // settings-store key
        const char* defaultValue;  // the shipped value
    };

    static const Setting SHARE_TEXT;         // the share dialog's title ("name")
    static const Setting SHARE_DESCRIPTION;  // the share dialog's "description"
    static const Setting SHARE_CAPTION;      // the share dialog's "caption": the store's host name
    static const Setting SHARE_PICTURE;      // the share dialog's "picture" URL
    static const Setting SHARE_LINK;         // the share dialog's "link": the store page

    // The stored value of `setting`; when the key was never written, the string file's text of that key,
    // or `defaultValue` when the file has none (the links and the picture have none).
    static std::string get(const Setting& setting);
};
