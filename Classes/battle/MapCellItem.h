#pragma once

#include <vector>

#include "data/SpellKind.h"
#include "vh/scene/Node.h"

class BattleField;
namespace vh {
class Sprite;
class SpriteFrame;
}  // namespace vh

// One square cell of the battlefield grid in front of the wall, 100 x 100 design units drawn at the
// grid's scale. A cell holds at most one cell spell (SpellKind, 0 = empty):
//   brambles, stone wall   obstacles: section 1 grows and stands while monsters stop at it and wear its
//                          life down; at 0 life section 4 plays the growth backwards, then the cell empties.
//   exploding and lava     mines: section 1 grows (monsters pass through), section 2 waits in a loop until
//   mushroom               a monster walks into it, section 3 is the blast that hurts and burns every
//                          monster in its radius once; then the cell empties.
//   lava                   section 1 spreads, section 2 flows for the rest of the battle: a monster standing
//                          in the cell takes a plain hit every 1000 ms and walks slower while it stands
//                          there.
//   swamp                  section 1, looped for the rest of the battle: the same hit every 1000 ms, no
//   slowing.
// A lava covers two cells and a swamp four; every covered cell runs the effect for itself and only the main
// cell draws the spell. The frames and numbers of a spell come from its MagicData record at the kind's
// upgrade level when it is placed.
//
// The node's position is its lower-left corner in the grid's space; its children (three highlight
// backgrounds, the ground and content sprites) sit at anchor (0, 0) in the cell's own 100 x 100 units.
// Times are ms of game time; update ignores its dt. Owned by MapCellGroup, which places spells into it.
class MapCellItem : public vh::Node {
  public:
    // What the content is doing; the meaning of each section depends on the kind (see above).
    enum class Section : int {
        EMPTY = 0,
        GROWING = 1,     // swamp: its only section
        WAITING = 2,     // mushrooms: the waiting loop; lava: flowing
        BLAST = 3,       // mushrooms
        COLLAPSING = 4,  // brambles, stone wall
    };

    static constexpr float CELL_SIZE = 100;  // design units, before the grid's scale
    static constexpr float OBSTACLE_WIDTH =
        66;  // design units: brambles and a stone wall cover the left part
    static constexpr int HIT_FLASH_MS = 200;
    static constexpr int TICK_MS = 1000;         // between two hits of lava or swamp
    static constexpr int FRAME_MS = 80;          // per frame of growing, waiting, blast and collapse
    static constexpr int GROUND_FRAME_MS = 160;  // per frame of flowing lava and the swamp

    // A cell at `row` (0..4, bottom up) and `col` (0..7, away from the wall). The grid passes NONE (an
    // empty cell); a cell spell kind is placed as its main cell. Auto-released; null on failure.
    static MapCellItem* create(SpellKind kind, int row, int col);
    // Makes the three highlight backgrounds (hidden); always true.
    bool init(SpellKind kind, int row, int col);

    // The field whose monsters lava, swamp and blasts hurt (plain link that must outlive the cell).
    void setField(BattleField* battleField) { field = battleField; }
    int getRowNums() const { return rowNums; }
    int getColNums() const { return colNums; }

    // The spell kind in the cell; NONE when empty.
    virtual SpellKind getType() const { return kind; }
    // Life left of an obstacle (brambles, stone wall); 0 for the other kinds.
    virtual int getHp() const { return hp; }
    int getSection() const { return static_cast<int>(section); }
    // This cell draws the spell (false on the other cells of a lava or swamp).
    bool isMainCell() const { return mainCell; }

    // Whether (x, y) (grid space) lies in the cell: left and bottom edges in, right and top out; an
    // obstacle covers only the left OBSTACLE_WIDTH of the cell.
    bool contains(float x, float y) const;

    // Highlights while a cell spell is dragged: `ok` shows only the green background, else only the red.
    void setCellBackgroud(bool ok);
    // Only the neutral grey background.
    void setCellBackgroudGrey();
    void hideCellBackgroud();

    // Puts a spell of `kind` into the cell (emptying it first if it holds one), `mainCell` when this
    // cell draws it. Anything but a cell spell is refused with a log line and leaves the cell as it was.
    void setMagicInit(SpellKind kind, bool mainCell);
    // Starts the current section's animation from its first frame; the caller sets the section.
    void nextSection();

    // A monster's blow of `damage` on an obstacle: collected, taken off its life at the next update,
    // and the content flashes. `heavy` is unused by cells.
    virtual void beHit(int damage, bool heavy);
    // A monster walked into a mushroom: a waiting mushroom blasts; a growing one lets it pass.
    virtual void beCollisionBlast();
    // The blast: every monster on the field whose centre is closer than `r` to (x, y) (grid space)
    // takes the spell's damage as a spell hit and its burn; then the blast sound plays.
    void cellBlastEffect(float x, float y, float r);
    // The ground effect of lava and swamp for this cell: the hit on monsters standing in it when the
    // tick is due, and lava's slowing of those in it and its release of those that left.
    void riverJudge();
    // Empties the cell: the content's sprites go, and it can take a new spell at once.
    void removeContent();

