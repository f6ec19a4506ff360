/*
 * Checks how the ad, level-report and purchase operations turn into host calls. record() registers
 * a handler under a method name and signature, and that handler appends the name and arguments to
 * calls, which the tests compare in order. No engine is started, since the calls arrive directly.
 * The singleton outlives a test unless it is deleted, so each test ends with deleteInstance().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Param.h"
#include "platform/VarnothGameAD.h"
#include "vh/host/HostCalls.h"

namespace {

using Args = std::vector<vh::HostValue>;

// A host that records every call of the methods it is given, in order.
class VarnothGameADTest : public ::testing::Test {
  protected:
    struct Call {
        std::string method;
        Args args;
    };

    void SetUp() override {
        vh::HostCalls::getInstance()->unregisterAll();
        // Both amounts are above zero and differ, so a change in either direction or a mix-up of
        // the two would show.
        Param::gold = 1200;
        Param::stone = 30;
    }
    // The handlers capture this fixture, so they must be gone before it is destroyed.
    void TearDown() override { vh::HostCalls::getInstance()->unregisterAll(); }

    void record(const std::string& method, const std::string& signature) {
        vh::HostCalls::getInstance()->registerStaticMethod("com/volleyhold/game/AppActivity", method,
                                                           signature, [this, method](const Args& args) {
                                                               // The handler is tied to the name it was registered
                                                               // under, so a recorded method tells which
                                                               // registration was hit.
                                                               calls.push_back({method, args});
                                                               return vh::HostValue();
                                                           });
    }
    void recordEveryMethod() {
        record("showInterstitial", "()V");
        record("UMGameAgent_StartLevel", "(Ljava/lang/String;)V");
        record("UMGameAgent_FinishLevel", "(Ljava/lang/String;)V");
        record("UMGameAgent_FailLevel", "(Ljava/lang/String;)V");
        record("UMGameAgent_flushData", "()V");
        // The signature stands for a string, a float and two ints with no return value, in the
        // order buyItem() passes them.
        record("buyItem", "(Ljava/lang/String;FII)V");
    }

    std::vector<Call> calls;
};

TEST_F(VarnothGameADTest, ALostLevelTwelveReportsStartThenFailureThenFlush) {
    recordEveryMethod();
    VarnothGameAD* ad = VarnothGameAD::createInstance();
    ad->UMGameAgent_StartLevel(std::to_string(12));
    ad->UMGameAgent_FailLevel(std::to_string(12));
    ad->UMGameAgent_flushData();

    // Must be an ASSERT, because the checks below index into calls.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "UMGameAgent_StartLevel");
    EXPECT_EQ(calls[0].args, Args{vh::HostValue("12")});
    EXPECT_EQ(calls[1].method, "UMGameAgent_FailLevel");
    EXPECT_EQ(calls[1].args, Args{vh::HostValue("12")});
    EXPECT_EQ(calls[2].method, "UMGameAgent_flushData");
    VarnothGameAD::deleteInstance();
}

TEST_F(VarnothGameADTest, EachOperationCallsItsOwnHostMethod) {
    recordEveryMethod();
    // Also works with no createInstance() before it: the instance is made on demand.
    VarnothGameAD* ad = VarnothGameAD::getInstance();
    ad->showInterstitial();
    ad->UMGameAgent_FinishLevel("7");
    ad->buyItem("diamond300", 14.99f, 300, 1);

    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "showInterstitial");
    EXPECT_EQ(calls[1].method, "UMGameAgent_FinishLevel");
    EXPECT_EQ(calls[1].args, Args{vh::HostValue("7")});
    EXPECT_EQ(calls[2].method, "buyItem");
    // The float compares equal because both sides start from the same 14.99f and nothing is
    // calculated with it.
    EXPECT_EQ(calls[2].args, (Args{vh::HostValue("diamond300"), vh::HostValue(14.99f), vh::HostValue(300),
                                   vh::HostValue(1)}));
    VarnothGameAD::deleteInstance();
}

TEST_F(VarnothGameADTest, APurchaseRequestAloneChangesNoCurrency) {
    recordEveryMethod();
    VarnothGameAD::getInstance()->buyItem("goldcoin8000", 1.99f, 8000, 0);
    VarnothGameAD::getInstance()->buyItem("diamond25", 1.99f, 25, 1);

    EXPECT_EQ(calls.size(), 2u);
    // Asking for a purchase only informs the host; the 8000 gold and 25 stones must not be
    // credited here.
    EXPECT_EQ(Param::gold, 1200);
    EXPECT_EQ(Param::stone, 30);
    VarnothGameAD::deleteInstance();
}

TEST_F(VarnothGameADTest, APurchaseIsSkippedWhenTheHostHasNoBuyItemOfThatSignature) {
    // The name matches but one int is missing, so the lookup by signature finds no method and the
    // call is dropped without a record.
    record("buyItem", "(Ljava/lang/String;FI)V");
    VarnothGameAD::getInstance()->buyItem("goldcoin8000", 1.99f, 8000, 0);

    EXPECT_TRUE(calls.empty());
    VarnothGameAD::deleteInstance();
}

TEST_F(VarnothGameADTest, CreateInstanceReplacesTheInstance) {
    VarnothGameAD* first = VarnothGameAD::createInstance();
    // This extra reference keeps the first instance alive after it is replaced, so that its count
    // can be read. The count goes from 2 to 1 when the singleton lets go, and the release() below
    // gives up the last one.
    first->retain();
    VarnothGameAD* second = VarnothGameAD::createInstance();
    EXPECT_EQ(VarnothGameAD::getInstance(), second);
    EXPECT_EQ(first->getReferenceCount(), 1u);  // the singleton let go of the first one
    first->release();
    VarnothGameAD::deleteInstance();
}

}  // namespace
