/*
 * Loads the sheets behind both frame names before the button looks those frames up.
 */
#include "menus/MenuButton.h"

#include "core/ASprite.h"
#include "vh/ui/Button.h"

vh::ui::Button* MenuButton::create(const std::string& normal, const std::string& pressed) {
    ASprite::pushImage(normal);
    ASprite::pushImage(pressed);
    return vh::ui::Button::create(normal, pressed, "", vh::ui::TextureResType::PLIST);
}
