#pragma once

#include <deque>

#include "vh/base/Types.h"
#include "vh/input/TouchPhase.h"

// The built-in players' finger: gestures queued as touch events, sent one a frame through the engine's
// event dispatcher, then a number of still frames so the screen shows their effect before the player
// looks again. Points are screen points, design units.
class Finger {
  public:
    // Down one frame, up the next (buttons act on the release); then `settleFrames` still frames.
    void tap(const vh::Vec2& point, int settleFrames);
    // Down at `from`, `travel` to the side in `moves` even steps, `restFrames` frames held still (so a
    // list does not glide on), up; then `settleFrames` still frames.
    void dragAcross(const vh::Vec2& from, float travel, int moves, int restFrames, int settleFrames);
    // One frame of the gesture under way: sends its next event or counts a still frame. False when
    // there was nothing to do, so the player may look at the screen and choose.
    bool step();
    // No event or still frame is left.
    bool isIdle() const { return events.empty() && settleFrames == 0; }

  private:
    struct Event {
        vh::TouchPhase phase;
        vh::Vec2 point;
    };

    std::deque<Event> events;
    int settleFrames = 0;
};
