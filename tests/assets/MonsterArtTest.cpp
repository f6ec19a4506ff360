// Monster frames against the design insets: every frame leaves a positive hit rectangle, and on
// each kind's first run frame (its size and its still pose in battle) the body fills it.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "assets/GeneratedResources.h"

namespace {

namespace fs = std::filesystem;

// Pixels taken off each side of a frame to get its hit rectangle.
struct Insets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Share of the hit rectangle that must be covered by the body (alpha at least half).
constexpr double kMinCoverage = 0.5;

// Holds the lookups that lead from a frame name to its pixels: the index gives a plist identifier,
// fileById its file name, and paths its place on disk.
class MonsterArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        index = GeneratedResources::readIndex(GeneratedResources::root());
        ASSERT_TRUE(index.parsed);
        for (const auto& [relative, full] : GeneratedResources::listFiles(GeneratedResources::root())) {
            // Keyed by bare file name because the index lists names without folders. If two
            // folders hold the same name, the later one in relative path order is kept.
            paths[fs::path(relative).filename().string()] = full;
        }
        // The two arrays are paired by position, and the loop stops at the shorter one so that
        // unequal lengths cannot read past an end.
        for (size_t i = 0; i < index.fileName.size() && i < index.fileIndex.size(); ++i) {
            fileById[index.fileIndex[i]] = index.fileName[i];
        }
    }

    // The frame's pixels cut out of its sheet page; width 0 when it cannot be found.
    GeneratedResources::Pixels frame(const std::string& name) {
        GeneratedResources::Pixels out;
        for (size_t j = 0; j < index.textureName.size(); ++j) {
            if (index.textureName[j] != name) {
                continue;
            }
            const std::string& plist = fileById[index.texturePlist[j]];
            GeneratedResources::Sheet sheet = GeneratedResources::readSheet(paths[plist]);
            // Many frames share one page, so its decoded image is kept under the plist name and
            // read once per fixture. The plist itself is parsed again on each call.
            auto page = pages.find(plist);
            if (page == pages.end()) {
                fs::path image = fs::path(paths[plist]).parent_path() / sheet.textureFileName;
                page = pages.emplace(plist, GeneratedResources::readPng(image.string())).first;
            }
            // A name the sheet lacks yields a rectangle of zeros, so the loops below copy nothing
            // and the width stays 0.
            GeneratedResources::Rect r = sheet.frames[name];
            out.width = r.w;
            out.height = r.h;
            for (int y = 0; y < r.h; ++y) {
                for (int x = 0; x < r.w; ++x) {
                    for (int c = 0; c < 4; ++c) {
                        // Offset of one channel in the page. With a page 100 wide and a frame at
                        // (10,5), pixel (2,1) is at ((5+1)*100 + 10 + 2) * 4 = 2448. The rectangle
                        // must lie inside the page, which SheetBuilderTest checks.
                        out.rgba.push_back(
                            page->second.rgba[(size_t(r.y + y) * page->second.width + r.x + x) * 4 + c]);
                    }
                }
            }
        }
        return out;
    }

    GeneratedResources::Index index;
    std::map<std::string, std::string> paths;
    std::map<std::string, std::string> fileById;
    std::map<std::string, GeneratedResources::Pixels> pages;
};

TEST_F(MonsterArtTest, HitRectanglesArePositiveAndFilledByTheBody) {
    const std::regex insetPattern("insets l(\\d+) r(\\d+) t(\\d+) b(\\d+)");
    int kinds = 0;
    for (const auto& row : GeneratedResources::readList("images.tsv")) {
        std::smatch m;
        // Only rows whose sixth cell contains an inset note are examined; shorter rows and other
        // images are passed over.
        if (row.size() < 6 || !std::regex_search(row[5], m, insetPattern)) {
            continue;
        }
        Insets in{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
        const std::string& name = row[0];
        GeneratedResources::Pixels pixels = frame(name);
        ASSERT_GT(pixels.width, 0) << name << " not found";
        // A 100x80 frame with "insets l10 r12 t4 b6" leaves 78x70.
        int w = pixels.width - in.left - in.right;
        int h = pixels.height - in.top - in.bottom;
        EXPECT_TRUE(w > 0 && h > 0) << name << " leaves no hit rectangle";
        bool first =
            name.find("Run01.png") != std::string::npos || name.find("Fly01.png") != std::string::npos;
        // An empty rectangle has already been reported, and going on would divide by zero or
        // sample outside the frame.
        if (!first || w <= 0 || h <= 0) {
            continue;
        }
        ++kinds;
        int covered = 0;
        for (int y = in.top; y < in.top + h; ++y) {
            for (int x = in.left; x < in.left + w; ++x) {
                // Alpha runs from 0 to 255, so 128 is the first value at least half opaque. A
                // 78x70 rectangle needs 2730 such pixels out of 5460.
                covered += pixels.alpha(x, y) >= 128 ? 1 : 0;
            }
        }
        EXPECT_GE(double(covered) / (w * h), kMinCoverage) << name << " body does not fill its hit rectangle";
    }
    // Catches an empty or renamed list, with which the loop would check nothing and still pass.
    EXPECT_EQ(kinds, 12) << "first run frames of all twelve kinds";
}

}  // namespace
