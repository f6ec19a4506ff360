#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "vh/ui/Layout.h"

namespace vh::ui {

// A window onto a larger inner container that the finger drags along its direction. Children added
// to the scroll view go into the inner container (origin at its bottom left). The container's position
// stays within [view - inner, 0] on each axis; with bounce it may be dragged past the ends and springs
// back on release. A release with speed glides on (inertia). Touches on child widgets are taken over
// as a drag once they move more than 10 units: the child then ends with CANCELED.
// Percentages: horizontal 0 = left end, 100 = right end; vertical 0 = top, 100 = bottom.
// With clipping on (the default) the children are drawn inside the view's on-screen rectangle only:
// one half inside is cut at the edge, and those wholly outside are skipped.
class ScrollView : public Layout {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED,
    };
    using EventCallback = std::function<void(Ref*, EventType)>;

    // A vertical scroll view of size zero; auto-released.
    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    // The view's size; the inner container grows to at least this size.
    void setContentSize(const Size& size) override;
    // Size of the scrolled content (at least the view's); the view then shows its top left.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // The container that holds the children (plain link).
    Layout* getInnerContainer() const { return _inner; }
    // Places the container (clamped to its range unless bounce is on).
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    // Off: children are drawn whole wherever they are.
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const override { return _clippingEnabled; }

    // Glides to the end or percentage in `seconds` (slowing down at the end when `attenuated`);
    // 0 seconds jumps.
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    // Jumps at once.
    void jumpToLeft();
    void jumpToRight();
    void jumpToTop();
    void jumpToBottom();
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    // Moves the content at once so that `descendant` (a node inside this view) shows whole, or its
    // left or bottom part when it is larger than the view; nothing for a node outside it.
    virtual void scrollToShow(const Node* descendant);
    // Where the view is across, 0..100 (0 when the content is no wider than the view).
    float getScrolledPercentHorizontal() const;
    // True while gliding.
    bool isAutoScrolling() const { return _autoScrolling; }

    // Called with this view on every scroll event.
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    // With clipping on, draws itself and its children within the renderer clip of its on-screen rectangle.
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

  protected:
    ScrollView() = default;

    void handleOwnTouch(TouchEventType type, Touch* touch) override;
    // The finger lifted after a drag; starts the bounce or the glide.
    virtual void handleRelease();
    // A glide reached its end.
    virtual void onAutoScrollEnded() {}
    // Starts a glide to `target` (clamped to the range).
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    // Smallest and largest container positions.
    Vec2 getMinPosition() const;
    Vec2 getMaxPosition() const { return Vec2::ZERO; }
    Vec2 clampToRange(const Vec2& position) const;
    void report(EventType type);

  private:
    // Moves the container and reports the scroll, and each end it reaches.
    void moveInnerTo(const Vec2& position);
    void handlePress(Touch* touch);
    void handleMove(Touch* touch);
    // Node-space drag velocity over the last moves, units per second.
    Vec2 recentVelocity() const;

    Direction _direction = Direction::VERTICAL;
    Layout* _inner = nullptr;  // child
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _clippingEnabled = true;
    EventCallback _eventCallback;

    bool _touching = false;
    bool _dragging = false;  // the current touch has moved the content
    Vec2 _lastTouch;         // world position of the last move handled
    int64_t _lastTouchMicros = 0;
    struct Move {
        Vec2 delta;       // node units
        int64_t micros;   // when it happened
        int64_t elapsed;  // microseconds since the event before it
    };
    static constexpr int kMoveHistory = 5;
    Move _moves[kMoveHistory] = {};
    int _moveCount = 0;

    bool _autoScrolling = false;
    bool _autoAttenuated = false;
    Vec2 _autoStart;
    Vec2 _autoTarget;
    float _autoDuration = 0;     // seconds
    float _autoElapsed = 0;      // seconds
    std::vector<Node*> _culled;  // plain links, only during `visit`
};

}  // namespace vh::ui
