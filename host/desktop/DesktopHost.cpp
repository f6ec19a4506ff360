/*
 * Answers the game's static host calls on the desktop. registerMethods fills the engine's call
 * registry with lambdas that unpack the arguments and hand them to the analytics log, the social
 * profile or a card. A purchase runs from buyItem through showPurchaseCard to the card's callback,
 * which credits the game through its native entry points. The lambdas capture this host, so it
 * must outlive their registration; the destructor clears them.
 */
#include "DesktopHost.h"

#include <filesystem>
#include <vector>

#include "GameEntryPoints.h"
#include "InterstitialCard.h"
#include "PurchaseCard.h"
#include "vh/base/Log.h"
#include "vh/host/HostCalls.h"

namespace {

constexpr const char* ANALYTICS_FILE = "analytics.jsonl";

using Args = std::vector<vh::HostValue>;

// Calls the game's entry point for the currency at once. The card answers on the main thread (a tap, the
// back key or its own update), so no posting is needed; a posted credit would wait for the next frame,
// and a run ending in the answering frame would drop it with the queue, unpaid and unsaved.
void creditPurchase(int currencyFlag, int amount) {
    // No Java side takes part here, so the environment and class go in as null and the entry
    // points must work without them. A flag other than 0 counts as diamonds; showPurchaseCard lets
    // through just 0 and 1.
    if (currencyFlag == 0) {
        Java_com_volleyhold_game_AppActivity_setGold(nullptr, nullptr, amount);
    } else {
        Java_com_volleyhold_game_AppActivity_setDiamond(nullptr, nullptr, amount);
    }
}

}  // namespace

DesktopHost::DesktopHost(const Options& options)
    : _options(options),
      _analytics(options.saveDirUsable ? (std::filesystem::path(options.saveDir) / ANALYTICS_FILE).string()
                                       : std::string()),
      _social(options.saveDir),
      _socialService(_social, {options.headless, options.declineSocial, options.socialFault}) {}

DesktopHost::~DesktopHost() {
    vh::HostCalls::getInstance()->unregisterAll();
    // The plug-in slot is cleared only while it still holds this host's service, so one installed
    // later by other code stays.
    if (vh::SocialPlugin::getInstance() == &_socialService) {
        vh::SocialPlugin::setInstance(nullptr);
    }
}

bool DesktopHost::registerMethods() {
    vh::SocialPlugin::setInstance(&_socialService);
    vh::HostCalls* calls = vh::HostCalls::getInstance();
    auto add = [calls](const char* name, const char* signature, vh::HostMethod method) {
        return calls->registerStaticMethod(HOST_CLASS, name, signature, std::move(method));
    };
    // The inner lambda keeps the bare pointer, so method must outlive the registration; the string
    // literals passed below last for the whole run.
    auto levelEvent = [this](const char* method) {
        return [this, method](const Args& a) {
            _analytics.appendLevelEvent(method, a[0].asString());
            return vh::HostValue();
        };
    };
    // The &= does not short-circuit: after one refusal the remaining methods are still registered,
    // and the result is false.
    bool ok = true;
    ok &= add("showInterstitial", "()V", [this](const Args&) {
        showInterstitial();
        return vh::HostValue();
    });
    ok &= add("UMGameAgent_StartLevel", "(Ljava/lang/String;)V", levelEvent("UMGameAgent_StartLevel"));
    ok &= add("UMGameAgent_FinishLevel", "(Ljava/lang/String;)V", levelEvent("UMGameAgent_FinishLevel"));
    ok &= add("UMGameAgent_FailLevel", "(Ljava/lang/String;)V", levelEvent("UMGameAgent_FailLevel"));
    ok &= add("UMGameAgent_flushData", "()V", [this](const Args&) {
        _analytics.appendEvent("UMGameAgent_flushData");
        return vh::HostValue();
    });
    // The signature is a JNI descriptor: a string, a float and two ints, returning nothing. The
    // indexes of a follow that order: product, price, amount, currency flag.
    ok &= add("buyItem", "(Ljava/lang/String;FII)V", [this](const Args& a) {
        showPurchaseCard(a[0].asString(), a[1].asFloat(), a[2].asInt(), a[3].asInt());
        return vh::HostValue();
    });
    ok &= add("getFaceBookID", "()Ljava/lang/String;",
              [this](const Args&) { return vh::HostValue(_social.getFacebookId()); });
    ok &= add("fbImgPath", "(Ljava/lang/String;)Ljava/lang/String;",
              [this](const Args& a) { return vh::HostValue(_social.getPicturePath(a[0].asString())); });
    ok &= add("fbImgDown", "(Ljava/lang/String;Ljava/lang/String;)V", [this](const Args& a) {
        _social.downloadPicture(a[0].asString(), a[1].asString());
        return vh::HostValue();
    });
    return ok;
}

void DesktopHost::showInterstitial() {
    if (_options.showAds && !_options.headless) {
        showInterstitialCard();
        return;
    }
    // The game goes on as after a closed ad; the analytics file keeps the request.
    _analytics.appendEvent("showInterstitial");
    vh::log("HOST: interstitial answered as closed (no ads on the desktop)");
}

void DesktopHost::showInterstitialCard() {
    if (InterstitialCard* card = InterstitialCard::create()) {
        card->show();
    }
}

void DesktopHost::showPurchaseCard(const std::string& productId, float price, int amount, int currencyFlag) {
    if ((currencyFlag != 0 && currencyFlag != 1) || amount < 1) {
        vh::logWarn("HOST: purchase [%s] refused: amount %d, currency flag %d", productId.c_str(), amount,
                    currencyFlag);
        return;
    }
    // Captured by value, because the card answers after this function has returned and the
    // caller's string may be gone.
    auto answer = [productId, amount, currencyFlag](bool confirmed) {
        vh::log("HOST: purchase [%s] of %d %s", productId.c_str(), amount,
                confirmed ? "confirmed" : "declined");
        if (confirmed) {
            creditPurchase(currencyFlag, amount);
        }
    };
    // Request is filled by position: amount and flag are both ints, so swapping them would still
    // compile.
    PurchaseCard* card = PurchaseCard::create({productId, price, amount, currencyFlag}, answer);
    if (!card) {
        return;
    }
    card->show();
    if (_options.headless) {
        // For a card shown at 3000 ms of game-loop time, the answer comes at the first update at
        // or past 3500.
        card->answerAutomatically(!_options.declinePurchases, AUTO_ANSWER_MS);
    }
}
