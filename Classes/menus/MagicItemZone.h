#pragma once

#include <array>

#include "data/SpellTable.h"
#include "vh/scene/Layer.h"

class MagicItem;
class MagicItemDetail;

// The spells tab of the research hub: the ten spell kinds as a 3 x 4 grid of cells (the last two cells
// empty and inert) beside the detail panel of the selected kind. Kind 1 is selected on entry. The hub
// passes it every touch, whatever tab is shown, so a touch on a cell's place selects that spell for when
// the tab is next shown.
class MagicItemZone : public vh::Layer {
  public:
    static constexpr int KIND_COUNT = SPELL_KIND_COUNT;

    // Auto-released; null when init fails.
    static MagicItemZone* create();
    bool init() override;

    // Calls the detail panel's update; the research hub calls it every frame.
    void update(float dt) override;
    // Selects spell `kind` in the detail panel.
    void setTargetId(SpellKind kind);

    // Touch locations in design units (world space). A touch inside a spell cell releases every pressed
    // cell, selects the cell's kind and presses it; elsewhere it changes nothing.
    void touchBegan(const vh::Vec2& location);
    void touchMoved(const vh::Vec2& location);
    void touchEnded(const vh::Vec2& location);

    // Plain links, in the tree: the detail panel, and the cell of `kind` (null for NONE or a kind
    // outside the table).
    MagicItemDetail* getDetail() const { return detail; }
    MagicItem* getCell(SpellKind kind) const;
    SpellKind getTargetId() const { return targetId; }

  private:
    MagicItemZone() = default;

    MagicItemDetail* detail = nullptr;
    std::array<MagicItem*, KIND_COUNT> cells{};  // by kind - 1
    SpellKind targetId = SpellKind::FALLING_STONE;
};
