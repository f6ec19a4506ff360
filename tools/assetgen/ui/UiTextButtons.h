#pragma once

#include <string>

#include "draw/Palette.h"

class SheetBuilder;

// Buttons whose pictures carry a word, made in both languages: the English picture under the
// default name and the Chinese one under its language-variant name.
class UiTextButtons {
  public:
    // The Chinese variant of an image name: "cn" before the extension ("startbtn.png" gives
    // "startbtncn.png"), except "combo.png" and "itembtn_up.png", which take "_cn".
    static std::string chineseName(const std::string& name);

    // Adds four frames: normal and pressed width x height buttons with the English word under
    // upName and downName, and with the Chinese word under their variant names.
    static void add(SheetBuilder& sheet, const std::string& upName, const std::string& downName,
                    const std::string& english, const std::string& chinese, int width, int height,
                    const Colour& colour);
};
