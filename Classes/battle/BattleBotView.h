#pragma once

#include "bot/BattleView.h"

class AimMark;
class MapCellGroup;
class MonsterGroup;
class Panel;
class StartPopWindow;
class Wall;

// The battle as its built-in players see it: BattleView read off the battle's own objects. A plain
// value over plain links; the battle scene fills it once its objects exist and keeps it while its players
// live. Any link may be null (a test's small world): the view then shows none of that part, and
// canCast() is false without the HUD, the wall and the grid.
class BattleBotView : public BattleView {
  public:
    // The parts of the battle (plain links; each must outlive the view while set).
    struct Parts {
        const MonsterGroup* monsters = nullptr;
        const Panel* hud = nullptr;
        const Wall* wall = nullptr;
        MapCellGroup* cells = nullptr;  // asked which cell a point meets, which is not a const question
        const StartPopWindow* selection = nullptr;
        const AimMark* aim = nullptr;
    };

    BattleBotView() = default;
    explicit BattleBotView(const Parts& parts) : parts(parts) {}

    int getMonsterCount() const override;
    bool seeMonster(int index, MonsterSight& sight) const override;
    vh::Vec2 getBowPoint() const override;
    float getArrowSpeed() const override;
    bool canCast() const override;
    int getSlotCount() const override;
    SlotSight seeSlot(int slot) const override;
    int getMana() const override;
    bool isManaFull() const override;
    float getMinAimX() const override;
    GridSight seeGrid() const override;
    bool isCellTaken(const vh::Vec2& point) const override;
    bool isSelectionShown() const override;
    bool seeCard(SpellKind kind, CardSight& card) const override;
    bool seeStartButton(vh::Vec2& point) const override;
    vh::Vec2 getAimMark() const override;

  private:
    Parts parts;
};
