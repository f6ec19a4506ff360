#pragma once

#include "battle/BattlePhase.h"
#include "data/SpellKind.h"

// What battle objects may ask of the battle they are in: the selection window starts it, the wall
// shakes the screen and ends it, the waves report the final wave, strikes shake the screen. The HUD and
// the selection window talk to each other only through it: a tapped card reaches the HUD's slots, and a
// slot's change reaches the card's mark. The battle scene implements it; objects hold it as a plain link
// handed over at creation, so none of them includes the scene or each other, and tests hand them a small
// fake.
class BattleEvents {
  public:
    virtual ~BattleEvents() = default;

    // The player pressed start: the battle's clock starts from 0 and runs.
    virtual void gamestart() = 0;
    // Shakes the battlefield for `frames` frames by up to `amplitude` design units.
    virtual void setShakeDuration(int frames, int amplitude) = 0;
    // The wall has broken: the battle is lost.
    virtual bool isGameOver() const = 0;
    virtual void setGameOver() = 0;
    // The waves have sent their final (boss) wave: the battle is won once the field is clear.
    virtual bool isFinalWaveOut() const = 0;
    virtual void setFinalWaveOut() = 0;
    // Where the battle stands (see BattlePhase).
    virtual BattlePhase getPhase() const = 0;

    // The player tapped the selection window's card of spell `kind`: the HUD equips it, or takes it out
    // of the slot that holds it.
    virtual void spellCardTapped(SpellKind kind) = 0;
    // A HUD slot took (`equipped`) or gave up spell `kind`: the selection window marks or unmarks its card.
    virtual void spellEquipped(SpellKind kind, bool equipped) = 0;
};
