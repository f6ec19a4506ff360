/*
 * Exercises the HostCalls registry: registering a method under class, name and signature, looking
 * it up, calling it, and forgetting it. The fixture registers one void method whose callback
 * stores its arguments in _received, and sends log lines to _lines; together these tell a
 * delivered call from a refused one. Tests reach HostCalls through getInstance(), so registrations
 * are shared state that TearDown has to clear before the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vh/base/Log.h"
#include "vh/host/HostCalls.h"

namespace vh {
namespace {

constexpr const char* kActivity = "org/volleyhold/AppActivity";
// A JNI method descriptor: one String, one float and two ints, returning void. A matching call
// carries four arguments of those types in that order.
constexpr const char* kBuySignature = "(Ljava/lang/String;FII)V";

class HostCallsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setSink([this](LogLevel, const std::string& line) { _lines.push_back(line); });
        HostCalls::getInstance()->registerStaticMethod(kActivity, "buyItem", kBuySignature,
                                                       [this](const std::vector<HostValue>& args) {
                                                           _received = args;
                                                           return HostValue();
                                                       });
    }

    // The registered callback and the log sink both capture this fixture, so they have to go
    // before it is destroyed; a later call or log line would otherwise write into a dead object.
    void TearDown() override {
        HostCalls::getInstance()->unregisterAll();
        Log::resetSink();
    }

    std::vector<std::string> _lines;
    // Stays empty until the callback runs, which is how the refusal test sees that no call got
    // through.
    std::vector<HostValue> _received;
};

struct LookupCase {
    const char* className;
    const char* methodName;
    const char* signature;
    bool found;
};

// WithParamInterface adds the parameter without a second testing::Test base, since HostCallsTest
// already derives from that class.
class HostCallsLookupTest : public HostCallsTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(HostCallsLookupTest, FindsOnlyTheExactClassMethodAndSignature) {
    const LookupCase& c = GetParam();
    const HostMethod* method =
        HostCalls::getInstance()->findStaticMethod(c.className, c.methodName, c.signature);
    EXPECT_EQ(method != nullptr, c.found);
    // A failed lookup is expected to log exactly one line, and that line must name the signature
    // that was asked for.
    if (!c.found) {
        ASSERT_EQ(_lines.size(), 1u);
        EXPECT_NE(_lines[0].find("not found"), std::string::npos);
        EXPECT_NE(_lines[0].find(c.signature), std::string::npos);
    }
}

// The single hit is the method registered in SetUp. The misses vary the signature (one int short,
// then no parameters), the method name and the class, so a lookup by name alone would fail here.
INSTANTIATE_TEST_SUITE_P(Registry, HostCallsLookupTest,
                         ::testing::Values(LookupCase{kActivity, "buyItem", kBuySignature, true},
                                           LookupCase{kActivity, "buyItem", "(Ljava/lang/String;FI)V", false},
                                           LookupCase{kActivity, "buyItem", "()V", false},
                                           LookupCase{kActivity, "showInterstitial", "()V", false},
                                           LookupCase{"other/Activity", "buyItem", kBuySignature, false}));

TEST_F(HostCallsTest, CallPassesTheArgumentsInOrder) {
    const HostValue result = HostCalls::getInstance()->callStaticMethod(kActivity, "buyItem", kBuySignature,
                                                                        {"gold_pack_2", 1.99f, 500, 0});
    EXPECT_TRUE(result.isNone());
    ASSERT_EQ(_received.size(), 4u);
    EXPECT_EQ(_received[0].asString(), "gold_pack_2");
    EXPECT_FLOAT_EQ(_received[1].asFloat(), 1.99f);
    EXPECT_EQ(_received[2].asInt(), 500);
    EXPECT_EQ(_received[3].asInt(), 0);
}

TEST_F(HostCallsTest, ArgumentsThatDoNotMatchTheSignatureAreRefused) {
    // In order: no arguments, one too few, one too many, and the right count with the int 2 where
    // the signature has F. The last row pins that an int is not converted to a float.
    const std::vector<std::vector<HostValue>> wrong = {
        {}, {"gold_pack_2", 1.99f, 500}, {"gold_pack_2", 1.99f, 500, 0, 1}, {"gold_pack_2", 2, 500, 0}};
    for (const auto& args : wrong) {
        HostCalls::getInstance()->callStaticMethod(kActivity, "buyItem", kBuySignature, args);
    }
    EXPECT_TRUE(_received.empty());
    // One log line per refused call, so four here.
    EXPECT_EQ(_lines.size(), wrong.size());
}

TEST_F(HostCallsTest, ResultComesBackAsTheSignaturesResultType) {
    HostCalls* calls = HostCalls::getInstance();
    calls->registerStaticMethod(
        kActivity, "fbImgPath", "(Ljava/lang/String;)Ljava/lang/String;",
        [](const std::vector<HostValue>& args) { return HostValue("/cache/" + args[0].asString()); });
    calls->registerStaticMethod(kActivity, "isLoggedIn", "()Z",
                                [](const std::vector<HostValue>&) { return HostValue(); });
    calls->registerStaticMethod(kActivity, "getFaceBookID", "()Ljava/lang/String;",
                                [](const std::vector<HostValue>&) { return HostValue(3); });

    EXPECT_EQ(
        calls->callStaticMethod(kActivity, "fbImgPath", "(Ljava/lang/String;)Ljava/lang/String;", {"42"})
            .asString(),
        "/cache/42");
    // The callback returned an empty HostValue although the signature promises Z; the caller still
    // gets a BOOL, holding false.
    const HostValue missingBool = calls->callStaticMethod(kActivity, "isLoggedIn", "()Z");
    EXPECT_EQ(missingBool.getType(), HostValue::Type::BOOL);
    EXPECT_FALSE(missingBool.asBool());
    // Here the callback returned the int 3 for a String result. The value is replaced by an empty
    // string, not converted to "3".
    const HostValue mistypedString =
        calls->callStaticMethod(kActivity, "getFaceBookID", "()Ljava/lang/String;");
    EXPECT_EQ(mistypedString.getType(), HostValue::Type::STRING);
    EXPECT_EQ(mistypedString.asString(), "");
}

TEST_F(HostCallsTest, MalformedSignaturesAreNotRegistered) {
    // In order: empty, no parameter list, unclosed list, class name without its semicolon, a
    // double (valid JNI, but not accepted here), void as a parameter, and two result types.
    for (const char* signature : {"", "V", "(I", "(Ljava/lang/String)V", "(D)V", "(V)V", "()II"}) {
        EXPECT_FALSE(HostCalls::getInstance()->registerStaticMethod(
            kActivity, "bad", signature, [](const std::vector<HostValue>&) { return HostValue(); }))
            << signature;
    }
    // One line for each of the seven signatures in the list above.
    EXPECT_EQ(_lines.size(), 7u);
}

TEST_F(HostCallsTest, UnregisterAllForgetsEveryMethod) {
    // TearDown calls unregisterAll() again after this, so it has to work on an empty registry too.
    HostCalls::getInstance()->unregisterAll();
    EXPECT_EQ(HostCalls::getInstance()->findStaticMethod(kActivity, "buyItem", kBuySignature), nullptr);
}

}  // namespace
}  // namespace vh
