// Every bitmap font the labels name parses as an AngelCode text font whose page image exists
// and matches it, holds a visible glyph inside the page for every character its labels show,
// and has the look its labels rely on (gold, red, white or orange digits).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/GeneratedResources.h"

namespace {

// Joined straight between the resource root and a file name, so it carries both slashes.
constexpr const char* kFontDir = "/fonts/";
constexpr int kInk = 128;  // alpha from which a pixel counts as drawn

struct Glyph {
    // The rectangle is in page pixels; advance comes from the xadvance field.
    int x = 0, y = 0, width = 0, height = 0, advance = 0;
};

// The parts of a text .fnt that labels use.
struct FontFile {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    int pages = 0;
    std::string pageFile;
    std::map<int, Glyph> glyphs;  // by character code
};

// key=value pairs of one line; quoted values lose their quotes.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    // Splits at white space, so a value with a space in it would be cut apart. For example, page
    // id=0 file="combo.png" gives id as 0 and file as combo.png. Words without an equals sign are
    // skipped.
    std::map<std::string, std::string> fields;
    std::istringstream words(line);
    std::string word;
    words >> word;  // the line's tag
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string value = word.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        fields[word.substr(0, equals)] = value;
    }
    return fields;
}

// A missing key gives -1, which the range checks in the tests reject; a value that does not start
// with a number makes stoi throw.
int number(const std::map<std::string, std::string>& fields, const std::string& key) {
    auto it = fields.find(key);
    return it == fields.end() ? -1 : std::stoi(it->second);
}

// Reads the common, page and char lines and ignores the rest. Text without a common line leaves
// lineHeight at 0, which the first font test reports.
FontFile parseFont(const std::string& text) {
    FontFile font;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // On a line without a space, find gives npos and the whole line is the tag.
        const std::string tag = line.substr(0, line.find(' '));
        const auto fields = fieldsOf(line);
        if (tag == "common") {
            font.lineHeight = number(fields, "lineHeight");
            font.base = number(fields, "base");
            font.scaleW = number(fields, "scaleW");
            font.scaleH = number(fields, "scaleH");
            font.pages = number(fields, "pages");
        } else if (tag == "page" && number(fields, "id") == 0) {
            font.pageFile = fields.count("file") ? fields.at("file") : "";
        } else if (tag == "char") {
            // A repeated id replaces the earlier glyph.
            font.glyphs[number(fields, "id")] =
                Glyph{number(fields, "x"), number(fields, "y"), number(fields, "width"),
                      number(fields, "height"), number(fields, "xadvance")};
        }
    }
    return font;
}

struct FontRow {
    std::string name;
    std::string charset;
};

// Names a case in test output.
void PrintTo(const FontRow& row, std::ostream* out) {
    *out << row.name;
}

std::vector<FontRow> fontRows() {
    std::vector<FontRow> rows;
    for (const auto& cells : GeneratedResources::readList("fonts.tsv")) {
        // Both columns are needed, the font's file name and the characters its labels show;
        // shorter rows are dropped.
        if (cells.size() >= 2) {
            rows.push_back({cells[0], cells[1]});
        }
    }
    return rows;
}

// Does no bounds check of its own, so the caller must first make sure the rectangle lies inside
// the page. One pixel of alpha 128 or more is enough, and an empty rectangle has no ink.
bool hasInk(const GeneratedResources::Pixels& page, const Glyph& glyph) {
    for (int y = glyph.y; y < glyph.y + glyph.height; ++y) {
        for (int x = glyph.x; x < glyph.x + glyph.width; ++x) {
            if (page.alpha(x, y) >= kInk) {
                return true;
            }
        }
    }
    return false;
}

// Mean colour (0..1) of a glyph's fill: its opaque pixels, leaving out the dark outline.
struct Mean {
    double r = 0, g = 0, b = 0;
};

// Averages just the pixels that are fully opaque and have a channel above 128. A pixel of 255,
// 200, 0 adds 1.0, 0.78 and 0, while an outline pixel of 40, 20, 0 is left out, as are
// half-transparent edges that would blur the result.
Mean meanColour(const GeneratedResources::Pixels& page, const Glyph& glyph) {
    Mean mean;
    int count = 0;
    for (int y = glyph.y; y < glyph.y + glyph.height; ++y) {
        for (int x = glyph.x; x < glyph.x + glyph.width; ++x) {
            // Four bytes per pixel, row by row: on a page 256 wide, x 3 and y 2 start at (512 + 3)
            // * 4 = 2060.
            const size_t at = (size_t(y) * page.width + x) * 4;
            const int brightest = std::max({page.rgba[at], page.rgba[at + 1], page.rgba[at + 2]});
            if (page.rgba[at + 3] == 255 && brightest > 128) {
                mean.r += page.rgba[at] / 255.0;
                mean.g += page.rgba[at + 1] / 255.0;
                mean.b += page.rgba[at + 2] / 255.0;
                ++count;
            }
        }
    }
    // Avoids dividing by zero. A glyph with no bright pixel stays at 0, 0, 0, which fails every
    // look in kLooks.
    if (count > 0) {
        mean.r /= count;
        mean.g /= count;
        mean.b /= count;
    }
    return mean;
}

