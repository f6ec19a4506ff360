/*
 * Checks how labels lay out, colour and draw text, both from a small bitmap font written to disk
 * for each test and from TrueType fonts. A label is added to the scene, frame() draws it, and the
 * test then reads the recorded vertices or, for TrueType text, the pictures handed over as
 * textures. Layout results such as lines, size, bounds and fit scale can be read straight from the
 * label without a frame. Log lines are collected too, so a test can count the complaints a bad
 * font causes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "vh/base/Log.h"
#include "vh/render/Image.h"
#include "vh/text/Label.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Records every picture uploaded, so tests see what a label rendered and how often.
class UploadRecorder : public test::RecordingRenderer {
  public:
    Texture2D* createTexture(const Image& image) override {
        uploads.push_back(image);
        return RecordingRenderer::createTexture(image);
    }

    std::vector<Image> uploads;
};

// A 64x32 page with glyphs "A" and "B", a space without picture, and a kerning pair A-B.
constexpr const char* kFont =
    "info face=\"fixture\" size=20\n"
    "common lineHeight=24 base=20 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"fixture_0.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=10 height=20 xoffset=1 yoffset=2 xadvance=12 page=0\n"
    "char id=66 x=10 y=4 width=8 height=20 xoffset=0 yoffset=4 xadvance=9 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

class LabelTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto recorder = std::make_unique<UploadRecorder>();
        // Both raw pointers have to be taken before the move empties recorder. Pointing the
        // inherited renderer at it as well makes renderer->draws and uploads->uploads describe the
        // same frames.
        uploads = recorder.get();
        renderer = recorder.get();
        Director::getInstance()->setRenderer(std::move(recorder));
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vh-label-XXXXXX";
        dir = mkdtemp(pattern);
        std::ofstream(dir / "fixture.fnt") << kFont;
        Image page;
        page.initWithColor(64, 32, Color4B::WHITE);
        page.saveToPNG((dir / "fixture_0.png").string());
        Log::setSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }

    void TearDown() override {
        // The sink holds this fixture's address, so it goes first; the font directory goes last,
        // once the engine is torn down.
        Log::resetSink();
        EngineTest::TearDown();
        fs::remove_all(dir);
    }

    // A bitmap label placed with its bottom left at (100, 100): node point (x, y) is drawn at pixel
    // (100 + x, 668 - y).
    Label* bitmapLabel(const std::string& text, float maxLineWidth = 0,
                       TextHAlignment alignment = TextHAlignment::LEFT) {
        Label* label = Label::createWithBMFont((dir / "fixture.fnt").string(), text, alignment, maxLineWidth);
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(100, 100);
        scene->addChild(label);
        return label;
    }

    UploadRecorder* uploads = nullptr;  // owned by the director
    fs::path dir;
    std::vector<std::string> lines;
};

TEST_F(LabelTest, BitmapGlyphsArePlacedByOffsetAdvanceAndKerningInOneBatch) {
    Label* label = bitmapLabel("AB");
    EXPECT_EQ(label->getContentSize(), Size(19, 24));  // 12 - 2 + 9 wide, one line high
    frame();

    ASSERT_EQ(renderer->draws.size(), 1u);
    const auto& v = renderer->draws[0].vertices;
    ASSERT_EQ(v.size(), 8u);
    // "A": x 1..11, y 2..22 in node space; corners bottom left, bottom right, top left, top right.
    EXPECT_FLOAT_EQ(v[0].x, 101);
    // Node y grows upwards from the line's bottom: the top of "A" is 24 - 2 = 22 and its bottom 22
    // - 20 = 2, so the pixels are 668 - 2 = 666 and 668 - 22 = 646.
    EXPECT_FLOAT_EQ(v[0].y, 666);
    EXPECT_FLOAT_EQ(v[3].x, 111);
    EXPECT_FLOAT_EQ(v[3].y, 646);
    EXPECT_FLOAT_EQ(v[0].u, 0);
    EXPECT_FLOAT_EQ(v[0].v, 20.0f / 32);
    EXPECT_FLOAT_EQ(v[3].u, 10.0f / 64);
    EXPECT_FLOAT_EQ(v[3].v, 0);
    // "B": pen 12 - 2 = 10, so x 10..18, y 0..20; its picture starts at (10, 4) on the page.
    EXPECT_FLOAT_EQ(v[4].x, 110);
    EXPECT_FLOAT_EQ(v[4].y, 668);
    EXPECT_FLOAT_EQ(v[7].x, 118);
    EXPECT_FLOAT_EQ(v[7].y, 648);
    EXPECT_FLOAT_EQ(v[7].u, 18.0f / 64);
    EXPECT_FLOAT_EQ(v[7].v, 4.0f / 32);
}

TEST_F(LabelTest, BitmapLinesWrapAtTheWidthAndAlign) {
    // "AB AB" needs 19 + 6 + 19 = 44, more than 25, so it breaks at the space, which then belongs
    // to neither line. The size keeps the full 25 and takes two lines of 24.
    Label* label = bitmapLabel("AB AB", 25, TextHAlignment::CENTER);
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"AB", "AB"}));
    EXPECT_EQ(label->getContentSize(), Size(25, 48));
    frame();
    const auto& v = renderer->draws.at(0).vertices;
    ASSERT_EQ(v.size(), 16u);
    // Centred: each 19 wide line starts 3 in; the second line's "A" sits one line height lower.
    EXPECT_FLOAT_EQ(v[0].x, 104);
    // (25 - 19) / 2 = 3 for centring plus the 1 of xoffset puts "A" at 100 + 4.
    EXPECT_FLOAT_EQ(v[8].x, 104);
    EXPECT_FLOAT_EQ(v[8].y - v[0].y, 24);

    label->setString("A\nBB");
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"A", "BB"}));
}

TEST_F(LabelTest, BitmapTextLaysOutAgainWhenItChangesIntoTheSameLineBuffer) {
    const std::string longText = "AB AB AB AB AB AB AB AB";  // beyond a string's inline room
    Label* label = bitmapLabel(longText);
    const Size longSize = label->getContentSize();
    // Only the address is kept, to be compared at the end. The text has 23 characters, so the
    // string stores it on the heap, where a reallocation would show.
    const char* buffer = label->getLines().at(0).data();

    label->setString("AB");
    EXPECT_EQ(label->getLines(), std::vector<std::string>{"AB"});
    EXPECT_EQ(label->getContentSize(), Size(19, 24));
    frame();
    EXPECT_EQ(renderer->draws.at(0).vertices.size(), 8u);

    label->setString(longText);
    EXPECT_EQ(label->getLines(), std::vector<std::string>{longText});
    EXPECT_EQ(label->getContentSize(), longSize);
    EXPECT_EQ(label->getLines().at(0).data(), buffer);
}

TEST_F(LabelTest, BitmapColourIsTheTextColourTimesTheNodesLook) {
    Label* label = bitmapLabel("A");
    label->setTextColor(Color4B(255, 128, 0, 255));
    label->setColor(Color3B(128, 255, 255));
    label->setOpacity(128);
    frame();
    const Color4B drawn = renderer->draws.at(0).vertices[0].color;
    // Each channel is a product over 255: red 255 * 128 / 255 = 128, green 128 * 255 / 255 = 128,
    // blue 0, alpha 255 * 128 / 255 = 128. Opacity goes into alpha alone; red and green are not
    // darkened by it.
    EXPECT_EQ(drawn, Color4B(128, 128, 0, 128));
}

TEST_F(LabelTest, MissingOrMalformedBitmapFontGivesNullAndOneLine) {
    std::ofstream(dir / "broken.fnt") << "nothing useful\n";
    EXPECT_EQ(Label::createWithBMFont((dir / "none.fnt").string(), "1"), nullptr);
    EXPECT_EQ(Label::createWithBMFont((dir / "broken.fnt").string(), "1"), nullptr);
    EXPECT_EQ(Label::createWithBMFont((dir / "broken.fnt").string(), "2"), nullptr);
    // One line for the missing file and one for the broken one: the second request for broken.fnt
    // fails silently, though its text differs.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(LabelTest, SystemFontPicksTheCJKFontForCJKText) {
    Label* latin = Label::createWithSystemFont("Gold", "Arial", 24);
    Label* chinese = Label::createWithSystemFont("金币 Gold", "Arial", 24);
    EXPECT_NE(latin->getTrueTypeFile().find("DejaVuSans.ttf"), std::string::npos);
    // The text mixes both scripts, and its Chinese part decides the font of the whole label,
    // whatever name was asked for.
    EXPECT_NE(chinese->getTrueTypeFile().find("wqy-microhei.ttc"), std::string::npos);
    EXPECT_GT(latin->getContentSize().width, 24);
    EXPECT_GT(latin->getContentSize().height, 20);
}

TEST_F(LabelTest, TrueTypeRendersOnlyWhenTheTextOrItsColourChanges) {
    Label* label = Label::createWithSystemFont("Loading", "", 30);
    scene->addChild(label);
    frame();
    ASSERT_EQ(uploads->uploads.size(), 1u);
    EXPECT_EQ(uploads->uploads[0].getWidth(), static_cast<int>(label->getContentSize().width));
    ASSERT_EQ(renderer->draws.size(), 1u);

    label->setColor(Color3B::RED);
    label->setOpacity(100);
    label->setString("Loading");
    frame();
    // Node colour and opacity go into the vertices, and setting the same string changes nothing,
    // so the picture from the first frame still serves.
    EXPECT_EQ(uploads->uploads.size(), 1u);
    EXPECT_EQ(renderer->draws.at(0).vertices[0].color, Color4B(255, 0, 0, 100));

    label->setString("7%");
    label->setTextColor(Color4B(143, 50, 10, 255));
    frame();
    // Two changes before one frame cost one upload, as the upload waits for the draw and does not
    // happen in the setters.
    EXPECT_EQ(uploads->uploads.size(), 2u);
}

TEST_F(LabelTest, TrueTypePictureHasTheTextColourAndTheOutline) {
    // Counts exact matches only. Smoothed edge pixels have other values, so the checks ask for
    // more than 20 and not for a fixed number.
    auto countPixels = [](const Image& image, const Color4B& colour) {
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                n += image.getPixel(x, y) == colour;
            }
        }
        return n;
    };
    Label* label = Label::createWithSystemFont("HI", "", 30);
    label->setTextColor(Color4B(255, 0, 0, 255));
    scene->addChild(label);
    frame();
    const float plainWidth = label->getContentSize().width;
    EXPECT_GT(countPixels(uploads->uploads.back(), Color4B(255, 0, 0, 255)), 20);
    EXPECT_EQ(countPixels(uploads->uploads.back(), Color4B(0, 0, 255, 255)), 0);

    label->enableOutline(Color4B(0, 0, 255, 255), 2);
    frame();
    EXPECT_FLOAT_EQ(label->getContentSize().width, plainWidth + 4);
    EXPECT_GT(countPixels(uploads->uploads.back(), Color4B(255, 0, 0, 255)), 20);
    EXPECT_GT(countPixels(uploads->uploads.back(), Color4B(0, 0, 255, 255)), 20);
}

TEST_F(LabelTest, TrueTypeBoxWrapsWordsAndKeepsItsSize) {
    Label* label = Label::createWithSystemFont("one two three four", "", 18, Size(120, 120));
    EXPECT_EQ(label->getContentSize(), Size(120, 120));
    EXPECT_GE(label->getLines().size(), 2u);
    for (const std::string& line : label->getLines()) {
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }
}

TEST_F(LabelTest, BitmapTextTooWideForItsBoxShrinksInsteadOfBreakingTheNumber) {
    Label* label = bitmapLabel("ABABAB");  // 10 + 9 + 10 + 9 + 10 + 9 = 57 wide at full size
    label->setDimensions(40, 24);
    EXPECT_EQ(label->getLines(), std::vector<std::string>{"ABABAB"})
        << "a word is never cut when it can shrink";
    // The width asks for a scale of at most about 40 / 57 = 0.70.
    EXPECT_LT(label->getFitScale(), 1.0f);
    EXPECT_GE(label->getFitScale(), Label::MIN_FIT_SCALE);
    EXPECT_LE(label->getTextBounds().getMaxX(), 40.0f);
    frame();
    for (const Vertex& v : renderer->draws.at(0).vertices) {
        EXPECT_GE(v.x, 100.0f);
        EXPECT_LE(v.x, 140.0f) << "glyphs stay inside the box";
    }
}

TEST_F(LabelTest, BitmapTextThatFitsKeepsItsSizeAndBounds) {
    Label* label = bitmapLabel("AB");
    label->setDimensions(40, 24);
    EXPECT_FLOAT_EQ(label->getFitScale(), 1.0f);
    // The text is exactly as high as the box, 24, and that still counts as fitting. The bounds are
    // those of the text, 19 wide, and not of the 40 wide box.
    EXPECT_EQ(label->getTextBounds(), Rect(0, 0, 19, 24));
}

TEST_F(LabelTest, TrueTypeTextWrapsFirstThenShrinksToStayInItsBox) {
    const struct {
        const char* text;
        Size box;
        bool shrinks;
    } cases[] = {
        {"one two", Size(200, 40), false},                                          // one line
        {"one two three four five", Size(120, 120), false},                         // wraps, fits
        {"one two three four five six seven eight nine ten", Size(120, 40), true},  // too many lines
        {"123456789012", Size(40, 30), true},                                       // one word too wide
        {"减速敌人，持续十秒，烧伤所有附近的敌人。", Size(100, 44), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithSystemFont(c.text, "", 20, c.box);
        EXPECT_EQ(label->getContentSize(), c.box);
        EXPECT_EQ(label->getFitScale() < 1.0f, c.shrinks);
        const Rect& drawn = label->getTextBounds();
        EXPECT_GT(drawn.size.width, 0.0f);
        EXPECT_GE(drawn.getMinX(), 0.0f);
        EXPECT_GE(drawn.getMinY(), 0.0f);
        EXPECT_LE(drawn.getMaxX(), c.box.width);
        EXPECT_LE(drawn.getMaxY(), c.box.height);
        for (const std::string& line : label->getLines()) {
            // rfind with position 0 can match only at the start, so this is a prefix test. The
            // Chinese text has no spaces and breaks between characters, where a comma or full stop
            // could otherwise come first.
            EXPECT_NE(line.rfind("，", 0), 0u) << "a line starts with closing punctuation";
            EXPECT_NE(line.rfind("。", 0), 0u) << "a line starts with closing punctuation";
        }
    }
}

TEST_F(LabelTest, AOneLineLabelShrinksInsteadOfWrapping) {
    // A height of 0 leaves the box open downwards, so only the width of 80 limits the text, and
    // wrapping comes before shrinking.
    Label* label = Label::createWithSystemFont("Level 160", "", 30, Size(80, 0));
    EXPECT_EQ(label->getLines().size(), 2u) << "wraps by default";
    label->setMaxLineCount(1);
    EXPECT_EQ(label->getLines(), std::vector<std::string>{"Level 160"});
    EXPECT_LT(label->getFitScale(), 1.0f);
    EXPECT_LE(label->getTextBounds().getMaxX(), 80.0f);
    label->setString("L 1");
    EXPECT_FLOAT_EQ(label->getFitScale(), 1.0f) << "a short text keeps its size";
}

TEST_F(LabelTest, TrueTypeBoundsFollowTheAlignment) {
    Label* left =
        Label::createWithSystemFont("ab", "", 20, Size(200, 100), TextHAlignment::LEFT, TextVAlignment::TOP);
    Label* right = Label::createWithSystemFont("ab", "", 20, Size(200, 100), TextHAlignment::RIGHT,
                                               TextVAlignment::BOTTOM);
    EXPECT_FLOAT_EQ(left->getTextBounds().getMinX(), 0.0f);
    // y grows upwards, so text at the top ends at the box height of 100 and text at the bottom
    // begins at 0.
    EXPECT_FLOAT_EQ(left->getTextBounds().getMaxY(), 100.0f);
    EXPECT_FLOAT_EQ(right->getTextBounds().getMaxX(), 200.0f);
    EXPECT_FLOAT_EQ(right->getTextBounds().getMinY(), 0.0f);
    EXPECT_EQ(left->getTextBounds().size, right->getTextBounds().size);
}

}  // namespace
}  // namespace vh
