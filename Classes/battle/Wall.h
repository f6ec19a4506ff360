#pragma once

#include "vh/scene/Layer.h"

class BattleEvents;
namespace vh {
class Sprite;
}

// The defended wall at the left edge of the battlefield, with the battle background behind it. It holds
// the wall's life, which monsters reduce, and the player's mana, which kills raise and spells spend.
// Hits are collected and applied in the next update, which also shakes the screen, plays the hit sound,
// shows the damage overlays and ends the battle in defeat when life reaches zero. The HUD reads the
// shown values, which close 10 % of the gap plus one point per frame.
class Wall : public vh::Layer {
  public:
    // A wall of the battle behind `events` (plain link, must outlive the wall); null when its images
    // are missing.
    static Wall* create(BattleEvents* events);
    // Builds the background and wall images for the battle's level, then reset.
    bool init(BattleEvents* events);
    // Battle start: full life and full mana from the research values, no pending damage.
    void reset();
    // A monster's hit of `damage`, heavy for missiles and boss charges; applied in the next update.
    void beHit(int damage, bool heavy);
    // Kill mana; there is no upper limit.
    void addManaPoint(int amount);
    // Spends `amount` mana; false (and nothing spent) when there is not enough.
    bool costMana(int amount);
    // Every running frame: applies the collected hits, moves the shown values, shows the overlays.
    void update(float dt) override;

    int getFullLife() const { return fullLife; }
    int getFullMana() const { return fullMana; }
    // Shown life and mana (what the HUD displays).
    int getHpPoint() const { return shownLife; }
    int getManaPoint() const { return shownMana; }
    // Shown values in percent of the full values.
    int getHpDrawPercent() const;
    int getManaDrawPercent() const;
    bool isFullMana() const { return mana == fullMana; }
    // Current life and mana.
    int getLife() const { return life; }
    int getMana() const { return mana; }
    bool isDamageShown() const;
    bool isHeavyDamageShown() const;

    // The images of a battle level: background, wall, damage overlay, heavy-damage overlay.
    struct Images {
        const char* background;
        const char* wall;
        const char* damage;
        const char* heavyDamage;
    };
    static const Images& imagesForLevel(int level);

  private:
    Wall() = default;
    void applyHits();
    void breakWall();
    void updateShownValues();
    void updateOverlays();

    BattleEvents* battle = nullptr;  // plain link
    int fullLife = 0;
    int life = 0;
    int shownLife = 0;
    int pendingDamage = 0;
    bool wasHit = false;
    bool heavyHit = false;
    int fullMana = 0;
    int mana = 0;
    int shownMana = 0;
    vh::Sprite* background = nullptr;  // plain links; children of this layer
    vh::Sprite* wallImage = nullptr;
    vh::Sprite* damageImage = nullptr;
    vh::Sprite* heavyDamageImage = nullptr;
};
