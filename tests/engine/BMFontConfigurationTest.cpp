/*
 * Feeds font descriptions with damaged lines to the parser and checks that such a line is dropped
 * while the rest still loads. Each case appends its line to the good font, loads it under the
 * folder "dir/" and runs the same checks, which look at the places where a badly converted number
 * would land.
 */
#include <gtest/gtest.h>

#include <string>

#include "vh/text/BMFontConfiguration.h"

namespace vh {
namespace {

// A good font with glyph "A" on page 0; each case adds one damaged line after it.
const std::string kGoodFont =
    "common lineHeight=24\n"
    "page id=0 file=\"f_0.png\"\n"
    "char id=65 x=1 y=2 width=10 height=20 xadvance=12 page=0\n";

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct DamagedLineCase {
    const char* name;
    const char* line;
};

class BMFontDamagedLineTest : public ::testing::TestWithParam<DamagedLineCase> {};

TEST_P(BMFontDamagedLineTest, IsSkippedAndLeavesTheGoodLinesAlone) {
    BMFontConfiguration font;
    std::string error;
    // Loading must succeed in spite of the damaged line.
    ASSERT_TRUE(font.initWithString(kGoodFont + GetParam().line + "\n", "dir/", error)) << error;
    const BMFontConfiguration::Glyph* a = font.getGlyph(U'A');
    ASSERT_NE(a, nullptr);
    // Damaged lines that could land on "A" carry x=50 and xadvance=99, so finding 1 and 12 shows
    // the good glyph was not overwritten.
    EXPECT_FLOAT_EQ(a->rect.origin.x, 1);
    EXPECT_FLOAT_EQ(a->xAdvance, 12);
    EXPECT_EQ(a->page, 0);
    // -1 turned into an unsigned 32 bit number gives this id, and a failed conversion might give
    // 0; neither may hold a glyph.
    EXPECT_EQ(font.getGlyph(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(font.getGlyph(0), nullptr);
    EXPECT_EQ(font.getPagePath(0), "dir/f_0.png");
    EXPECT_EQ(font.getPagePath(1), "");
    // First id 4294967361 wraps to 65, which would give the pair A, A a kerning of 5.
    EXPECT_FLOAT_EQ(font.getKerning(U'A', U'A'), 0);
}

// 1114112 is 0x110000, one past the last Unicode code point, 0x10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, BMFontDamagedLineTest,
    ::testing::Values(
        // 2^32 + 65 would wrap onto "A" in a plain conversion.
        DamagedLineCase{"CharIdWrapsOntoA",
                        "char id=4294967361 x=50 y=0 width=1 height=1 xadvance=99 page=0"},
        DamagedLineCase{"CharIdNegative", "char id=-1 x=50 y=0 width=1 height=1 xadvance=99 page=0"},
        DamagedLineCase{"CharIdNotANumber", "char id=nan x=50 y=0 width=1 height=1 page=0"},
        DamagedLineCase{"CharIdBeyondUnicode", "char id=1114112 x=50 y=0 width=1 height=1 page=0"},
        DamagedLineCase{"CharPageHuge", "char id=66 x=0 y=0 width=1 height=1 page=1e10"},
        DamagedLineCase{"CharPageInfinite", "char id=66 x=0 y=0 width=1 height=1 page=inf"},
        DamagedLineCase{"PageIdNegative", "page id=-1 file=\"x.png\""},
        DamagedLineCase{"PageIdNotANumber", "page id=nan file=\"x.png\""},
        DamagedLineCase{"PageIdHuge", "page id=1e30 file=\"x.png\""},
        DamagedLineCase{"KerningWraps", "kerning first=4294967361 second=65 amount=5"},
        DamagedLineCase{"KerningNotANumber", "kerning first=65 second=nan amount=5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BMFontConfigurationTest, ACharOnADamagedPageIsNotKept) {
    BMFontConfiguration font;
    std::string error;
    ASSERT_TRUE(
        font.initWithString(kGoodFont + "char id=66 x=0 y=0 width=1 height=1 page=1e10\n", "", error));
    // The id 66 is fine by itself, but a glyph without a usable page is dropped whole rather than
    // moved to page 0.
    EXPECT_EQ(font.getGlyph(U'B'), nullptr);
}

}  // namespace
}  // namespace vh
