#include <gtest/gtest.h>

#include "vh/base/Value.h"

namespace vh {
namespace {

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

INSTANTIATE_TEST_SUITE_P(Cases, ValueConversionTest,
                         ::testing::Values(ConversionCase{"Null", Value(), false, 0, 0, ""},
                                           ConversionCase{"True", Value(true), true, 1, 1, "true"},
                                           ConversionCase{"Int", Value(-7), true, -7, -7, "-7"},
                                           ConversionCase{"Float", Value(2.5f), true, 2, 2.5, "2.5"},
                                           ConversionCase{"Double", Value(0.1), true, 0, 0.1, "0.1"},
                                           ConversionCase{"NumberText", Value("12.75"), true, 12, 12.75,
                                                          "12.75"},
                                           ConversionCase{"FalseText", Value("false"), false, 0, 0, "false"},
                                           ConversionCase{"Word", Value("abc"), true, 0, 0, "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueTest, CopiesAreDeepAndMovesEmptyTheSource) {
    ValueMap inner{{"k", Value(1)}};
    Value original(ValueMap{{"list", Value(ValueVector{Value(inner)})}});
    Value copy = original;
    copy.asValueMap()["list"].asValueVector()[0].asValueMap()["k"] = Value(2);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector()[0].asValueMap().at("k"), Value(1));
    EXPECT_NE(copy, original);
    Value moved = std::move(copy);
    EXPECT_EQ(moved.getType(), Value::Type::MAP);
    EXPECT_TRUE(copy.isNull());  // a moved-from value is null
}

TEST(ValueTest, WrongTypeGivesEmptyContainers) {
    const Value number(3);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_EQ(Value(3), Value(3));
    EXPECT_NE(Value(3), Value(3.0));
}

}  // namespace
}  // namespace vh
