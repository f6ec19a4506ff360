#pragma once

#include "HostCard.h"

// What the browser build shows for a purchase request: the web build has no store, so nothing is bought
// and nothing charged. A dimmed screen with one panel saying so in the game's language; a tap anywhere
// or the back key closes it.
class NoStoreCard : public HostCard {
  public:
    // A card ready to show; auto-released, null when it cannot be made.
    static NoStoreCard* create();

  protected:
    void onTap(const vh::Vec2& location) override;
    void onBack() override;

  private:
    NoStoreCard() = default;
    bool init() override;
};
