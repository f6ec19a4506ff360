#pragma once

#include <cstddef>
#include <vector>

namespace vh {

class Ref;

// The pool of objects waiting for one deferred release. The director drains it after every frame, so an
// object made by `create()` lives at least until the end of the frame it was made in.
class AutoreleasePool {
  public:
    // The one pool of the main thread (created on first use).
    static AutoreleasePool* getInstance();

    // Takes over one reference of `object`; it is released once at the next `clear()`.
    void addObject(Ref* object);
    // Releases every pooled object once. Objects autoreleased while clearing wait for the next clear.
    void clear();
    // True when `object` waits in the pool (for tests and assertions).
    bool contains(const Ref* object) const;
    // Number of pending releases.
    size_t size() const { return _objects.size(); }

    // Objects still pooled when the program ends are released then, so nothing outlives the process
    // unreleased (a run that never reached the end of a frame, a test without a frame loop).
    ~AutoreleasePool();

  private:
    std::vector<Ref*> _objects;  // owning: one reference each
};

}  // namespace vh
