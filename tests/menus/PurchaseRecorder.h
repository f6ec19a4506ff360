#pragma once

#include <string>
#include <vector>

#include "platform/CrossFunction.h"
#include "vh/host/HostCalls.h"

// A recording stand-in for the host's "buyItem": every purchase request the game sends, in order. It
// grants nothing, as a host that has not answered yet. Removes every host method when destroyed.
class PurchaseRecorder {
  public:
    struct Request {
        std::string productId;
        float price;
        int amount;
        int currencyFlag;
    };

    PurchaseRecorder() {
        vh::HostCalls::getInstance()->registerStaticMethod(
            CrossFunction::HOST_CLASS, "buyItem", "(Ljava/lang/String;FII)V",
            [this](const std::vector<vh::HostValue>& a) {
                requests.push_back({a[0].asString(), a[1].asFloat(), a[2].asInt(), a[3].asInt()});
                return vh::HostValue();
            });
    }
    ~PurchaseRecorder() { vh::HostCalls::getInstance()->unregisterAll(); }
    PurchaseRecorder(const PurchaseRecorder&) = delete;
    PurchaseRecorder& operator=(const PurchaseRecorder&) = delete;

    std::vector<Request> requests;
};
