/*
 * Pins down the list of search folders and the effect of its order. The plain tests look at the
 * list itself, by size, sample entries and one block of subfolders. The fixture hands the same
 * list to FileUtils and shows that the earliest folder holding a file decides which one is read.
 */
#include "core/SearchPaths.h"
#include "support/HeadlessFixture.h"

namespace {

TEST(SearchPathsTest, ListsTheFoldersInLookupOrder) {
    ASSERT_EQ(SEARCH_PATHS.size(), 53u);
    // The samples sit at the block borders: entry 4 is the game folder itself, 5 to 39 are its
    // subfolders, and 40 is the first entry after them.
    const std::pair<size_t, const char*> samples[] = {
        {0, "fonts"},
        {1, "imgs_480_800"},
        {4, "imgs_480_800/game"},
        {5, "imgs_480_800/game/axeSoldier"},
        {15, "imgs_480_800/game/magicitem_lava/lava_grow"},
        {39, "imgs_480_800/game/wolfKnight"},
        {40, "imgs_480_800/Loading"},
        {44, "imgs_480_800/stats"},
        {45, "particle"},
        {51, "xml"},
        {52, "/"},
    };
    for (const auto& [index, path] : samples) {
        EXPECT_EQ(SEARCH_PATHS[index], path) << "entry " << index;
    }
    for (size_t i = 5; i < 40; ++i) {
        // rfind limited to position 0 is a prefix test, so it returns 0 only when the path starts
        // with that text.
        EXPECT_EQ(SEARCH_PATHS[i].rfind("imgs_480_800/game/", 0), 0u) << SEARCH_PATHS[i];
    }
}

class SearchPathsLookupTest : public HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        vh::FileUtils::getInstance()->setSearchPaths(SEARCH_PATHS);
    }
};

// "a.txt" lies both in the root and in fonts. Since "/" is the last entry and "fonts" the first,
// the fonts copy must win.
TEST_F(SearchPathsLookupTest, TheFirstFolderHoldingANameWins) {
    writeResource("a.txt", "root");
    writeResource("fonts/a.txt", "fonts");
    writeResource("imgs_480_800/b.png", "images");
    writeResource("imgs_480_800/cover/b.png", "cover");
    writeResource("xml/c.xml", "xml");
    writeResource("sound/music/d.ogg", "music");
    const std::pair<const char*, const char*> cases[] = {
        {"a.txt", "fonts"},
        {"b.png", "images"},
        {"c.xml", "xml"},
        {"d.ogg", "music"},
        {"sound/music/d.ogg", "music"},
    };
    for (const auto& [name, content] : cases) {
        EXPECT_EQ(vh::FileUtils::getInstance()->getStringFromFile(name), content) << name;
    }
}

}  // namespace
