#pragma once

#include "vh/base/Ref.h"
#include "vh/base/Types.h"

// A reference-counted point (design units), for lists that hold positions as engine objects.
class APoint : public vh::Ref {
  public:
    // A point at (x, y); auto-released.
    static APoint* create(float x, float y);
    // Sets both coordinates; always true.
    bool init(float x, float y);

    float getX() const;
    void setX(float x);
    float getY() const;
    void setY(float y);
    // Both coordinates as a vector.
    vh::Vec2 getXY() const;

  private:
    APoint() = default;

    float x = 0;
    float y = 0;
};
