/*
 * Counts an object's owners and deletes it inside the release that drops the last one, so it must
 * live on the heap.
 */
#include "vh/base/Ref.h"

#include "vh/base/Assert.h"
#include "vh/base/AutoreleasePool.h"

namespace vh {

Ref::~Ref() = default;

void Ref::retain() {
    ++_referenceCount;
}

void Ref::release() {
    VH_ASSERT(_referenceCount > 0, "release of an object without owners");
    if (_referenceCount == 0) {
        return;
    }
    if (--_referenceCount == 0) {
        // No member may be touched after this.
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace vh
