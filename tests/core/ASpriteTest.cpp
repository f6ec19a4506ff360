/*
 * Checks how ASprite turns an image name into a sprite or a frame with the help of file_list.json.
 * A loose file is loaded directly, while a frame name leads to its sheet's plist and texture and
 * ends in the shared sprite frame cache. Each test works on a small resource set written by the
 * set-up, and builds the index only after the JSON it wants is in place. The tests of damaged
 * indexes also count log lines, so what is already in logLines matters to them.
 */
#include "core/ASprite.h"
#include "support/GameFixture.h"
#include "vh/render/Image.h"
#include "vh/render/Texture2D.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/scene/SpriteFrameCache.h"

namespace {

// Builds one plist frame. The rect is written as {{x,y},{width,height}}; with no offset and no
// rotation, the sprite's content size is the given source size. The strings go into the XML
// unescaped, so they must not contain markup characters.
std::string frameEntry(const std::string& name, const std::string& rect, const std::string& size) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>" +
           size + "</string></dict>";
}

// A tiny resource set: one loose 4 x 3 image and an 8 x 8 sheet with two frames, and their index.
class ASpriteTest : public GameFixture {
  protected:
    // Writes the files but does not build the index, which leaves a test free to replace
    // file_list.json first.
    void SetUp() override {
        GameFixture::SetUp();
        writeImage("imgs_480_800/loose.png", 4, 3);
        writeImage("imgs_480_800/sheet.png", 8, 8);
        writeResource("imgs_480_800/sheet.plist",
                      "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
                          frameEntry("frame_a.png", "{{0,0},{4,4}}", "{4,4}") +
                          frameEntry("frame_b.png", "{{4,0},{4,8}}", "{4,8}") +
                          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                          "<key>textureFileName</key><string>sheet.png</string>"
                          "<key>size</key><string>{8,8}</string></dict></dict></plist>");
        // The arrays are read in parallel by position, and the texture arrays refer to files by id
        // instead of by name. For frame_b.png, at position 1, the plist id f1 leads to sheet.plist
        // and the image id f2 to sheet.png.
        writeResource("file_list.json", R"({
            "file_name": ["loose.png", "sheet.plist", "sheet.png"],
            "file_index": ["f0", "f1", "f2"],
            "texture_name": ["frame_a.png", "frame_b.png"],
            "texture_plist": ["f1", "f1"],
            "texture_image": ["f2", "f2"]
        })");
    }

    // A failed ASSERT here leaves only this helper, but as it is called from SetUp, googletest
    // then skips the test body.
    void writeImage(const std::string& relativePath, int width, int height) {
        vh::Image image;
        ASSERT_TRUE(image.initWithColor(width, height, vh::Color4B(200, 40, 40, 255)));
        std::filesystem::create_directories(
            std::filesystem::path(resourceRoot() + "/" + relativePath).parent_path());
        ASSERT_TRUE(image.saveToPNG(resourceRoot() + "/" + relativePath));
    }

    // Builds the index anew from the file_list.json present at the time of the call. It has to be
    // called again after the file is rewritten, and before the static create and pushImage are
    // used.
    static ASprite* index() { return ASprite::createInstance(); }
};

TEST_F(ASpriteTest, TheIndexTellsFilesFromFrames) {
    ASprite* sprites = index();
    EXPECT_TRUE(sprites->fileExists("loose.png"));
    EXPECT_FALSE(sprites->fileExists("frame_a.png"));
    EXPECT_EQ(sprites->getTexturePlist("frame_b.png"), "sheet.plist");
    EXPECT_EQ(sprites->getTextureImage("frame_b.png"), "sheet.png");
    // An empty string is the answer both for a file that is no frame and for a name the index does
    // not hold.
    EXPECT_EQ(sprites->getTexturePlist("loose.png"), "");
    EXPECT_EQ(sprites->getTextureImage("unknown.png"), "");
}

