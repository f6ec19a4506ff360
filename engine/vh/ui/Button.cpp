/*
 * Stacks three state sprites at the button's centre and shows one at a time, as the press-state
 * hooks ask. Each loader records whether its state got a picture, then goes through
 * layoutChildren, which ends in updateLook so the look is chosen again. The sprites are made in
 * init and must exist before a loader or hook runs. The title label is made separately, by the
 * first setter that needs it.
 */
#include "vh/ui/Button.h"

#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/scene/SpriteFrameCache.h"
#include "vh/text/Label.h"

namespace vh::ui {

namespace {

constexpr float kDefaultTitleSize = 14;  // pixels

}  // namespace

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    auto* button = new Button();
    button->init();
    button->loadTextures(normal, pressed, disabled, type);
    button->autorelease();
    return button;
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    for (Sprite** sprite : {&_normal, &_pressed, &_disabled}) {
        *sprite = Sprite::create();
        addChild(*sprite);
    }
    setTouchEnabled(true);
    setFocusKind("button");
    updateLook();
    return true;
}

// An empty name or a missing frame returns before the sprite is touched, so it keeps its former
// picture; callers rely on the result, not on the sprite, to know whether the state has one.
bool Button::loadPicture(Sprite* sprite, const std::string& name, TextureResType type) {
    if (name.empty()) {
        return false;
    }
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame) {
            sprite->setSpriteFrame(frame);
        }
        return frame != nullptr;
    }
    sprite->setTexture(name);
    return sprite->getTexture() != nullptr;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    // The size must change before layoutChildren reads it: a 100 by 40 picture puts the children
    // at (50, 20). A failed load keeps the former size.
    if (loadPicture(_normal, name, type)) {
        setContentSize(_normal->getContentSize());
    }
    layoutChildren();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    _hasPressed = loadPicture(_pressed, name, type);
    layoutChildren();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    _hasDisabled = loadPicture(_disabled, name, type);
    layoutChildren();
}

void Button::layoutChildren() {
    const Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    for (Node* child : {static_cast<Node*>(_normal), static_cast<Node*>(_pressed),
                        static_cast<Node*>(_disabled), static_cast<Node*>(_title)}) {
        if (child) {
            child->setPosition(centre);
        }
    }
    updateLook();
}

void Button::show(Sprite* sprite) {
    _normal->setVisible(sprite == _normal);
    _pressed->setVisible(sprite == _pressed);
    _disabled->setVisible(sprite == _disabled);
    // Undoes the growth of an earlier press, so a caller that wants the button enlarged must set
    // the scale after this call.
    _normal->setScale(1.0f);
}

void Button::onPressStateChangedToNormal() {
    show(_normal);
}

void Button::onPressStateChangedToPressed() {
    if (_hasPressed) {
        show(_pressed);
        return;
    }
    show(_normal);
    if (_pressedActionEnabled) {
        // Set from 1 and not multiplied, so repeated calls do not add up: the default 0.1 gives
        // 1.1 each time.
        _normal->setScale(1.0f + _zoomScale);
    }
}

void Button::onPressStateChangedToDisabled() {
    show(_hasDisabled ? _disabled : _normal);
}

Label* Button::title() {
    if (!_title) {
        _title = Label::createWithSystemFont("", "", kDefaultTitleSize);
        addChild(_title, 1);
        // layoutChildren skipped the title while it was null, so a new label has to be centred
        // here.
        _title->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    return _title;
}

void Button::setTitleText(const std::string& text) {
    title()->setString(text);
}

std::string Button::getTitleText() const {
    // Reads the member directly, because title() would create a label just to answer.
    return _title ? _title->getString() : "";
}

void Button::setTitleColor(const Color3B& color) {
    title()->setTextColor(Color4B(color, 255));
}

void Button::setTitleFontSize(float size) {
    title()->setSystemFontSize(size);
}

void Button::setTitleFontName(const std::string& name) {
    title()->setSystemFontName(name);
}

}  // namespace vh::ui
