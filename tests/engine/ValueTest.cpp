/*
 * Checks Value, a variant type holding null, a bool, numbers, text, a list or a map. A table of
 * cases runs the lenient conversions; separate tests cover not-a-number, copy and move, access as
 * the wrong type, and equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vh/base/Value.h"

namespace vh {
namespace {

// A value with the result expected from each of the four conversions.
struct ConversionCase {
    const char* name;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
};

class ValueConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ValueConversionTest, ConvertsLeniently) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_EQ(c.value.asString(), c.asString);
}

// Conversion to int drops the fraction: 2.5 gives 2, and 0.1 gives 0 although it counts as true.
// Text is true unless it says otherwise, so "abc" is true yet 0 as a number. The float -4294967296
// is -2^32, which would wrap to 0, so the expected minimum proves saturation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueConversionTest,
    ::testing::Values(ConversionCase{"Null", Value(), false, 0, 0, ""},
                      ConversionCase{"True", Value(true), true, 1, 1, "true"},
                      ConversionCase{"Int", Value(-7), true, -7, -7, "-7"},
                      ConversionCase{"Float", Value(2.5f), true, 2, 2.5, "2.5"},
                      ConversionCase{"Double", Value(0.1), true, 0, 0.1, "0.1"},
                      ConversionCase{"NumberText", Value("12.75"), true, 12, 12.75, "12.75"},
                      ConversionCase{"FalseText", Value("false"), false, 0, 0, "false"},
                      ConversionCase{"Word", Value("abc"), true, 0, 0, "abc"},
                      // Damaged data: numbers no int can hold saturate.
                      ConversionCase{"HugeDouble", Value(1.1e23), true, 2147483647, 1.1e23, "1.1e+23"},
                      ConversionCase{"HugeNegativeFloat", Value(-4294967296.0f), true, -2147483647 - 1,
                                     -4294967296.0, "-4.2949673e+09"},
                      ConversionCase{"HugeNumberText", Value("99999999999"), true, 2147483647, 99999999999.0,
                                     "99999999999"}),
    [](const auto& info) { return std::string(info.param.name); });

// Comparisons with not-a-number are false, so a range check alone lets it through, and casting it
// to int is undefined. Infinity does saturate.
TEST(ValueTest, NotANumberConvertsToZero) {
    EXPECT_EQ(Value(std::nan("")).asInt(), 0);
    EXPECT_EQ(Value(std::nanf("")).asInt(), 0);
    EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).asInt(), 2147483647);
}

TEST(ValueTest, CopiesAreDeepAndMovesEmptyTheSource) {
    ValueMap inner{{"k", Value(1)}};
    Value original(ValueMap{{"list", Value(ValueVector{Value(inner)})}});
    Value copy = original;
    // Changes the innermost map, three containers down, so a copy sharing storage at any level
    // would alter the original too.
    copy.asValueMap()["list"].asValueVector()[0].asValueMap()["k"] = Value(2);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector()[0].asValueMap().at("k"), Value(1));
    EXPECT_NE(copy, original);
    Value moved = std::move(copy);
    EXPECT_EQ(moved.getType(), Value::Type::MAP);
    // The moved-from state is the contract under test here.
    EXPECT_TRUE(copy.isNull());  // NOLINT(bugprone-use-after-move): a moved-from value is null
}

TEST(ValueTest, WrongTypeGivesEmptyContainers) {
    const Value number(3);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_EQ(Value(3), Value(3));
    // The numbers are equal but the types differ, int against double, and that is enough to make
    // the values unequal.
    EXPECT_NE(Value(3), Value(3.0));
}

}  // namespace
}  // namespace vh
