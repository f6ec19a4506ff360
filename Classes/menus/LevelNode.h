#pragma once

#include "vh/base/Types.h"
#include "vh/scene/Node.h"

// One level tile of a level popup: its number, and by the level's state against Param::stage the stars
// of its latest battle (beaten), the newest-level marker (newest), and the wave-count caption (beaten or
// newest; "DaBoShouRen" on boss levels, every tenth). Numbers above 99 are drawn 0.2 smaller. The hit
// area is the background's unscaled size around the tile's screen position.
class LevelNode : public vh::Node {
  public:
    // The three states of a level against Param::stage.
    enum class State { BEATEN, NEWEST, LOCKED };

    // Auto-released tile of level `level` (1-based); null when init fails.
    static LevelNode* create(int level);
    bool init(int level);

    // True when `point` (screen coordinates, design units) lies in the tile.
    bool press(const vh::Vec2& point) const;
    // The tile's screen position, then x and y strictly inside the background's unscaled size around it.
    bool countain(float x, float y) const;

    int getLevel() const { return level; }
    State getState() const { return state; }
    // Filled stars shown (0 for levels that are not beaten).
    int getStarCount() const { return stars; }
    // Scale of the level number.
    float getNumberScale() const { return numberScale; }

    // The state of level `level` when Param::stage is `stage`.
    static State stateOf(int level, int stage);

  private:
    LevelNode() = default;

    int level = 0;
    State state = State::LOCKED;
    int stars = 0;
    float numberScale = 1;
    float backgroundWidth = 0;   // unscaled, design units
    float backgroundHeight = 0;  // unscaled, design units
};
