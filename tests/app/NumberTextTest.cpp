/*
 * Feeds tables of texts to the two number parsers and checks both the returned verdict and the
 * output argument, which a refused text must leave untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "NumberText.h"

namespace {

// A seed takes the whole range of 32 bits on every platform, also where long has 32 bits (the browser
// build), and nothing outside it or of another form.
TEST(NumberTextTest, Uint32TakesTheWholeRangeAndNothingElse) {
    struct Case {
        std::string text;
        bool accepted;
        uint32_t value;
    };
    // The limits are tested from both sides: 4294967295 is the largest 32-bit value and 4294967296
    // the first beyond it. The twenty-digit text does not even fit into 64 bits.
    const Case cases[] = {
        {"0", true, 0},
        {"5", true, 5},
        {"2147483648", true, 2147483648u},
        {"4294967295", true, UINT32_MAX},
        {"4294967296", false, 0},
        {"-1", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"5x", false, 0},
        {"", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // 77 is the value of no accepted case, so it reveals a parser that writes before it
        // refuses, or accepts without writing.
        uint32_t out = 77;
        EXPECT_EQ(NumberText::parseUint32(c.text, out), c.accepted) << c.text;
        EXPECT_EQ(out, c.accepted ? c.value : 77u) << c.text;
    }
}

TEST(NumberTextTest, FloatsAreWholeFiniteDecimalNumbers) {
    struct Case {
        std::string text;
        bool accepted;
        float value;
    };
    // "1e99" is well formed but too large for a float, so it is refused like "inf".
    const Case cases[] = {
        {"1.5", true, 1.5f}, {"-2", true, -2.0f}, {"1e3", true, 1000.0f}, {"+1", false, 0},
        {" 1", false, 0},    {"1 ", false, 0},    {"0x10", false, 0},     {"inf", false, 0},
        {"nan", false, 0},   {"1e99", false, 0},  {"", false, 0},         {"1.5f", false, 0},
    };
    for (const Case& c : cases) {
        float out = 77;
        EXPECT_EQ(NumberText::parseFloat(c.text, out), c.accepted) << c.text;
        // Exact comparison works because 1.5, -2 and 1000 have exact float forms.
        EXPECT_EQ(out, c.accepted ? c.value : 77.0f) << c.text;
    }
}

}  // namespace
