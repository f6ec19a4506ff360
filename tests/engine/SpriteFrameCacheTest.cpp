/*
 * Checks how sprite frames are read from a sheet, drawn, and dropped again when the scene changes.
 * The fixture writes real pictures and a plist to a temporary folder, which the cache finds
 * through the resource root and search path. Frames and textures are cached separately but cleaned
 * up together: a scene change keeps what is still held, and one held frame keeps its entire sheet.
 * Tests on lifetime therefore depend on who holds a frame or texture when the frame that applies
 * the new scene runs.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/EngineTest.h"
#include "vh/base/Log.h"
#include "vh/render/Image.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/scene/SpriteFrameCache.h"
#include "vh/scene/TextureCache.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The sheet has one frame of each kind: plain, trimmed (8 x 12 left of an original 12 x 16, with
// an offset) and rotated. A rotated frame's rectangle gives its upright size, 10 x 20, although it
// takes up 20 x 10 in the picture.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>plain.png</key>
    <dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>
    <key>trimmed.png</key>
    <dict><key>frame</key><string>{{16,0},{8,12}}</string><key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{12,16}</string></dict>
    <key>turned.png</key>
    <dict><key>frame</key><string>{{32,0},{10,20}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{10,20}</string></dict>
  </dict>
  <key>metadata</key>
  <dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string>
    <key>size</key><string>{64,32}</string></dict>
</dict>
</plist>)";

// A 64x32 sheet and its plist in a temporary resource folder.
class SpriteFrameCacheTest : public test::EngineTest {
  protected:
    // The files are written before the resource root and search path point at them. The path entry
    // lets tests ask for sheet.plist without naming the sheets folder.
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::temp_directory_path() / ("vh_sheet_" + std::to_string(getpid()));
        fs::create_directories(dir / "sheets");
        Image picture;
        picture.initWithColor(64, 32, Color4B(0, 255, 0, 255));
        picture.saveToPNG((dir / "sheets/sheet.png").string());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything reads the plist.
        std::ofstream(dir / "sheets/sheet.plist") << kSheet;
        picture.initWithColor(4, 4, Color4B(0, 0, 255, 255));
        picture.saveToPNG((dir / "sheets/loose.png").string());
        picture.saveToPNG((dir / "sheets/other.png").string());
        FileUtils::getInstance()->setResourceRoot(dir.string());
        FileUtils::getInstance()->setSearchPaths({"sheets"});
        cache = SpriteFrameCache::getInstance();
    }
    void TearDown() override {
        // A test may have installed a sink that writes to one of its local variables, which are
        // gone by now, so it is removed before the rest of the teardown can log.
        Log::resetSink();
        EngineTest::TearDown();  // also drops the frame cache
        // The folder goes last, once the engine that reads from it has been torn down.
        fs::remove_all(dir);
    }

    // Replaces the running scene by a new one holding `children` and runs the frame that applies it
    // (the autorelease pool is drained first, so only real holders count).
    void changeSceneTo(std::initializer_list<Node*> children) {
        Scene* next = Scene::create();
        for (Node* child : children) {
            next->addChild(child);
        }
        // The replacement only takes effect in the next frame, so the caches are unchanged until
        // frame() has run.
        Director::getInstance()->replaceScene(next);
        frame();
    }
    static TextureCache* textures() { return Director::getInstance()->getTextureCache(); }

    fs::path dir;
    SpriteFrameCache* cache = nullptr;
};

TEST_F(SpriteFrameCacheTest, SheetFramesKeepTheirRectsOffsetsAndSizes) {
    cache->addSpriteFramesWithFile("sheet.plist");
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
    SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getRect(), Rect(16, 0, 8, 12));
    EXPECT_EQ(trimmed->getOffset(), Vec2(1, -1));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(12, 16));
    EXPECT_FALSE(trimmed->isRotated());
    EXPECT_EQ(trimmed->getTexture()->getContentSize(), Size(64, 32));
    EXPECT_TRUE(cache->getSpriteFrameByName("turned.png")->isRotated());
    // Frames of one sheet share a single texture object rather than loading the picture once per
    // frame.
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png")->getTexture(), trimmed->getTexture());
    EXPECT_EQ(cache->getSpriteFrameByName("unknown.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, LoadingASheetAgainChangesNothing) {
    // The picture is named explicitly here; the other form of the call takes it from the plist's
    // metadata.
    cache->addSpriteFramesWithFile("sheet.plist", "sheet.png");
    SpriteFrame* first = cache->getSpriteFrameByName("plain.png");
    Sprite* user = Sprite::createWithSpriteFrame(first);
    cache->addSpriteFramesWithFile("sheet.plist", "sheet.png");
    // The second load must leave the existing frame objects in place, not swap in equal copies, so
    // a sprite that already uses one still matches the cache.
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png"), first);
    EXPECT_EQ(user->getSpriteFrame(), first);
}

TEST_F(SpriteFrameCacheTest, MissingSheetOrPictureAddsNothing) {
    std::vector<std::string> lines;
    // The sink collects log lines in order; the first and last are compared below with the
    // messages for the missing sheet and the missing frame.
    Log::setSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    cache->addSpriteFramesWithFile("absent.plist");
    // The plist exists but its picture does not. The sheet must then count as not loaded, with
    // none of its frames added.
    cache->addSpriteFramesWithFile("sheet.plist", "absent.png");
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_EQ(lines.front(), "SPRITEFRAME: sheet [absent.plist] not found");
    EXPECT_EQ(Sprite::createWithSpriteFrameName("plain.png"), nullptr);
    EXPECT_EQ(lines.back(), "SPRITEFRAME: [plain.png] not found");
}

TEST_F(SpriteFrameCacheTest, TrimmedFrameIsDrawnAtItsOffsetInsideTheOriginalSize) {
    cache->addSpriteFramesWithFile("sheet.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite reports the untrimmed size, so layout does not depend on how much was cut away.
    EXPECT_EQ(sprite->getContentSize(), Size(12, 16));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    const Vertex& bottomLeft = renderer->draws[0].vertices[0];
    // Centre anchor puts the 12x16 box at (94, 92); the 8x12 picture sits 2+1 right and 2-1 up in it.
    EXPECT_FLOAT_EQ(bottomLeft.x, 97);
    // Design y 93 is 92 + 1, turned over because output y is counted from the top of the 768 high
    // screen.
    EXPECT_FLOAT_EQ(bottomLeft.y, 768 - 93);
    EXPECT_FLOAT_EQ(bottomLeft.u, 16.0f / 64);
    // v is counted from the top of the picture, so the frame's lower edge is at row 12 of 32.
    EXPECT_FLOAT_EQ(bottomLeft.v, 12.0f / 32);
}

TEST_F(SpriteFrameCacheTest, RotatedFrameSamplesTheTurnedRegion) {
    cache->addSpriteFramesWithFile("sheet.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    // The content size is that of the upright picture, not of the 20 x 10 area stored in the
    // sheet.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));
    scene->addChild(sprite);
    frame();
    ASSERT_EQ(renderer->draws.size(), 1u);
    const auto& v = renderer->draws[0].vertices;
    // Stored 20 wide and 10 high at (32, 0): the upright bottom-left is the stored top-left.
    EXPECT_FLOAT_EQ(v[0].u, 32.0f / 64);
    EXPECT_FLOAT_EQ(v[0].v, 0);
    // The upright top-right corner is the stored bottom-right: u reaches 32 + 20 = 52 and v
    // reaches 10, so width and height have changed places.
    EXPECT_FLOAT_EQ(v[3].u, 52.0f / 64);
    EXPECT_FLOAT_EQ(v[3].v, 10.0f / 32);
}

// The scene being left holds a loose picture; the next one holds one frame of the sheet; a picture was
// loaded and never used. After the change only what the next scene holds is cached: all of the sheet
// (a button may switch to another of its frames), not the others.
TEST_F(SpriteFrameCacheTest, ASceneChangeKeepsWhatTheNewSceneHoldsAndDropsTheRest) {
    Director::getInstance()->getRunningScene()->addChild(Sprite::create("loose.png"));
    textures()->addImage("other.png");
    cache->addSpriteFramesWithFile("sheet.plist");
    // The sprite is in no scene yet. It has to be added to the next one before a frame runs, which
    // changeSceneTo does, or nothing would hold the sheet.
    Sprite* user = Sprite::createWithSpriteFrameName("trimmed.png");

    changeSceneTo({user});
    EXPECT_EQ(textures()->getTextureForKey("loose.png"), nullptr);
    EXPECT_EQ(textures()->getTextureForKey("other.png"), nullptr);
    ASSERT_NE(textures()->getTextureForKey("sheet.png"), nullptr);
    EXPECT_EQ(user->getTexture(), textures()->getTextureForKey("sheet.png"));
    EXPECT_EQ(cache->getSpriteFrameByName("trimmed.png"), user->getSpriteFrame());
    // The new scene uses neither of these frames; they stay because trimmed.png, from the same
    // sheet, is held.
    for (const char* name : {"plain.png", "turned.png"}) {
        EXPECT_NE(cache->getSpriteFrameByName(name), nullptr) << name;
    }
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
}

TEST_F(SpriteFrameCacheTest, ASheetNobodyHoldsIsDroppedWholeAndReadAgainWhenAskedFor) {
    cache->addSpriteFramesWithFile("sheet.plist");
    // An empty scene holds nothing, so the frames, the texture and the record that the sheet was
    // loaded must all go together.
    changeSceneTo({});
    for (const char* name : {"plain.png", "trimmed.png", "turned.png"}) {
        EXPECT_EQ(cache->getSpriteFrameByName(name), nullptr) << name;
    }
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_EQ(textures()->getTextureForKey("sheet.png"), nullptr);

    // Had the sheet still been marked as loaded, this call would do nothing and the frames would
    // stay missing.
    cache->addSpriteFramesWithFile("sheet.plist");
    SpriteFrame* again = cache->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getRect(), Rect(16, 0, 8, 12));
    EXPECT_EQ(again->getTexture(), textures()->getTextureForKey("sheet.png"));
}

// A frame added on its own goes as soon as nothing else holds it, like a texture.
TEST_F(SpriteFrameCacheTest, AFrameAddedAloneStaysWhileItIsHeld) {
    // Both frames are added the same way and differ only in the extra reference taken below, so
    // that alone decides which one survives.
    SpriteFrame* held = SpriteFrame::create("loose.png", Rect(0, 0, 4, 4));
    cache->addSpriteFrame(held, "held.png");
    cache->addSpriteFrame(SpriteFrame::create("other.png", Rect(0, 0, 2, 2)), "unheld.png");
    // The reference has to be taken before the scene changes, as the frame that applies the change
    // also clears out what nobody holds.
    held->retain();
    changeSceneTo({});
    EXPECT_EQ(cache->getSpriteFrameByName("held.png"), held);
    // The held frame keeps its texture cached as well, while the texture of the other frame goes
    // with it.
    EXPECT_EQ(textures()->getTextureForKey("loose.png"), held->getTexture());
    EXPECT_EQ(cache->getSpriteFrameByName("unheld.png"), nullptr);
    EXPECT_EQ(textures()->getTextureForKey("other.png"), nullptr);
    // Gives back the reference taken above, now that the checks are done.
    held->release();
}

}  // namespace
}  // namespace vh
