/*
 * Registers two handlers with HostCalls for methods of DesktopHost::HOST_CLASS: one just logs, the
 * other logs and shows a NoStoreCard.
 */
#include "WebHost.h"

#include <vector>

#include "DesktopHost.h"
#include "NoStoreCard.h"
#include "vh/base/Log.h"
#include "vh/host/HostCalls.h"

bool WebHost::registerOverrides() {
    vh::HostCalls* calls = vh::HostCalls::getInstance();
    using Args = std::vector<vh::HostValue>;
    bool ok =
        calls->registerStaticMethod(DesktopHost::HOST_CLASS, "showInterstitial", "()V", [](const Args&) {
            vh::log("HOST: interstitial closed at once (web build)");
            return vh::HostValue();
        });
    // &= has no short circuit, so this method is registered even if the first was refused.
    ok &= calls->registerStaticMethod(
        DesktopHost::HOST_CLASS, "buyItem", "(Ljava/lang/String;FII)V", [](const Args& a) {
            // a[0] is the String that opens the signature.
            vh::log("HOST: purchase [%s] refused: the web build has no store", a[0].asString().c_str());
            if (NoStoreCard* card = NoStoreCard::create()) {
                card->show();
            }
            return vh::HostValue();
        });
    return ok;
}
