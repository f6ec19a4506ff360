#include "vh/base/AutoreleasePool.h"

#include <algorithm>

#include "vh/base/Ref.h"

namespace vh {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

AutoreleasePool::~AutoreleasePool() {
    while (!_objects.empty()) {
        clear();
    }
}

void AutoreleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may autorelease more objects (destructors, callbacks); those wait for the next clear.
    std::vector<Ref*> draining;
    draining.swap(_objects);
    for (Ref* object : draining) {
        object->release();
    }
    if (_objects.empty()) {
        draining.clear();
        _objects.swap(draining);  // keep the capacity for the next frame
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace vh
