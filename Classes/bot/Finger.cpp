/*
 * Queues whole gestures as touch events and plays them back one per step() call, then counts down
 * the still frames, which start only once the queue is empty.
 */
#include "bot/Finger.h"

#include "bot/ScreenPoint.h"

void Finger::tap(const vh::Vec2& point, int settle) {
    events.push_back({vh::TouchPhase::BEGAN, point});
    events.push_back({vh::TouchPhase::ENDED, point});
    settleFrames = settle;
}

void Finger::dragAcross(const vh::Vec2& from, float travel, int moves, int restFrames, int settle) {
    events.push_back({vh::TouchPhase::BEGAN, from});
    for (int i = 1; i <= moves; ++i) {
        // Computed from the start each time, so rounding does not add up: from x 100 with travel
        // -80 and 8 moves, x goes 90, 80 and so on to 20.
        events.push_back({vh::TouchPhase::MOVED, vh::Vec2(from.x + travel * i / moves, from.y)});
    }
    const vh::Vec2 to(from.x + travel, from.y);
    for (int i = 0; i < restFrames; ++i) {
        events.push_back({vh::TouchPhase::MOVED, to});
    }
    events.push_back({vh::TouchPhase::ENDED, to});
    settleFrames = settle;
}

bool Finger::step() {
    if (!events.empty()) {
        ScreenPoint::sendTouch(events.front().phase, events.front().point);
        events.pop_front();
        return true;
    }
    if (settleFrames > 0) {
        --settleFrames;
        return true;
    }
    return false;
}
