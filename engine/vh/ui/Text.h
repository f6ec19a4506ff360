#pragma once

#include <string>

#include "vh/base/Types.h"
#include "vh/text/Label.h"
#include "vh/ui/Widget.h"

namespace vh::ui {

// A widget showing a system-font text; its content size follows the text (or the text area when set).
class Text : public Widget {
  public:
    // Auto-released.
    static Text* create(const std::string& text = "", const std::string& fontName = "", float fontSize = 10);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    void setTextColor(const Color4B& color);
    // A box the text wraps in (design units; 0 follows the text).
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    // The label that draws the text (a child; plain link).
    Label* getVirtualRenderer() const { return _label; }

  private:
    Text() = default;
    // Takes the label's size as the widget's and centres the label in it.
    void fitToLabel();

    Label* _label = nullptr;  // plain link; a child, kept alive by the tree
};

}  // namespace vh::ui
