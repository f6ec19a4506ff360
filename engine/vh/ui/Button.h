#pragma once

#include <string>

#include "vh/base/Types.h"
#include "vh/ui/Widget.h"

namespace vh {

class Label;
class Sprite;

namespace ui {

// A push button: a picture for each state (normal, pressed, disabled; a missing pressed or disabled
// picture shows the normal one) and an optional title centred on it. Its content size is the normal
// picture's. Takes touches from the start.
class Button : public Widget {
  public:
    // Pictures by file name or sprite-frame name; "" leaves a state without its own picture. A picture
    // that cannot be found is logged by the cache and left out. Auto-released.
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Replaces the three pictures.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    // The title, a system-font label centred on the button (made on first use).
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    void setTitleFontSize(float size);
    void setTitleFontName(const std::string& name);
    // The title label, or null before a title was set.
    Label* getTitleRenderer() const { return _title; }
    // When set, a pressed button without a pressed picture grows by `zoomScale` (default 0.1).
    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }

    // The sprite shown for each state (plain links; children of the button).
    Sprite* getRendererNormal() const { return _normal; }
    Sprite* getRendererClicked() const { return _pressed; }
    Sprite* getRendererDisabled() const { return _disabled; }

  protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

  private:
    Button() = default;
    // Shows the picture `name` on `sprite`; false when it cannot be found.
    static bool loadPicture(Sprite* sprite, const std::string& name, TextureResType type);
    void show(Sprite* sprite);
    void layoutChildren();
    Label* title();

    // Plain links to children of the button (the tree keeps them alive).
    Sprite* _normal = nullptr;
    Sprite* _pressed = nullptr;
    Sprite* _disabled = nullptr;
    bool _hasPressed = false;
    bool _hasDisabled = false;
    Label* _title = nullptr;  // plain link to a child, made on first use
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
};

}  // namespace ui
}  // namespace vh
