/*
 * Forwards ad, analytics and purchase requests to the host by method name, using one shared
 * instance that is made on demand. The names passed are looked up on the host side, so they must
 * match its methods exactly.
 */
#include "platform/VarnothGameAD.h"

#include "platform/CrossFunction.h"

VarnothGameAD* VarnothGameAD::mCurrInstance = nullptr;

VarnothGameAD* VarnothGameAD::createInstance() {
    // Releasing the old instance first keeps it from leaking when the pointer is overwritten.
    deleteInstance();
    mCurrInstance = new VarnothGameAD();
    return mCurrInstance;
}

VarnothGameAD* VarnothGameAD::getInstance() {
    if (!mCurrInstance) {
        mCurrInstance = new VarnothGameAD();
    }
    return mCurrInstance;
}

void VarnothGameAD::deleteInstance() {
    if (mCurrInstance) {
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

void VarnothGameAD::showInterstitial() {
    CrossFunction::crossAndroid_void("showInterstitial");
}

void VarnothGameAD::UMGameAgent_StartLevel(const std::string& levelId) {
    CrossFunction::crossAndroid_void_S1("UMGameAgent_StartLevel", levelId);
}

void VarnothGameAD::UMGameAgent_FinishLevel(const std::string& levelId) {
    CrossFunction::crossAndroid_void_S1("UMGameAgent_FinishLevel", levelId);
}

void VarnothGameAD::UMGameAgent_FailLevel(const std::string& levelId) {
    CrossFunction::crossAndroid_void_S1("UMGameAgent_FailLevel", levelId);
}

void VarnothGameAD::UMGameAgent_flushData() {
    CrossFunction::crossAndroid_void("UMGameAgent_flushData");
}

void VarnothGameAD::buyItem(const std::string& productId, float price, int amount, int currencyFlag) {
    // The signature stands for (String, float, int, int) returning void, so the argument list must
    // keep this order and these types; a change to one needs the same change to the other.
    CrossFunction::callHost("buyItem", "(Ljava/lang/String;FII)V", {productId, price, amount, currencyFlag});
}
