#pragma once

#include "HostCard.h"

// The desktop's stand-in for an interstitial ad: an opaque full-screen card with a house advert for the
// game. A click anywhere or the back key dismisses it.
class InterstitialCard : public HostCard {
  public:
    // A card ready to show; auto-released, null when it cannot be made.
    static InterstitialCard* create();

  protected:
    void onTap(const vh::Vec2& location) override;
    void onBack() override;

  private:
    InterstitialCard() = default;
    bool init() override;
};
