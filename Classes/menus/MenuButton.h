#pragma once

#include <string>

namespace vh::ui {
class Button;
}

// Buttons of the menus made from sprite-sheet frames named through the image resource index: the sheet
// holding the pictures is loaded first, so a button made before any sprite of its sheet still shows.
class MenuButton {
  public:
    MenuButton() = delete;

    // A button (auto-released) with `normal` and `pressed` frames; a frame the index does not know
    // leaves that state blank (the engine logs it).
    static vh::ui::Button* create(const std::string& normal, const std::string& pressed);
};
