#pragma once

#include <array>

// The five spell slots of the battle HUD as the save store keeps them ("magicbtn1_type" ..
// "magicbtn5_type" for slots 0..4, a spell kind, 0 = empty). Equipping from the spell-selection window
// goes through toggle(): a kind already in a slot is taken out, otherwise it goes into the first empty
// slot, or into slot 4 (replacing its spell) when all are full. Every change is saved at once.
class SpellSlots {
  public:
    static constexpr int SLOT_COUNT = 5;
    static constexpr int REPLACED_SLOT = 4;  // takes a new spell when every slot is full

    // Reads the five slots from the save store; a stored value that is no spell kind reads as empty.
    void load();
    // Equips or unequips `kind` (1..10; other values are ignored) as the class comment says.
    void toggle(int kind);
    // Puts `kind` (0 = none) into `slot` and saves it.
    void set(int slot, int kind);
    // The kind in `slot`; 0 for an empty or unknown slot.
    int get(int slot) const;
    // The slot holding `kind`, or -1.
    int slotOf(int kind) const;

  private:
    std::array<int, SLOT_COUNT> kinds{};
};
