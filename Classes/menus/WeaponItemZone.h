#pragma once

#include <array>

#include "vh/scene/Layer.h"

namespace vh::ui {
class ListView;
}
class WeaponItem;

// The arrows tab of the research hub: the six arrow panels side by side in a horizontal list with
// bounce, as wide as the whole panels that fit, so none rests cut at its edge. On entering it scrolls
// (without animation) towards the kind the player is working on: the last kind at level 8 exactly among
// kinds 3..5, then 2, then 1. Its panels update every frame, also while the tab is hidden, so an unlock shows
// on the next frame.
class WeaponItemZone : public vh::Layer {
  public:
    static constexpr int KIND_COUNT = 6;

    // Auto-released; null when init fails.
    static WeaponItemZone* create();
    bool init() override;

    // Calls update of each panel; the research hub calls it every frame, whatever tab is shown.
    void update(float dt) override;
    // The initial scroll (see the class comment).
    void onEnterTransitionDidFinish() override;

    // Panel of arrow `kind` (0..5) and the list (plain links; in the tree).
    WeaponItem* getItem(int kind) const { return items[kind]; }
    vh::ui::ListView* getList() const { return list; }

  private:
    WeaponItemZone() = default;

    vh::ui::ListView* list = nullptr;
    std::array<WeaponItem*, KIND_COUNT> items{};
};
