#pragma once

#include <functional>

#include "vh/scene/Node.h"
#include "vh/ui/TextureResType.h"

namespace vh {

class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// Base of the UI widgets: a node (anchored at its centre) that can take touches through its own
// one-by-one touch listener (swallowing by default). A touch that begins inside the widget while it is
// touch-enabled, enabled and visible is claimed; the widget reports BEGAN, MOVED (also when the finger
// has left it), and at the end ENDED when the finger is still on it, CANCELED otherwise. Every touch
// event is also offered to the nearest scrolling ancestor, which may take the touch over (a drag). A widget
// follows one finger at a time: another finger that begins on it while it holds one is not claimed.
// Enabled widgets that are not bright show their disabled look but still take touches.
class Widget : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    // An empty widget that takes no touches; auto-released.
    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- touch ---
    // Whether the widget listens to touches at all.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Disabled widgets ignore touches and show their disabled look.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Not bright: the disabled look without losing touches.
    void setBright(bool bright);
    // A swallowing widget keeps the touches it claims from the listeners behind it.
    void setSwallowTouches(bool swallow);
    // Whether the widget's touch events are offered to its scrolling ancestor (default true).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    // Called with this widget and the event type on every touch event.
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    // Called with this widget when a touch ends on it.
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }
    // Changes the pressed look; a scrolling ancestor clears it when a drag takes the touch over.
    void setHighlighted(bool highlighted);
    // True when the world point lies on the widget (and inside every clipping ancestor).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // World position where the current touch began.
    const Vec2& getTouchBeganPosition() const { return _touchBegan; }

    // True when children show (and take touches) only inside this widget's rectangle.
    virtual bool isClippingEnabled() const { return false; }
    // A child widget's touch event, offered to this widget; the default passes it further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

  protected:
    Widget() = default;

    // This widget's own touch events, before they go to the callbacks (scroll views scroll here).
    virtual void handleOwnTouch(TouchEventType /*type*/, Touch* /*touch*/) {}
    // Look for the states; subclasses override.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // The nearest ancestor widget, or null.
    Widget* getWidgetParent() const;
    // Applies the look of the current state (disabled, pressed or normal).
    void updateLook();

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    // Sends `type` to this widget, its scrolling ancestor and the callbacks, keeping this widget alive.
    void report(TouchEventType type, Touch* touch);

    EventListenerTouchOneByOne* _listener = nullptr;  // retained
    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _propagateTouchEvents = true;
    Vec2 _touchBegan;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
};

}  // namespace ui
}  // namespace vh
