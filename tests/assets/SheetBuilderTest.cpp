// Every generated sprite sheet: its plist parses, names its page image with the image's real
// size, and every frame lies inside the page without overlapping another frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "assets/GeneratedResources.h"

namespace {

namespace fs = std::filesystem;

// File names of the plists that frames refer to, in index order. Each frame repeats its sheet's
// identifier, so the set reduces them to one entry per sheet.
std::vector<std::string> sheetPlists() {
    std::vector<std::string> plists;
    GeneratedResources::Index index = GeneratedResources::readIndex(GeneratedResources::root());
    std::set<std::string> plistIds(index.texturePlist.begin(), index.texturePlist.end());
    for (size_t i = 0; i < index.fileName.size() && i < index.fileIndex.size(); ++i) {
        if (plistIds.count(index.fileIndex[i])) {
            plists.push_back(index.fileName[i]);
        }
    }
    return plists;
}

// Strict comparisons let frames touch: one at x 0 with width 10 and one at x 10 share an edge but
// no pixel, since 10 < 10 is false.
bool overlap(const GeneratedResources::Rect& a, const GeneratedResources::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(SheetBuilderTest, FramesLieInsideTheirPageWithoutOverlap) {
    std::map<std::string, std::string> paths;
    for (const auto& [relative, full] : GeneratedResources::listFiles(GeneratedResources::root())) {
        paths[fs::path(relative).filename().string()] = full;
    }
    std::vector<std::string> plists = sheetPlists();
    // An unreadable index also ends up here as an empty list, which must not count as success.
    ASSERT_FALSE(plists.empty());
    for (const std::string& plist : plists) {
        SCOPED_TRACE(plist);
        ASSERT_EQ(paths.count(plist), 1u);
        GeneratedResources::Sheet sheet = GeneratedResources::readSheet(paths[plist]);
        ASSERT_TRUE(sheet.parsed);
        // The page name in the metadata is taken relative to the plist's own folder.
        fs::path page = fs::path(paths[plist]).parent_path() / sheet.textureFileName;
        GeneratedResources::Pixels pixels = GeneratedResources::readPng(page.string());
        ASSERT_GT(pixels.width, 0) << "cannot read " << page;
        EXPECT_EQ(sheet.width, pixels.width);
        EXPECT_EQ(sheet.height, pixels.height);
        EXPECT_FALSE(sheet.frames.empty());
        // Each frame is compared only with those placed before it, so each pair is tested once.
        std::vector<GeneratedResources::Rect> placed;
        for (const auto& [name, r] : sheet.frames) {
            EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= pixels.width &&
                        r.y + r.h <= pixels.height)
                << name << " at {" << r.x << "," << r.y << "," << r.w << "," << r.h << "}";
            // Equal sizes mean that frames are stored untrimmed, so a frame's rectangle in the
            // page is the whole image.
            EXPECT_EQ(sheet.sourceSizes[name].w, r.w) << name;
            EXPECT_EQ(sheet.sourceSizes[name].h, r.h) << name;
            for (const auto& other : placed) {
                EXPECT_FALSE(overlap(r, other)) << name << " overlaps another frame";
            }
            placed.push_back(r);
        }
    }
}

}  // namespace
