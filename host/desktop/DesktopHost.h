#pragma once

#include <string>

#include "AnalyticsLog.h"
#include "SocialProfile.h"
#include "SocialService.h"

// The desktop stand-in for the phone's host app. It registers every static method the game calls on
// the host activity class in the engine's host-call registry and answers them on the desktop:
//   showInterstitial                         answered as closed at once (a desktop has no ad network):
//                                            one line in analytics.jsonl; with showAds a full-screen
//                                            stand-in card the player dismisses
//   UMGameAgent_StartLevel/FinishLevel/FailLevel/flushData
//                                            one line each in analytics.jsonl in the save folder
//   buyItem                                  a confirm card; a confirmed purchase calls the game's setGold
//                                            (flag 0) or setDiamond (flag 1) with the amount, once, in
//                                            the answering frame (paid and saved before it ends).
//                                            Headless runs answer the card by themselves after
//                                            AUTO_ANSWER_MS of game-loop time
//                                            (confirm, or decline with declinePurchases)
//   getFaceBookID, fbImgPath, fbImgDown      the local social profile and picture cache
// and installs the desktop social service (SocialService) as the engine's social plug-in: sign-in and
// share cards, Graph replies from the same profile, fault switches.
// Cards are drawn above every scene and swallow touches while shown.
// The registered methods point at this host: it removes every host method when it is destroyed.
class DesktopHost {
  public:
    static constexpr const char* HOST_CLASS = "com/volleyhold/game/AppActivity";
    static constexpr long AUTO_ANSWER_MS = 500;  // game-loop ms before a headless run answers a purchase

    struct Options {
        std::string saveDir;  // analytics, social profile and picture cache live here
        bool headless = false;
        bool declinePurchases = false;
        bool saveDirUsable = true;   // false: no analytics file (the save folder cannot be made or written)
        bool declineSocial = false;  // headless runs decline the sign-in and share cards
        SocialService::Fault socialFault = SocialService::Fault::NONE;
        bool showAds = false;  // interstitials show the stand-in card (never in a headless run)
    };

    explicit DesktopHost(const Options& options);
    // Removes every host method and uninstalls the social service.
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Registers every host method and installs the social service; false when the registry refused a
    // method (logged).
    bool registerMethods();

    // Shows the interstitial card now, also in a headless run or without showAds (the host method
    // answers as closed there).
    void showInterstitialCard();
    // Shows the confirm card for one purchase request; a currency flag other than 0 or 1, or an amount
    // below 1, is refused with a log line and shows nothing.
    void showPurchaseCard(const std::string& productId, float price, int amount, int currencyFlag);

  private:
    void showInterstitial();

    Options _options;
    AnalyticsLog _analytics;
    SocialProfile _social;
    SocialService _socialService;  // reads _social, so it is declared after it
};