class BitmapFontsTest : public ::testing::TestWithParam<FontRow> {
  protected:
    // Runs for each font row. The font is parsed first because it names the page image to read.
    void SetUp() override {
        const std::string dir = GeneratedResources::root() + kFontDir;
        font = parseFont(GeneratedResources::readFile(dir + GetParam().name));
        page = GeneratedResources::readPng(dir + font.pageFile);
    }

    FontFile font;
    GeneratedResources::Pixels page;
};

TEST_P(BitmapFontsTest, DescribesOnePageThatExistsBesideIt) {
    // Stops here when the font did not parse, since the later comparisons would say nothing
    // useful.
    ASSERT_GT(font.lineHeight, 0) << GetParam().name << " has no common line";
    EXPECT_GT(font.base, 0);
    EXPECT_LE(font.base, font.lineHeight);
    EXPECT_EQ(font.pages, 1);
    ASSERT_FALSE(font.pageFile.empty());
    ASSERT_GT(page.width, 0) << font.pageFile << " is missing or not a PNG";
    // Glyph positions are given for a page of the declared size, so the image must match it
    // exactly.
    EXPECT_EQ(page.width, font.scaleW);
    EXPECT_EQ(page.height, font.scaleH);
}

TEST_P(BitmapFontsTest, HasAVisibleGlyphInsideThePageForEveryCharacterItsLabelsShow) {
    ASSERT_GT(page.width, 0);
    // The digits are required of every font, whatever its row lists; a character that appears
    // twice is just checked twice.
    for (char c : GetParam().charset + "0123456789") {
        // char may be signed, and a code above 127 would then look up a negative key.
        auto it = font.glyphs.find(static_cast<unsigned char>(c));
        ASSERT_NE(it, font.glyphs.end()) << GetParam().name << " lacks '" << c << "'";
        const Glyph& g = it->second;
        EXPECT_GT(g.advance, 0) << "'" << c << "'";
        // The position and size checks are ASSERTs because hasInk reads the page at these
        // coordinates and must not run on a rectangle that leaves it.
        ASSERT_GE(g.x, 0) << "'" << c << "'";
        ASSERT_GE(g.y, 0) << "'" << c << "'";
        ASSERT_GT(g.width, 0) << "'" << c << "'";
        ASSERT_LE(g.x + g.width, page.width) << "'" << c << "'";
        ASSERT_LE(g.y + g.height, page.height) << "'" << c << "'";
        EXPECT_TRUE(hasInk(page, g)) << GetParam().name << ": '" << c << "' is blank";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFont, BitmapFontsTest, ::testing::ValuesIn(fontRows()), [](const auto& info) {
    // GoogleTest allows only letters, digits and underscores in these names, so the extension is
    // cut: combo.fnt becomes combo.
    return info.param.name.substr(0, info.param.name.find('.'));
});

// The look each font's labels rely on, judged on the fill of the digit 8.
struct LookCase {
    const char* font;
    // A plain function pointer is enough because the lambdas in kLooks capture nothing.
    bool (*looksRight)(const Mean&);
    const char* look;
};

// The limits are loose and test a colour family, not an exact shade. They can overlap: a mean of
// 1.0, 0.7, 0.2 passes as both gold and orange.
const LookCase kLooks[] = {
    {"upgradenums.fnt", [](const Mean& m) { return m.r > 0.8 && m.g > 0.6 && m.b < 0.6; }, "gold"},
    {"redlevelnums.fnt", [](const Mean& m) { return m.r > 0.6 && m.g < 0.45 && m.b < 0.45; }, "red"},
    {"pagenums.fnt", [](const Mean& m) { return m.r > 0.8 && m.g > 0.8 && m.b > 0.8; }, "white"},
    {"combo.fnt", [](const Mean& m) { return m.r > 0.8 && m.g > 0.3 && m.g < 0.8 && m.b < 0.35; }, "orange"},
};

TEST(BitmapFontLooks, EachFontHasTheColourItsLabelsRelyOn) {
    const std::string dir = GeneratedResources::root() + kFontDir;
    for (const LookCase& look : kLooks) {
        const FontFile font = parseFont(GeneratedResources::readFile(dir + look.font));
        const GeneratedResources::Pixels page = GeneratedResources::readPng(dir + font.pageFile);
        ASSERT_GT(page.width, 0) << look.font;
        // Checked before at('8'), which throws when the glyph is missing.
        ASSERT_EQ(font.glyphs.count('8'), 1u) << look.font;
        const Mean mean = meanColour(page, font.glyphs.at('8'));
        EXPECT_TRUE(look.looksRight(mean)) << look.font << " should be " << look.look << ", mean colour is ("
                                           << mean.r << ", " << mean.g << ", " << mean.b << ")";
    }
}

}  // namespace
