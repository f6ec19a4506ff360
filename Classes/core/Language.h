#pragma once

#include <string>

#include "vh/base/Ref.h"
#include "vh/base/Value.h"

// The player-visible texts in one of two languages, Chinese or the default, chosen once from the
// device language when the instance is made, and looked up by key. Also the rule by which screens pick
// the language variant of an image. A missing key, a missing string file or one that is not an array
// holding a dictionary first gives "" (never a crash). Singleton; main thread only.
class Language : public vh::Ref {
  public:
    // The engine's language value that means Chinese; every other value gets the default texts.
    static constexpr int LANGUAGE_CHINESE = 1;

    // Replaces any existing instance with a new, initialised one; returns it.
    static Language* createInstance();
    // The instance, created first when there is none.
    static Language* getInstance();
    // Destroys the instance; harmless when there is none.
    static void deleteInstance();

    // Reads the device language and the string file of that language ("string_cn.xml" for Chinese,
    // "string.xml" otherwise); always true.
    bool init();
    // The text stored under `key`, or "" when there is none.
    std::string getStringByKey(const char* key) const;
    // The device language as the engine reports it (1 = Chinese).
    static int getLanguageType();
    // The name of the language variant of the image `name`: in Chinese "cn" before the extension
    // ("coverlogo.png" -> "coverlogocn.png"; "combo.png" and "itembtn_up.png" take "_cn"); `name`
    // itself in every other language.
    static std::string localizedImageName(const std::string& name);

  private:
    Language() = default;

    static int languageType;
    static vh::ValueVector txt_vec;  // the parsed string file; element 0 maps keys to texts

    static Language* mCurrInstance;  // owning
};
