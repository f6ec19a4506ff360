/*
 * Drives the typed wrappers through which the game calls static host methods, once with nothing
 * registered and once with a recording method in place. Both tests share one table that holds a
 * ready-made call and its expected results for each signature. In the second test the call passes
 * through the host registry to a lambda that stores the arguments and returns the table's reply,
 * which comes back as text for comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/CrossFunction.h"
#include "vh/host/HostCalls.h"

namespace {

using Args = std::vector<vh::HostValue>;

// Stands in for the result of a void call, so shapes without a return value fit the same text
// comparison.
constexpr const char* VOID_RESULT = "-";

// One call shape: the signature the host method is registered under, what the game passes, what the
// host answers, the call (method "m") with its result as text, and the result without and with the method.
struct Shape {
    const char* signature;
    Args args;
    vh::HostValue reply;
    std::function<std::string()> call;
    std::string whenAbsent;
    std::string whenPresent;
};

std::vector<Shape> shapes() {
    const std::string a = "alpha";
    const std::string b = "beta";
    const std::string c = "gamma";
    // The inner lambda copies the callable, because it is run long after this parameter is gone.
    auto voidCall = [](std::function<void()> call) {
        return [call] {
            call();
            return std::string(VOID_RESULT);
        };
    };
    // An absent bool method reads as false and an absent string method as empty text, so the
    // replies are true and "reply" to keep the outcomes apart. Void shapes give "-" either way;
    // only the recorded arguments show that the host was reached.
    return {
        {"()V", {}, {}, voidCall([] { CrossFunction::crossAndroid_void("m"); }), VOID_RESULT, VOID_RESULT},
        {"()Z",
         {},
         vh::HostValue(true),
         [] { return std::string(CrossFunction::crossAndroid_bool("m") ? "true" : "false"); },
         "false",
         "true"},
        {"()Ljava/lang/String;",
         {},
         vh::HostValue("reply"),
         [] { return CrossFunction::crossAndroid_string("m"); },
         "",
         "reply"},
        {"(Ljava/lang/String;)V",
         {a},
         {},
         voidCall([a] { CrossFunction::crossAndroid_void_S1("m", a); }),
         VOID_RESULT,
         VOID_RESULT},
        {"(Ljava/lang/String;Ljava/lang/String;)V",
         {a, b},
         {},
         voidCall([a, b] { CrossFunction::crossAndroid_void_S2("m", a, b); }),
         VOID_RESULT,
         VOID_RESULT},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {a, b, c},
         {},
         voidCall([a, b, c] { CrossFunction::crossAndroid_void_S3("m", a, b, c); }),
         VOID_RESULT,
         VOID_RESULT},
        {"(Ljava/lang/String;)Ljava/lang/String;",
         {a},
         vh::HostValue("reply"),
         [a] { return CrossFunction::crossAndroid_string_S1("m", a); },
         "",
         "reply"},
    };
}

class CrossFunctionTest : public ::testing::Test {
  protected:
    void SetUp() override { vh::HostCalls::getInstance()->unregisterAll(); }
    void TearDown() override { vh::HostCalls::getInstance()->unregisterAll(); }
};

TEST_F(CrossFunctionTest, EveryShapeIsSkippedWhenTheHostLacksTheMethod) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.signature);
        EXPECT_EQ(shape.call(), shape.whenAbsent);
    }
}

TEST_F(CrossFunctionTest, EveryShapeCallsTheHostActivityWithItsSignatureAndArguments) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.signature);
        // The shapes all register the name "m", so the previous one is dropped first and only the
        // signature under test can answer. This also removes the lambda that refers to the last
        // pass's `received`.
        vh::HostCalls::getInstance()->unregisterAll();
        std::vector<Args> received;
        vh::HostValue reply = shape.reply;
        vh::HostCalls::getInstance()->registerStaticMethod(
            "com/volleyhold/game/AppActivity", "m", shape.signature, [&received, reply](const Args& args) {
                received.push_back(args);
                return reply;
            });
        EXPECT_EQ(shape.call(), shape.whenPresent);
        // Stops the test on an empty list, which the next line would otherwise index.
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0], shape.args);
    }
}

}  // namespace
