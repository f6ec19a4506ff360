#pragma once

#include "vh/base/Ref.h"
#include "vh/base/Types.h"
#include "vh/input/TouchPhase.h"

namespace vh {

// One finger (on the desktop: the mouse). Locations are design units.
class Touch : public Ref {
  public:
    // A touch with id `id`; auto-released.
    static Touch* create(int id);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    // Location before the latest move (the start location for a new touch).
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }

    // Starts the touch at `location`.
    void begin(const Vec2& location);
    // Moves it to `location`, keeping the previous one.
    void moveTo(const Vec2& location);

  private:
    explicit Touch(int id) : _id(id) {}

    int _id;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

}  // namespace vh
