/*
 * Builds the shared base of the host's cards: a layer over the visible area, hung on the
 * director's notification node, that claims touches and the back key. initCard must succeed before
 * a subclass lays out anything, since it gives the layer its size and its listener. A finished
 * touch then reaches the subclass as onTap, a released back key as onBack.
 */
#include "HostCard.h"

#include "vh/input/Event.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/input/Touch.h"
#include "vh/scene/Director.h"
#include "vh/text/Label.h"

namespace {

constexpr const char* CARD_FONT = "fonts/DejaVuSans.ttf";

}  // namespace

void HostCard::show() {
    vh::Director* director = vh::Director::getInstance();
    // An existing node is reused, so cards shown together share one parent.
    if (!director->getNotificationNode()) {
        director->setNotificationNode(vh::Node::create());
    }
    director->getNotificationNode()->addChild(this);
}

void HostCard::onKeyPressed(vh::KeyCode key, vh::Event* event) {
    if (key == vh::KeyCode::KEY_BACK) {
        event->stopPropagation();
    }
}

void HostCard::onKeyReleased(vh::KeyCode key, vh::Event* event) {
    if (key == vh::KeyCode::KEY_BACK) {
        // The event is stopped first, since onBack may remove this card.
        event->stopPropagation();
        onBack();
    }
}

bool HostCard::initCard(const vh::Color4B& background) {
    vh::Size visible = vh::Director::getInstance()->getVisibleSize();
    if (!initWithColor(background, visible.width, visible.height)) {
        return false;
    }
    // A see-through dimming background must not fade the panel and lettering drawn on it.
    setCascadeOpacityEnabled(false);
    setFocusScope(true);  // while it shows, keys and gamepads move only between its answers
    auto* listener = vh::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch is what makes swallowing take effect and brings the end event; returning
    // false would let the touch through to the scene below.
    listener->onTouchBegan = [](vh::Touch*, vh::Event*) { return true; };
    listener->onTouchEnded = [this](vh::Touch* touch, vh::Event*) {
        onTap(convertToNodeSpace(touch->getLocation()));
    };
    vh::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setKeyboardEnabled(true);
    return true;
}

vh::LayerColor* HostCard::addBox(const vh::Color4B& colour, const vh::Vec2& centre, const vh::Size& size) {
    vh::LayerColor* box = vh::LayerColor::create(colour, size.width, size.height);
    // A layer is placed by its lower-left corner: a 560 by 340 box centred at (640, 360) goes to
    // (360, 190).
    box->setPosition(centre.x - size.width / 2, centre.y - size.height / 2);
    addChild(box);
    return box;
}

void HostCard::addText(const std::string& text, float fontSize, const vh::Color3B& colour,
                       const vh::Vec2& centre) {
    vh::Label* label = vh::Label::createWithTTF(text, CARD_FONT, fontSize);
    label->setTextColor(vh::Color4B(colour, 255));
    label->setPosition(centre);
    addChild(label);
}

vh::Vec2 HostCard::getCentre() const {
    return vh::Vec2(getContentSize().width / 2, getContentSize().height / 2);
}
