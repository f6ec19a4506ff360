/*
 * Makes touch listeners and tracks the touches each one holds as a short vector of ids, which
 * claim and unclaim edit and the two queries search.
 */
#include "vh/input/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace vh {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(_claimed.begin(), _claimed.end(), touchId) != _claimed.end();
}

bool EventListenerTouchOneByOne::hasClaimedOther(int touchId) const {
    return std::any_of(_claimed.begin(), _claimed.end(), [touchId](int id) { return id != touchId; });
}

void EventListenerTouchOneByOne::claim(int touchId) {
    // Keeps each id in the list once, however often it is claimed.
    if (!hasClaimed(touchId)) {
        _claimed.push_back(touchId);
    }
}

void EventListenerTouchOneByOne::unclaim(int touchId) {
    // An id that is not held leaves the list unchanged.
    _claimed.erase(std::remove(_claimed.begin(), _claimed.end(), touchId), _claimed.end());
}

}  // namespace vh
