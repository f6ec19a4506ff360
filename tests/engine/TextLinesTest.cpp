/*
 * Checks how TextLines breaks text into lines and how it decodes UTF-8. Width comes from a
 * callback, here one unit for each code point, so the expected breaks can be counted by hand. The
 * parameterised tests run each case twice, into an empty vector and into one with old lines, since
 * split reuses the strings it is given. The remaining tests cover the return value of split,
 * broken bytes, decoding step by step and the search for CJK characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vh/text/TextLines.h"

namespace vh {
namespace {

// Every code point is 1 unit wide.
float countChars(const std::string& text) {
    // Counts decoded characters and not bytes, so 金 is 1 wide although it takes three bytes.
    return static_cast<float>(TextLines::decode(text).size());
}

struct SplitCase {
    const char* text;
    // In the units of countChars; 0 means no limit, so that the text breaks at newlines alone.
    float width;
    std::vector<std::string> lines;
};

class TextLinesSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextLinesSplitTest, BreaksAtNewlinesAndBeforeWordsThatDoNotFit) {
    std::vector<std::string> lines;
    TextLines::split(GetParam().text, GetParam().width, countChars, lines);
    EXPECT_EQ(lines, GetParam().lines);
}

TEST_P(TextLinesSplitTest, OverwritesLinesLeftFromAnEarlierText) {
    // The cases give at most three lines, so with five old ones split must both overwrite strings
    // and remove the surplus.
    std::vector<std::string> lines{"an earlier line longer than any case", "x", "y", "z", "w"};
    TextLines::split(GetParam().text, GetParam().width, countChars, lines);
    EXPECT_EQ(lines, GetParam().lines);
}

// Blanks at a break vanish, but those that begin a paragraph stay, as in "  cd". In 减速敌人，持续 at
// width 4, four characters would fit, but the comma may not begin a line, so 人 moves down with it.
// "Arrows per" is 10 wide and exceeds 9, so "per" joins the next line.
INSTANTIATE_TEST_SUITE_P(Cases, TextLinesSplitTest,
                         ::testing::Values(SplitCase{"one two three", 0, {"one two three"}},
                                           SplitCase{"one two three", 7, {"one two", "three"}},
                                           SplitCase{"one   two", 4, {"one", "two"}},
                                           SplitCase{"a\n\nb", 0, {"a", "", "b"}},
                                           SplitCase{"abcdefgh", 3, {"abc", "def", "gh"}},
                                           SplitCase{"金币奖励", 3, {"金币奖", "励"}},
                                           SplitCase{"Lv 金币", 4, {"Lv 金", "币"}},
                                           SplitCase{"ab\n  cd", 5, {"ab", "  cd"}},
                                           // Closing punctuation stays with the character before it,
                                           // opening punctuation with the one after it.
                                           SplitCase{"减速敌人，持续", 4, {"减速敌", "人，持续"}},
                                           SplitCase{"烧伤敌人。", 4, {"烧伤敌", "人。"}},
                                           SplitCase{"冰冻、雷击", 2, {"冰", "冻、", "雷击"}},
                                           SplitCase{"攻击（范围）", 4, {"攻击（范", "围）"}},
                                           SplitCase{"火球「爆炸」", 3, {"火球", "「爆", "炸」"}},
                                           SplitCase{"好！再来？", 2, {"好！", "再", "来？"}},
                                           // English breaks after hyphens as after spaces.
                                           SplitCase{"multi-shot arrows", 7, {"multi-", "shot", "arrows"}},
                                           SplitCase{"Arrows per shot", 9, {"Arrows", "per shot"}}));

// A paragraph that fits stays one line, without the blanks at its end; broken bytes still become U+FFFD.
INSTANTIATE_TEST_SUITE_P(FittingParagraphs, TextLinesSplitTest,
                         ::testing::Values(SplitCase{"one two", 7, {"one two"}},
                                           SplitCase{"1250 \t ", 4, {"1250"}},
                                           SplitCase{"ab cd\nef", 5, {"ab cd", "ef"}},
                                           SplitCase{"a\xFF\x62", 5, {"a\uFFFDb"}},
                                           SplitCase{"\xC3\xA9t\xC3\xA9", 3, {"\u00e9t\u00e9"}}));

// The result is false when a word is wider than the line: "cdefg" needs 5 of 4. Breaking between
// Chinese characters is normal and does not count as a cut, and empty text is whole.
TEST(TextLinesTest, SaysWhenAWordHadToBeCutBetweenCharacters) {
    const struct {
        const char* text;
        float width;
        bool whole;
    } cases[] = {{"one two", 3, true},    {"123456", 3, false},  {"123456", 6, true},
                 {"ab\ncdefg", 4, false}, {"金币奖励", 2, true}, {"", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> lines;
        EXPECT_EQ(TextLines::split(c.text, c.width, countChars, lines), c.whole);
    }
}

TEST(TextLinesTest, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(TextLines::decode("a\xC3\xA9\xE9\x87\x91\xF0\x9F\x8E\xAF"),
              (std::vector<char32_t>{U'a', U'\u00e9', U'\u91d1', U'\U0001F3AF'}));
    // The literal is split because a hex escape takes in as many hex digits as follow, and the a
    // would become part of it. The three-byte sequence that lacks its last byte gives one U+FFFD
    // for each of its two bytes.
    EXPECT_EQ(TextLines::decode("\xFF"
                                "a\xE9\x87"),
              (std::vector<char32_t>{0xFFFD, U'a', 0xFFFD, 0xFFFD}));
    // One character for each encoded length, from one byte to four, must survive the way there and
    // back.
    for (char32_t c : {U'a', U'\u00e9', U'\u91d1', U'\U0001F3AF'}) {
        EXPECT_EQ(TextLines::decode(TextLines::encode(c)), std::vector<char32_t>{c});
    }
}

TEST(TextLinesTest, SplittingAgainWritesIntoTheSameStrings) {
    // Without a width, and with one the text fits (a counter's box).
    for (const float width : {0.0f, 100.0f}) {
        SCOPED_TRACE(width);
        std::vector<std::string> lines;
        TextLines::split("a first line long enough for the heap", width, countChars, lines);
        // Both texts are longer than the short strings that common libraries keep inside the
        // object, and the second is shorter than the first. The same address afterwards means that
        // the buffer was reused without a new allocation.
        const char* buffer = lines[0].data();
        TextLines::split("a second line, also on the heap", width, countChars, lines);
        EXPECT_EQ(lines, std::vector<std::string>{"a second line, also on the heap"});
        EXPECT_EQ(lines[0].data(), buffer);
    }
}

TEST(TextLinesTest, DecodesOneCodePointAtATime) {
    const std::string text = "a\xC3\xA9\xFF\xF0\x9F\x8E\xAF";
    std::vector<char32_t> chars;
    // The loop has no step of its own: decodeNext moves the byte offset, here 0, 1, 3, 4 and 8. It
    // must advance on a broken byte too, or the loop would not end.
    for (size_t at = 0; at < text.size();) {
        chars.push_back(TextLines::decodeNext(text, at));
    }
    EXPECT_EQ(chars, TextLines::decode(text));
    EXPECT_EQ(chars, (std::vector<char32_t>{U'a', U'\u00e9', 0xFFFD, U'\U0001F3AF'}));
}

TEST(TextLinesTest, FindsCJKText) {
    EXPECT_TRUE(TextLines::containsCJK("Level 等级"));
    EXPECT_TRUE(TextLines::containsCJK("\xEF\xBC\x81"));  // full-width "!"
    // Being encoded in several bytes is not enough: the accented letter takes two bytes and is not
    // CJK, whereas full-width punctuation counts.
    EXPECT_FALSE(TextLines::containsCJK("Caf\xC3\xA9 100%"));
}

}  // namespace
}  // namespace vh
