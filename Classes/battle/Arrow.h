#pragma once

#include "battle/Monster.h"
#include "vh/scene/Node.h"

namespace vh {
class Sprite;
}

// One arrow in flight. It leaves the bow at (60, 384 x VisRect::mScaleY), flies straight at
// SPEED design units per second along its angle (degrees, 0 to the right, positive clockwise) and is
// gone once it leaves the top, the bottom or the right edge of the playing area. Moved by its
// ArrowGroup on the game clock; pooled and reused through reset.
class Arrow : public vh::Node {
  public:
    // The game's status codes.
    enum class Status : int { FLYING = 10, GONE = 11 };

    static constexpr int SPEED = 1500;  // design units per second
    static constexpr int HIT_TYPE = Monster::HIT_ARROW;

    // A flying arrow of `kind` (0..5) carrying `power`; null when its image is missing.
    static Arrow* create(float angle, int power, int kind);
    // Builds the kind's image, then reset; false when the image is missing.
    bool init(float angle, int power, int kind);
    // Back at the bow, flying at `angle` with `power`; the image keeps the kind it was built with.
    void reset(float angle, int power, int kind);

    // Moves the arrow by the game clock's span and marks it gone outside the playing area.
    void update(float dt) override;

    float getX() const { return x; }
    float getY() const { return y; }
    float getAngle() const { return angle; }
    int getPower() const { return power; }
    int getStatus() const { return static_cast<int>(status); }
    int getType() const { return type; }
    // The arrow kind 0..5.
    int getArrowId() const { return arrowKind; }
    void setStatusGone() { status = Status::GONE; }
    // Hit point near the head: the position plus 0.45 image widths along the flight direction. Worked
    // out when the arrow moves, so the collision pass reads it for every monster without recomputing.
    const vh::Vec2& getHitPoint() const { return hitPoint; }
    float getRecPointX() const { return hitPoint.x; }
    float getRecPointY() const { return hitPoint.y; }

  private:
    Arrow() = default;
    // Places the hit point for the position and the flight direction `d` (unit vector).
    void placeHitPoint(const vh::Vec2& d);

    float x = 0;      // design units
    float y = 0;      // design units
    float angle = 0;  // degrees, clockwise
    int speed = SPEED;
    Status status = Status::FLYING;
    int power = 0;
    int type = HIT_TYPE;
    int arrowKind = 0;
    float spriteWidth = 0;  // design units, width of the image
    float boundWidth = 0;   // design units, playing area
    float boundHeight = 0;
    vh::Vec2 hitPoint;            // design units
    vh::Sprite* image = nullptr;  // plain link; a child of this node
};