TEST_F(ASpriteTest, ALooseImageIsLoadedDirectly) {
    index();
    vh::Sprite* sprite = ASprite::create("loose.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), vh::Size(4, 3));
    EXPECT_FALSE(vh::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("sheet.plist"));
}

TEST_F(ASpriteTest, AFrameLoadsItsSheetOnFirstUse) {
    index();
    // The cache must be empty of this frame beforehand; otherwise the checks below would not show
    // that create loaded the sheet.
    EXPECT_EQ(vh::SpriteFrameCache::getInstance()->getSpriteFrameByName("frame_b.png"), nullptr);
    vh::Sprite* sprite = ASprite::create("frame_b.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), vh::Size(4, 8));
    vh::SpriteFrame* cached = vh::SpriteFrameCache::getInstance()->getSpriteFrameByName("frame_b.png");
    EXPECT_EQ(sprite->getSpriteFrame(), cached);
    vh::Sprite* again = ASprite::create("frame_b.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getSpriteFrame(), cached) << "the second sprite comes from the frame cache";
}

TEST_F(ASpriteTest, PushImageGivesAFrameOfTheWholeLooseImage) {
    index();
    vh::SpriteFrame* frame = ASprite::pushImage("loose.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), vh::Rect(0, 0, 4, 3));
    EXPECT_EQ(frame->getTexture()->getPixelsWide(), 4);
}

TEST_F(ASpriteTest, PushImageGivesTheCachedFrameOfASheet) {
    index();
    vh::SpriteFrame* frame = ASprite::pushImage("frame_a.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame, vh::SpriteFrameCache::getInstance()->getSpriteFrameByName("frame_a.png"));
    EXPECT_EQ(frame->getRect(), vh::Rect(0, 0, 4, 4));
}

TEST_F(ASpriteTest, AnUnknownNameGivesNull) {
    index();
    EXPECT_EQ(ASprite::create("nothing.png"), nullptr);
    EXPECT_TRUE(hasLogLine("ASprite::create is NULL EEEEEEEEEEEEE"));
    EXPECT_EQ(ASprite::pushImage("nothing.png"), nullptr);
}

TEST_F(ASpriteTest, ABrokenIndexIsReportedAndLeavesTheLookupsEmpty) {
    // The first text lacks its closing brace and the second is empty, so both fail to parse. The
    // other two are valid JSON of the wrong shape, which is why only two parse errors are counted
    // after the loop.
    const char* broken[] = {
        R"({"file_name": ["loose.png"], "file_index": ["f0"] )",
        "",
        "[1, 2, 3]",
        R"({"file_name": "loose.png", "file_index": 0})",
    };
    for (const char* text : broken) {
        writeResource("file_list.json", text);
        ASprite* sprites = index();
        EXPECT_FALSE(sprites->fileExists("loose.png")) << text;
        EXPECT_EQ(ASprite::create("loose.png"), nullptr) << text;
    }
    EXPECT_EQ(countLogLines("GetParseError "), 2);
}

// JSON that parses but is not an image index: one error naming the index file and saying what is
// wrong, the index counts as damaged, and the images it would have named add no line each.
TEST_F(ASpriteTest, AWellFormedIndexOfTheWrongShapeIsOneErrorNamingTheFile) {
    // The second field is the fragment the error must contain, here the part that is missing or
    // has the wrong type. In the last row the first four arrays are well formed and only
    // texture_image, an object, is at fault.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[1, 2, 3]", "not an object"},
        {"{}", "\"file_name\""},
        {R"({"file_name": "loose.png", "file_index": 0})", "\"file_name\""},
        {R"({"file_name": ["loose.png"], "file_index": ["f0"]})", "\"texture_name\""},
        {R"({"file_name": ["loose.png"], "file_index": ["f0"], "texture_name": [], "texture_plist": [],
            "texture_image": {}})",
         "\"texture_image\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        logLines.clear();
        writeResource("file_list.json", c.text);
        ASprite* sprites = index();
        EXPECT_TRUE(sprites->isIndexDamaged());
        // This lookup comes before the line count on purpose of the check: a failed create on a
        // damaged index must add no line of its own.
        EXPECT_EQ(ASprite::create("frame_a.png"), nullptr);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("[file_list.json] is not an image index"), std::string::npos)
            << logLines[0];
        EXPECT_NE(logLines[0].find(c.says), std::string::npos) << logLines[0];
    }
}

TEST_F(ASpriteTest, AnIndexNestedAMillionDeepIsOneErrorNamingTheFile) {
    // The first text nests arrays a million levels deep, which would exhaust the stack of a parser
    // that makes one call per level without a limit. The second opens another brace where a member
    // name has to stand.
    const std::string deep[] = {std::string(1000000, '['), "{\"file_name\":" + std::string(1000000, '{')};
    for (const std::string& text : deep) {
        logLines.clear();
        writeResource("file_list.json", text);
        ASprite* sprites = index();
        EXPECT_FALSE(sprites->fileExists("loose.png"));
        EXPECT_EQ(ASprite::create("loose.png"), nullptr);
        EXPECT_EQ(countLogLines("[file_list.json] GetParseError "), 1) << text.substr(0, 20);
        // The damaged index is the one line: no per-image line follows it.
        EXPECT_EQ(logLines.size(), 1u);
    }
}

TEST_F(ASpriteTest, EntriesWithAMissingPartAreSkipped) {
    // The arrays differ in length. orphan.png has no id at position 3 and frame_b.png no plist at
    // position 1, so neither is usable, and the 7 is not a name at all. frame_a.png has all its
    // parts and must still load.
    writeResource("file_list.json", R"({
        "file_name": ["loose.png", "sheet.plist", "sheet.png", "orphan.png"],
        "file_index": ["f0", "f1", "f2"],
        "texture_name": ["frame_a.png", "frame_b.png", 7],
        "texture_plist": ["f1"],
        "texture_image": ["f2", "f2", "f2"]
    })");
    ASprite* sprites = index();
    EXPECT_TRUE(sprites->fileExists("sheet.png"));
    EXPECT_FALSE(sprites->fileExists("orphan.png"));
    EXPECT_NE(ASprite::create("frame_a.png"), nullptr);
    EXPECT_EQ(sprites->getTexturePlist("frame_b.png"), "");
    EXPECT_EQ(ASprite::create("frame_b.png"), nullptr);
}

TEST_F(ASpriteTest, TheGeneratedIndexFindsLooseImagesAndFrames) {
    if (!useGeneratedResources()) {
        GTEST_SKIP() << "generated resources not built";
    }
    ASprite* sprites = index();
    // The names to try are taken from the index itself, so the test does not depend on particular
    // images being generated.
    rapidjson::Document doc;
    doc.Parse(vh::FileUtils::getInstance()->getStringFromFile("file_list.json").c_str());
    ASSERT_FALSE(doc.HasParseError());
    std::string frame = ASprite::getStringValueFromArray_json(doc, "texture_name", 0, "");
    std::string loose;
    for (int i = 0; i < ASprite::getArrayCount_json(doc, "file_name", 0) && loose.empty(); ++i) {
        std::string name = ASprite::getStringValueFromArray_json(doc, "file_name", i, "");
        // A png beside a plist of the same name is a sheet's texture, not a loose image. For
        // sheet.png, cutting four characters and adding .plist gives sheet.plist, which exists, so
        // that name is passed over.
        if (name.ends_with(".png") && !sprites->fileExists(name.substr(0, name.size() - 4) + ".plist")) {
            loose = name;
        }
    }
    ASSERT_FALSE(frame.empty());
    ASSERT_FALSE(loose.empty());
    EXPECT_NE(ASprite::create(loose), nullptr) << loose;
    EXPECT_NE(ASprite::create(frame), nullptr) << frame;
    EXPECT_EQ(countLogLines("ASprite::create is NULL"), 0);
}

}  // namespace
