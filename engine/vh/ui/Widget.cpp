/*
 * Turns the raw callbacks of one touch listener into widget events and a matching look. A claimed
 * touch highlights the widget, and that same flag decides at the end between ENDED and CANCELED,
 * so an ancestor can cancel a click by clearing it. Each event goes through report: first to the
 * widget itself, then to its ancestors, last to the callbacks.
 */
#include "vh/ui/Widget.h"

#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/input/Touch.h"
#include "vh/scene/Director.h"

namespace vh::ui {

Widget* Widget::create() {
    auto* widget = new Widget();
    widget->init();
    widget->autorelease();
    return widget;
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _listener = EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->setSwallowTouches(true);
    // Matches _touchEnabled, which starts false; setTouchEnabled keeps the two in step.
    _listener->setEnabled(false);
    _listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    _listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    _listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    _listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

Widget::~Widget() {
    // The dispatcher drops the registration itself when the node goes.
    if (_listener) {
        _listener->release();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    _touchEnabled = enabled;
    if (_listener) {
        _listener->setEnabled(enabled);
    }
}

void Widget::setEnabled(bool enabled) {
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    // Set directly, not through setHighlighted, so that the look is updated just once below.
    _highlighted = false;
    updateLook();
}

void Widget::setBright(bool bright) {
    if (bright == _bright) {
        return;
    }
    _bright = bright;
    updateLook();
}

void Widget::setSwallowTouches(bool swallow) {
    if (_listener) {
        _listener->setSwallowTouches(swallow);
    }
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == _highlighted) {
        return;
    }
    _highlighted = highlighted;
    updateLook();
}

void Widget::updateLook() {
    // The disabled look wins over the pressed one, but _highlighted keeps its value, so a widget
    // that is not bright can still be clicked.
    if (!_enabled || !_bright) {
        onPressStateChangedToDisabled();
    } else if (_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

Widget* Widget::getWidgetParent() const {
    // Plain nodes between two widgets are skipped.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(local)) {
        return false;
    }
    // Every clipping ancestor is tested, not just the nearest, so a button scrolled out of its
    // view cannot be pressed there.
    for (const Widget* parent = getWidgetParent(); parent; parent = parent->getWidgetParent()) {
        if (parent->isClippingEnabled() && !Rect(Vec2::ZERO, parent->getContentSize())
                                                .containsPoint(parent->convertToNodeSpace(worldPoint))) {
            return false;
        }
    }
    return true;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The original sender is passed on unchanged, so the ancestor that handles the event can clear
    // the highlight of the widget actually touched.
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::report(TouchEventType type, Touch* touch) {
    // A callback may remove this widget from the tree; the extra reference keeps it valid until
    // the last one has run.
    retain();
    handleOwnTouch(type, touch);
    Widget* parent = getWidgetParent();
    if (_propagateTouchEvents && parent) {
        parent->interceptTouchEvent(type, this, touch);
    }
    if (_touchCallback) {
        _touchCallback(this, type);
    }
    if (type == TouchEventType::ENDED && _clickCallback) {
        _clickCallback(this);
    }
    release();
}

bool Widget::onTouchBegan(Touch* touch) {
    // One finger at a time: a second one on a pressed widget is left to what lies behind it.
    if (_listener->hasClaimedOther(touch->getId())) {
        return false;
    }
    _touchBegan = touch->getLocation();
    if (!_enabled || !_touchEnabled || !hitTest(_touchBegan)) {
        return false;
    }
    setHighlighted(true);
    report(TouchEventType::BEGAN, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    // Must come before report, in which a scrolling ancestor may clear the highlight again.
    setHighlighted(hitTest(touch->getLocation()));
    report(TouchEventType::MOVED, touch);
}

void Widget::onTouchEnded(Touch* touch) {
    // Read before it is cleared. It holds the result of the last move, including a drag taken over
    // by an ancestor; the position is not tested anew.
    const bool onWidget = _highlighted;
    setHighlighted(false);
    report(onWidget ? TouchEventType::ENDED : TouchEventType::CANCELED, touch);
}

void Widget::onTouchCancelled(Touch* touch) {
    setHighlighted(false);
    report(TouchEventType::CANCELED, touch);
}

}  // namespace vh::ui
