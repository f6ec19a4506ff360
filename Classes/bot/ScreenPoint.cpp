/*
 * Tells whether a node shows on screen and where, and passes touches on to the engine. onScreen
 * combines the other checks: it takes the node's centre, then asks shown and inside.
 */
#include "bot/ScreenPoint.h"

#include "vh/input/EventDispatcher.h"
#include "vh/scene/Director.h"
#include "vh/scene/Node.h"

namespace ScreenPoint {

bool shown(const vh::Node* node) {
    for (const vh::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

vh::Vec2 centreOf(const vh::Node* node) {
    const vh::Size size = node->getContentSize();
    return node->convertToWorldSpace(vh::Vec2(size.width / 2, size.height / 2));
}

bool inside(const vh::Vec2& point, const vh::Vec2& origin, const vh::Size& size) {
    return point.x > origin.x && point.y > origin.y && point.x < origin.x + size.width &&
           point.y < origin.y + size.height;
}

bool onScreen(const vh::Node* node, vh::Vec2& point) {
    // Filled in before the checks, so point changes even when the result is false; node must not
    // be null, as centreOf reads it.
    point = centreOf(node);
    vh::Director* director = vh::Director::getInstance();
    return shown(node) && inside(point, director->getVisibleOrigin(), director->getVisibleSize());
}

void sendTouch(vh::TouchPhase phase, const vh::Vec2& point) {
    vh::Director::getInstance()->getEventDispatcher()->queueTouch(phase, point);
}

}  // namespace ScreenPoint
