#pragma once

#include <functional>
#include <vector>

#include "vh/input/EventListener.h"

namespace vh {

class Event;
class Touch;

// Touch listener, one touch at a time. `onTouchBegan` returning true claims the touch: only claiming
// listeners get its moves, end and cancel. A claiming listener that swallows keeps the touch from every
// listener after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    // An enabled, non-swallowing listener with no callbacks; auto-released.
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // True while this listener holds the touch with `touchId`.
    bool hasClaimed(int touchId) const;
    // True while this listener holds a touch other than `touchId` (another finger down that it claimed).
    bool hasClaimedOther(int touchId) const;

  private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    void claim(int touchId);
    void unclaim(int touchId);

    bool _swallow = false;
    std::vector<int> _claimed;  // ids of the touches this listener holds
};

}  // namespace vh