    // Every running frame (MapCellGroup::update): drawing, animation, blows, ground ticks.
    void update(float dt) override;
    // Pushes the content's state into its sprites; runs at the start of update.
    void drawControl();

    // Spell numbers as placed (screen units for the radius, ms for the duration).
    int getDamage() const { return damage; }
    int getRadius() const { return radius; }
    int getDuration() const { return duration; }
    float getSlowFactor() const { return slowFactor; }
    int getFrameIndex() const { return frameIndex; }
    // Damage collected since the cell last took it off its life.
    int getHitTotal() const { return hitTotal; }
    // Children, for drawing checks; the content sprites are null while the cell is empty.
    vh::Sprite* getGreyBack() const { return greyBack; }
    vh::Sprite* getGreenBack() const { return greenBack; }
    vh::Sprite* getRedBack() const { return redBack; }
    vh::Sprite* getGroundSprite() const { return groundSprite; }
    vh::Sprite* getSprite1() const { return sprite1; }
    vh::Sprite* getSprite2() const { return sprite2; }
    vh::Sprite* getSprite3() const { return sprite3; }

  protected:
    MapCellItem() = default;

  private:
    bool is(SpellKind which) const { return kind == which; }
    bool isObstacle() const { return is(SpellKind::BRAMBLES) || is(SpellKind::STONE_WALL); }
    bool isMushroom() const { return is(SpellKind::EXPLODING_MUSHROOM) || is(SpellKind::LAVA_MUSHROOM); }
    // Lava in its flowing section, or a swamp: the ground hurts.
    bool groundIsActive() const;

    void createContentSprites();
    // A hidden content sprite showing the first of `list` at `position` with `anchor`; null for an
    // empty list.
    vh::Sprite* addContentSprite(const std::vector<vh::SpriteFrame*>& list, const vh::Vec2& position,
                                 const vh::Vec2& anchor);
    // frameIndex = elapsed / `frameMs`; true once it has passed the last of `frameCount` frames.
    bool stepFrames(int frameMs, int frameCount);
    void restartLoop();
    void animate();
    void animateObstacle();
    void animateMushroom();
    void animateLava();
    void takeBlows(int span);
    void tickGround(int span);
    // The content's red flash after a blow, fading back to white over the flash.
    vh::Color3B hitTint() const;
    // Shows or hides one section's sprite; shown, it gets frameIndex of `list` and, `tinted`, the hit tint.
    void drawSection(vh::Sprite* sprite, const std::vector<vh::SpriteFrame*>& list, bool shown,
                     bool tinted) const;

    int hp = 0;
    int damage = 0;    // per blast or per ground tick
    int radius = 0;    // blast radius, screen units
    int duration = 0;  // ms of a blast's burn
    int delay = 0;     // 0 when placed, negative once the content animates
    Section section = Section::EMPTY;
    bool mainCell = false;
    std::vector<vh::SpriteFrame*> frames1;  // plain links to the design data's frames
    vh::Sprite* sprite1 = nullptr;          // children of this node (plain links), null while empty
    int frameNum1 = 0;
    std::vector<vh::SpriteFrame*> frames2;
    vh::Sprite* sprite2 = nullptr;  // null when the kind has no second section
    int frameNum2 = 0;
    std::vector<vh::SpriteFrame*> frames3;
    vh::Sprite* sprite3 = nullptr;  // null when the kind has no blast
    int frameNum3 = 0;
    int frameIndex = 0;
    int elapsed = 0;  // ms in the current section
    SpellKind kind = SpellKind::NONE;
    vh::Sprite* greyBack = nullptr;  // children of this node (plain links), made once by init
    vh::Sprite* greenBack = nullptr;
    vh::Sprite* redBack = nullptr;
    vh::Sprite* groundSprite = nullptr;  // child; shown under brambles only
    bool hitFlag = false;                // the content has been hit since it was placed
    int hitTotal = 0;                    // damage received since the last update
    int hitTimer = 0;                    // ms left of the hit flash
    int hitFlashTime = HIT_FLASH_MS;
    int rowNums = 0;
    int colNums = 0;
    BattleField* field = nullptr;  // plain link
    int tickTimer = 0;             // ms to the next ground tick
    int tickInterval = 0;          // ms; lava and swamp only
    float slowFactor = 1;          // of a monster's speed while it stands in lava
    bool blastDone = false;        // this blast has hurt the monsters in range
};
