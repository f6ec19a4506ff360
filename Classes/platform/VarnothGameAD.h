#pragma once

#include <string>

#include "vh/base/Ref.h"

// The game's door to the host app's interstitial ads, level analytics and in-app purchases.
// It holds no state: every operation is one call of a static method of the host activity, looked up
// first through the engine's host-call registry and skipped silently when the host lacks it.
// Purchased currency never comes back through here; it arrives later via the native entry points.
class VarnothGameAD : public vh::Ref {
  public:
    // Destroys an existing instance and makes a fresh one; returns it (called once at start-up).
    static VarnothGameAD* createInstance();
    // Returns the instance, making one when there is none.
    static VarnothGameAD* getInstance();
    // Destroys the instance (application end); harmless when there is none.
    static void deleteInstance();

    // Asks the host for a full-screen ad; nothing comes back.
    void showInterstitial();
    // Reports a level start; levelId is the level number in decimal.
    void UMGameAgent_StartLevel(const std::string& levelId);
    // Reports a won level; levelId is the level number in decimal.
    void UMGameAgent_FinishLevel(const std::string& levelId);
    // Reports a lost level; levelId is the level number in decimal.
    void UMGameAgent_FailLevel(const std::string& levelId);
    // Asks the host to send pending analytics.
    void UMGameAgent_flushData();
    // Starts an in-app purchase; currencyFlag 0 = gold, 1 = magic stones. Grants nothing by itself.
    void buyItem(const std::string& productId, float price, int amount, int currencyFlag);

  private:
    VarnothGameAD() = default;

    static VarnothGameAD* mCurrInstance;  // owning
};
