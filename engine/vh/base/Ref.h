#pragma once

namespace vh {

// Intrusive reference count shared by every engine object that lives in the scene graph or in a cache.
// A new object starts with a count of 1 (owned by its creator); `create()` factories hand it to the
// autorelease pool so that, unless someone retains it, it is deleted when the pool drains after the frame.
// Copying is deleted: an object is shared by pointer, never by value.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one owner.
    void retain();
    // Drops one owner; deletes the object when the last owner is gone.
    void release();
    // Schedules one release for the next drain of the autorelease pool; returns this.
    Ref* autorelease();
    // Current number of owners (pool entries included).
    unsigned int getReferenceCount() const { return _referenceCount; }

  protected:
    Ref() = default;

  private:
    unsigned int _referenceCount = 1;
};

// Points the retained member `slot` at `value`: retains the new object, then releases the old one (so a
// value held only by the old one survives). Null on either side is allowed; an unchanged value is kept.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (value == slot) {
        return;
    }
    if (value) {
        value->retain();
    }
    if (slot) {
        slot->release();
    }
    slot = value;
}

}  // namespace vh
