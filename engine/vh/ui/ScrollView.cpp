/*
 * Scrolls by moving one child, _inner, behind a fixed window. Touches on the view and those
 * offered by child widgets meet in interceptTouchEvent, which runs press, move and release; a
 * release may start a glide that update then carries on frame by frame. Drags, jumps and glides
 * change the position through moveInnerTo, which also sends the scroll events, while resizing sets
 * it directly and silently. Positions are zero or negative: with a view 100 high and content 300
 * high, y = -200 shows the top and y = 0 the bottom.
 */
#include "vh/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "vh/input/Touch.h"
#include "vh/platform/TimeOfDay.h"
#include "vh/render/Renderer.h"

namespace vh::ui {

namespace {

constexpr float kChildFocusCancelOffset = 10;  // design units a touch on a child moves before it drags
constexpr float kBounceBackSeconds = 0.3f;
constexpr float kInertiaSeconds = 0.5f;       // length of the glide after a quick release
constexpr float kInertiaMinSpeed = 100;       // node units per second below which a release just stops
constexpr float kMoveHistoryMicros = 100000;  // moves older than this at release carry no speed

float percentOf(float position, float minimum) {
    // Both values are normally negative, so -50 of -200 gives 25; the clamp hides a bounce past
    // either end, and a minimum of 0 (nothing to scroll) must not be divided by.
    return minimum < 0 ? std::clamp(position / minimum * 100.0f, 0.0f, 100.0f) : 0.0f;
}

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    view->init();
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    _inner = Layout::create();
    // The qualified call is needed: this class's own addChild forwards to _inner and would add the
    // container to itself.
    Layout::addChild(_inner, 0);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    _direction = direction;
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The container does not exist until init has made it, so an earlier resize only sets the
    // view's own size.
    if (_inner) {
        setInnerContainerSize(_inner->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    _inner->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // x is kept as far as the new range allows, while y goes to the minimum, which is the top. No
    // scroll event is sent.
    _inner->setPosition(clampToRange(Vec2(_inner->getPositionX(), getMinPosition().y)));
}

const Size& ScrollView::getInnerContainerSize() const {
    return _inner->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    moveInnerTo(_bounceEnabled ? position : clampToRange(position));
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return _inner->getPosition();
}

Vec2 ScrollView::getMinPosition() const {
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampToRange(const Vec2& position) const {
    const Vec2 low = getMinPosition();
    const Vec2 high = getMaxPosition();
    return Vec2(std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y));
}

void ScrollView::report(EventType type) {
    if (_eventCallback) {
        _eventCallback(this, type);
    }
}

void ScrollView::moveInnerTo(const Vec2& position) {
    // Setting the same position again sends no events, so a jump to where the content already
    // rests is silent.
    if (position == _inner->getPosition()) {
        return;
    }
    _inner->setPosition(position);
    // The callback may drop the last outside reference to this view; the extra one keeps it alive
    // until all the events are sent.
    retain();
    report(EventType::SCROLLING);
    const Vec2 low = getMinPosition();
    // An end is reported on every move made at or beyond it, not just on arrival. The low < 0
    // tests keep an axis with nothing to scroll from reporting its ends.
    if (position.x >= 0 && low.x < 0) {
        report(EventType::SCROLL_TO_LEFT);
    }
    if (position.x <= low.x && low.x < 0) {
        report(EventType::SCROLL_TO_RIGHT);
    }
    if (position.y <= low.y && low.y < 0) {
        report(EventType::SCROLL_TO_TOP);
    }
    if (position.y >= 0 && low.y < 0) {
        report(EventType::SCROLL_TO_BOTTOM);
    }
    release();
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    const Vec2 end = clampToRange(target);
    if (seconds <= 0) {
        // Cleared before the move, so a glide that a callback starts during moveInnerTo is not
        // cancelled here. A jump ends a running glide without AUTOSCROLL_ENDED.
        _autoScrolling = false;
        moveInnerTo(end);
        return;
    }
    _autoScrolling = true;
    _autoAttenuated = attenuated;
    // The glide runs from wherever the content is now, so a new call replaces a running glide
    // without a jump. The duration is above 0 here, which update relies on when dividing by it.
    _autoStart = _inner->getPosition();
    _autoTarget = end;
    _autoDuration = seconds;
    _autoElapsed = 0;
}

namespace {
// `node`'s content rectangle in `space`'s node space (the box around its four turned corners).
Rect boxIn(const Node* node, const Node* space) {
    const Size& size = node->getContentSize();
    const Vec2 local[4] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height),
                           Vec2(size.width, size.height)};
    // Start values far outside normal coordinates, so the first corner replaces both.
    Vec2 low(1e30f, 1e30f);
    Vec2 high(-1e30f, -1e30f);
    for (const Vec2& corner : local) {
        const Vec2 p = space->convertToNodeSpace(node->convertToWorldSpace(corner));
        low = Vec2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = Vec2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    return Rect(low, Size(high.x - low.x, high.y - low.y));
}

// The container offset on one axis that shows [low, high] of the content in a view of `length`: kept
// when it shows already, else the nearest that does (the low end when it does not fit).
float offsetShowing(float offset, float low, float high, float length) {
    // In a view of 100 at offset -100, an item at [250, 300] ends at 200, so the offset becomes
    // 100 - 300 = -200 and the item shows at [50, 100].
    if (high + offset > length) {
        offset = length - high;
    }
    // Tested last so that the low end wins when the item does not fit: [0, 150] at offset -20
    // first gives -50, then 0.
    if (low + offset < 0) {
        offset = -low;
    }
    return offset;
}
}  // namespace

void ScrollView::scrollToShow(const Node* descendant) {
    bool inside = false;
    // The search begins at the parent, so the container itself does not count as inside. The
    // descendant must not be null.
    for (const Node* up = descendant->getParent(); up != nullptr && !inside; up = up->getParent()) {
        inside = up == _inner;
    }
    if (!inside) {
        return;
    }
    const Rect box = boxIn(descendant, _inner);
    const Size& view = getContentSize();
    Vec2 position = _inner->getPosition();
    if (_direction == Direction::HORIZONTAL || _direction == Direction::BOTH) {
        position.x = offsetShowing(position.x, box.getMinX(), box.getMaxX(), view.width);
    }
    if (_direction == Direction::VERTICAL || _direction == Direction::BOTH) {
        position.y = offsetShowing(position.y, box.getMinY(), box.getMaxY(), view.height);
    }
    // Zero seconds makes this a jump; the clamp in startAutoScroll keeps items near the edge of
    // the content from pulling the container out of its range.
    startAutoScroll(position, 0, false);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    startAutoScroll(Vec2(0, _inner->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
    startAutoScroll(Vec2(getMinPosition().x, _inner->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    startAutoScroll(Vec2(_inner->getPositionX(), getMinPosition().y), seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    startAutoScroll(Vec2(_inner->getPositionX(), 0), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    // The minimum is negative, so the result runs from 0 at the left end to the minimum at the
    // right end.
    const float x = getMinPosition().x * std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    startAutoScroll(Vec2(x, _inner->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    // Inverted because 0 percent is the top, which lies at the minimum: with a minimum of -200, 25
    // percent gives -200 * 0.75 = -150.
    const float y = getMinPosition().y * (1.0f - std::clamp(percent, 0.0f, 100.0f) / 100.0f);
    startAutoScroll(Vec2(_inner->getPositionX(), y), seconds, attenuated);
}

void ScrollView::jumpToLeft() {
    scrollToLeft(0, false);
}

void ScrollView::jumpToRight() {
    scrollToRight(0, false);
}

void ScrollView::jumpToTop() {
    scrollToTop(0, false);
}

void ScrollView::jumpToBottom() {
    scrollToBottom(0, false);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    scrollToPercentHorizontal(percent, 0, false);
}

void ScrollView::jumpToPercentVertical(float percent) {
    scrollToPercentVertical(percent, 0, false);
}

float ScrollView::getScrolledPercentHorizontal() const {
    return percentOf(_inner->getPositionX(), getMinPosition().x);
}

void ScrollView::addChild(Node* child) {
    _inner->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    _inner->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _inner->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _inner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Children added through this class have _inner as their parent; anything else is left to the
    // base class to remove from the view itself.
    if (child && child->getParent() == _inner) {
        _inner->removeChild(child, cleanup);
    } else {
        Layout::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildren() {
    // Only the container is emptied. It must stay in the tree itself, because _inner is a plain
    // link used by nearly every method.
    _inner->removeAllChildren();
}

void ScrollView::handleOwnTouch(TouchEventType type, Touch* touch) {
    // The view's own touches take the same path as those of its children, with itself as the
    // sender.
    interceptTouchEvent(type, this, touch);
}

// Handles the events without passing them further up, so an outer scroll view does not get the
// touches of widgets in here through this call.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            handlePress(touch);
            break;
        case TouchEventType::MOVED:
            if (sender != this &&
                (sender->getTouchBeganPosition() - touch->getLocation()).length() > kChildFocusCancelOffset) {
                // The sender reports ENDED only while highlighted, so clearing this turns its
                // release into CANCELED and suppresses the click. It is repeated on each move
                // because the sender sets its highlight again before reporting one. The content
                // itself follows the finger from the first move, before this distance is reached.
                sender->setHighlighted(false);
            }
            handleMove(touch);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            // The same release may arrive twice, from the child and from this view's listener;
            // only the first one counts.
            if (_touching) {
                _touching = false;
                handleRelease();
            }
            break;
    }
}

void ScrollView::handlePress(Touch* touch) {
    // A child's touch and this view's own listener may both report the same press.
    if (_touching) {
        return;
    }
    _touching = true;
    _dragging = false;
    // A press stops a running glide where it is, without AUTOSCROLL_ENDED.
    _autoScrolling = false;
    _moveCount = 0;
    _lastTouch = touch->getLocation();
    _lastTouchMicros = TimeOfDay::getMicroseconds();
}

void ScrollView::handleMove(Touch* touch) {
    const Vec2 location = touch->getLocation();
    // The second test also drops a move already handled when it is reported twice.
    if (!_touching || location == _lastTouch) {
        return;
    }
    // Both points are converted, so the difference is right for a scaled or rotated view too.
    Vec2 delta = convertToNodeSpace(location) - convertToNodeSpace(_lastTouch);
    _lastTouch = location;
    if (_direction == Direction::HORIZONTAL || _direction == Direction::NONE) {
        delta.y = 0;
    }
    if (_direction == Direction::VERTICAL || _direction == Direction::NONE) {
        delta.x = 0;
    }
    if (delta == Vec2::ZERO) {
        return;
    }
    if (!_dragging) {
        _dragging = true;
        report(EventType::SCROLLING_BEGAN);
    }
    const int64_t now = TimeOfDay::getMicroseconds();
    // A ring of the last five moves: the sixth, with _moveCount 5, overwrites slot 0.
    _moves[_moveCount % kMoveHistory] = Move{delta, now, now - _lastTouchMicros};
    _lastTouchMicros = now;
    ++_moveCount;
    Vec2 target = _inner->getPosition() + delta;
    if (_bounceEnabled) {
        // Past the ends the content follows the finger at half speed, up to half a view.
        const Vec2 inRange = clampToRange(target);
        const Vec2 slack(getContentSize().width / 2, getContentSize().height / 2);
        // The halving applies to the whole overshoot on each move: two steps of 20 past the left
        // end give 10, then (10 + 20) / 2 = 15.
        target = inRange + (target - inRange) * 0.5f;
        target.x = std::clamp(target.x, getMinPosition().x - slack.x, slack.x);
        target.y = std::clamp(target.y, getMinPosition().y - slack.y, slack.y);
    } else {
        target = clampToRange(target);
    }
    moveInnerTo(target);
}

Vec2 ScrollView::recentVelocity() const {
    const int64_t now = TimeOfDay::getMicroseconds();
    Vec2 distance;
    int64_t elapsed = 0;
    // The order of the slots does not matter, as distances and times are only summed. Three moves
    // of 10 units, 16 ms apart, give 30 / 0.048 = 625 units per second.
    for (int i = 0; i < std::min(_moveCount, kMoveHistory); ++i) {
        const Move& move = _moves[i];
        // Leaves out old moves, so a finger that rests before lifting has no speed and starts no
        // glide.
        if (now - move.micros <= kMoveHistoryMicros) {
            distance += move.delta;
            elapsed += move.elapsed;
        }
    }
    return elapsed > 0 ? distance / (static_cast<float>(elapsed) / 1e6f) : Vec2::ZERO;
}

void ScrollView::handleRelease() {
    const Vec2 position = _inner->getPosition();
    const Vec2 inRange = clampToRange(position);
    // Checked before inertia and without regard to _dragging: a press can stop a bounce halfway,
    // and its release must start it again.
    if (inRange != position) {
        startAutoScroll(inRange, kBounceBackSeconds, true);
    } else if (_inertiaEnabled && _dragging && recentVelocity().length() >= kInertiaMinSpeed) {
        // The glide covers a quarter of the speed: 400 units per second gives 100 units in half a
        // second, cut short at the ends of the range.
        startAutoScroll(position + recentVelocity() * (kInertiaSeconds / 2), kInertiaSeconds, true);
    }
    // When a glide has started, AUTOSCROLL_ENDED from update marks the end instead. A press that
    // moved nothing reports neither.
    if (_dragging && !_autoScrolling) {
        report(EventType::SCROLLING_ENDED);
    }
}

void ScrollView::update(float dt) {
    if (!_autoScrolling) {
        return;
    }
    _autoElapsed += dt;
    const float t = std::min(1.0f, _autoElapsed / _autoDuration);
    // Cubic slowing: halfway through the time, 1 - 0.5^3 = 0.875 of the way is done.
    const float eased = _autoAttenuated ? 1.0f - std::pow(1.0f - t, 3.0f) : t;
    moveInnerTo(_autoStart + (_autoTarget - _autoStart) * eased);
    if (t >= 1.0f) {
        // Cleared before the event and the hook, so either may start a new glide without losing
        // it.
        _autoScrolling = false;
        retain();
        report(EventType::AUTOSCROLL_ENDED);
        onAutoScrollEnded();
        release();
    }
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // Glides advance only through update, so they need this to move while the view is in a running
    // scene.
    scheduleUpdate();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    Layout::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!_clippingEnabled || !isVisible()) {
        Layout::visit(renderer, parentTransform);
        return;
    }
    // Items wholly outside the view are left out of this frame's drawing only.
    const Rect view(Vec2::ZERO, getContentSize());
    std::vector<Node*>& hidden = _culled;
    hidden.clear();
    for (Node* child : _inner->getChildren()) {
        Rect box = child->getBoundingBox();
        // The bounding box is in the container's space; adding the container's position brings it
        // into the view's, where the window starts at zero.
        box.origin += _inner->getPosition();
        // Only children that were visible are recorded, so the loop at the end does not show one
        // that its owner had hidden.
        if (child->isVisible() && !view.intersectsRect(box)) {
            child->setVisible(false);
            hidden.push_back(child);
        }
    }
    // A rotated view clips to its bounds on screen.
    const AffineTransform toPixels = parentTransform * getNodeToParentTransform();
    renderer.pushClipRect(toPixels.apply(view));
    Layout::visit(renderer, parentTransform);
    renderer.popClipRect();
    for (Node* child : hidden) {
        child->setVisible(true);
    }
}

}  // namespace vh::ui
