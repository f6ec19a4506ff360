#pragma once

#include "vh/base/Types.h"
#include "vh/input/TouchPhase.h"

namespace vh {
class Node;
}

// What the built-in players read off a screen, in design units, and the finger they touch it with.
namespace ScreenPoint {

// True when `node` and all its parents are visible.
bool shown(const vh::Node* node);
// The middle of `node`'s content on screen.
vh::Vec2 centreOf(const vh::Node* node);
// True when `point` lies strictly inside the rectangle of `size` from `origin`.
bool inside(const vh::Vec2& point, const vh::Vec2& origin, const vh::Size& size);
// True when `node` is shown and its middle is on the screen; the middle in `point`.
bool onScreen(const vh::Node* node, vh::Vec2& point);
// Queues a finger event for the engine's event dispatcher, taken at the next frame's input phase.
void sendTouch(vh::TouchPhase phase, const vh::Vec2& point);

}  // namespace ScreenPoint
