#pragma once

#include <string>

// The texts and links of the game's social features, kept in the settings store so that a build or a
// test can change them without touching code. Each is read at the moment of use; a key never written
// reads as the value the game ships with.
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

    // The stored value of `setting`, or its shipped value when the key was never written.
    static std::string get(const Setting& setting);
};
