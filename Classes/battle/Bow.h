#pragma once

#include <array>

#include "vh/scene/Node.h"

class ArrowGroup;
namespace vh {
class MoveTo;
class Sequence;
class Sprite;
}  // namespace vh

// The player's archer on the wall. Each running frame the battle scene asks it to shoot at the held
// touch point; it turns towards the point on the game clock (a third of the gap per 16 ms frame) and,
// once within AIM_TOLERANCE degrees and reloaded, looses a volley of one to five arrows through the
// arrow pool. Angles are degrees, 0 to the right, positive clockwise (downwards on screen). The archer's
// picture is chosen from the angle; the nocked arrow shows while the bow is loaded.
class Bow : public vh::Node {
  public:
    static constexpr float AIM_TOLERANCE = 5;     // degrees
    static constexpr int TURN_PERIOD_MS = 50;     // a frame this long would close the whole gap
    static constexpr int MAX_TURN_SPAN_MS = 49;   // longer (capped) frames do not turn
    static constexpr float MAX_FRAME_ANGLE = 89;  // degrees; the steepest archer pictures

    // A bow shooting through `arrows` (plain link, must outlive the bow); null when its pictures are missing.
    static Bow* create(ArrowGroup* arrows);
    ~Bow() override;
    // Places the bow at (60, 384 x VisRect::mScaleY) and builds the archer and the nocked arrow.
    bool init(ArrowGroup* arrows);
    // Battle start: reload time from the shooting-speed research, aim 0, loaded.
    void reset();
    // Requests a shot at the touch point (x, y) in design units; only the slope counts, so the aim
    // lies within -90..90 degrees. A touch exactly on the bow keeps the current aim.
    void shotArrow(float x, float y);
    // Every running frame: turns, reloads and looses the requested volley.
    void update(float dt) override;
    // Shows the nocked arrow while loaded and the archer picture for the current angle.
    void drawControl();
    // The recoil of a shot: the archer steps back against the aim and returns in 0.1 s.
    void playerGrilBackAction();

    float getX() const { return posX; }
    float getY() const { return posY; }
    float getAngle() const { return angle; }
    // ms between shots.
    int getReloadTime() const { return reloadTime; }
    // True while the nocked arrow shows (the bow is loaded).
    bool isArrowNocked() const;
    // The archer picture the last drawControl chose (a PlayerData frame index).
    int getFrameIndex() const { return frameIndex; }
    // The PlayerData frame index for an aim of `degrees`; always within the 67 frames.
    static int frameIndexFor(float degrees);
    // The angles of one volley of `count` arrows (limited to 1..5) around `degrees`, in launch order;
    // returns how many it wrote to `out`.
    static int volleyAngles(float degrees, int count, std::array<float, 5>& out);

  private:
    Bow() = default;
    void loose();

    ArrowGroup* arrowGroup = nullptr;  // plain link
    float posX = 0;                    // design units
    float posY = 0;
    float angle = 0;        // degrees, clockwise
    float targetAngle = 0;  // degrees, clockwise
    bool wantShot = false;
    int reloadTime = 0;  // ms
    float cooldown = 0;  // ms until the next shot may leave; <= 0 is ready
    int frameIndex = 0;
    vh::Sprite* archerSprite = nullptr;  // plain link; a child of this node
    vh::Sprite* nockedArrow = nullptr;   // plain link; a child of this node
    // The recoil, made once and run again at every shot: back against the aim, then home (retained).
    vh::MoveTo* recoilBack = nullptr;  // plain links into the sequence
    vh::MoveTo* recoilHome = nullptr;
    vh::Sequence* recoil = nullptr;
};
