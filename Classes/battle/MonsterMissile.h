#pragma once

// The one stone a monster can have in the air (stone bird, boss, stone machine). It flies left from
// the thrower towards the wall, straight or in an arc, strikes the wall's face at x = IMPACT_X and
// shows its blast frames there; then it is gone. Positions are design units in the monster group's
// space; x = 0 means that no missile is out. Plain value owned by its monster.
class MonsterMissile {
  public:
    static constexpr float IMPACT_X = 100;  // design units: the wall's face
    static constexpr int FRAME_MS = 80;

    // How a kind throws: the start point as fractions of the body image's size from its corner, the
    // velocity in design units per ms (vx leftwards, vy downwards for straight paths, upwards at the
    // start of an arc), and whether the stone falls in an arc.
    struct Launch {
        float startFractionW;
        float startFractionH;
        float vx;
        float vy;
        bool arc;
    };

    // No missile out; the kind's missile frames are `flyFrameNum` flight frames, then `blastFrameNum`
    // impact frames.
    void reset(int flyFrameNum, int blastFrameNum);
    // Throws a new stone from the body image at (bodyX, bodyY) of size (w, h), replacing any stone
    // still out.
    void launch(const Launch& how, float bodyX, float bodyY, float w, float h);
    // One frame of `span` ms; true on the frame the stone strikes the wall.
    bool update(int span);

    // A stone is in flight or bursting on the wall.
    bool isOut() const { return x >= IMPACT_X; }
    // The frame shown is a flight frame (else an impact frame).
    bool isInFlight() const { return frameIndex < flyFrameNum; }
    float getX() const { return x; }
    float getY() const { return y; }
    // Index into the kind's missile frames.
    int getFrameIndex() const { return frameIndex; }
    // Direction of flight, radians: atan(vy / vx).
    float getAngle() const { return angle; }

  private:
    void fly(int span);
    void burst(int span);

    float x = 0;  // design units; 0 = no missile out
    float y = 0;
    float vx = 0;  // design units per ms
    float vy = 0;
    float angle = 0;
    bool arc = false;
    int time = 0;  // ms in flight, then ms since the impact
    int frameIndex = 0;
    int flyFrameNum = 0;
    int blastFrameNum = 0;
};
