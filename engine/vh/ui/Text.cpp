/*
 * Shows text through one child Label that holds the string, font and alignment; the widget keeps
 * no copy of them. Setters hand their value to the label, and those for string, font size and text
 * area then run fitToLabel, so the content size that touch testing uses follows the label.
 */
#include "vh/ui/Text.h"

namespace vh::ui {

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* widget = new Text();
    widget->init();
    widget->_label->setSystemFontName(fontName);
    widget->_label->setSystemFontSize(fontSize);
    // Comes after the font calls because this one fits the widget, which is then measured with the
    // chosen font.
    widget->setString(text);
    widget->autorelease();
    return widget;
}

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    // The setters use `_label` without a null check, so init has to run before them.
    _label = Label::createWithSystemFont("", "", 10);
    addChild(_label);
    return true;
}

// A label of 80 x 20 makes the widget 80 x 20 and is placed at (40, 10).
void Text::fitToLabel() {
    setContentSize(_label->getContentSize());
    _label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void Text::setString(const std::string& text) {
    _label->setString(text);
    fitToLabel();
}

const std::string& Text::getString() const {
    return _label->getString();
}

void Text::setFontSize(float size) {
    _label->setSystemFontSize(size);
    fitToLabel();
}

float Text::getFontSize() const {
    return _label->getSystemFontSize();
}

void Text::setFontName(const std::string& name) {
    _label->setSystemFontName(name);
}

void Text::setTextColor(const Color4B& color) {
    _label->setTextColor(color);
}

void Text::setTextAreaSize(const Size& size) {
    _label->setDimensions(size.width, size.height);
    fitToLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    _label->setHorizontalAlignment(alignment);
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    _label->setVerticalAlignment(alignment);
}

}  // namespace vh::ui
