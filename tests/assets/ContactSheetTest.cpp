// The review sheets: one per monster kind, the archer, the icons and the buttons are written, and
// their pixels do not depend on how many workers drew the images (they arrive in any order).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/GeneratedResources.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kReviewSheets[] = {
    "monster-00-mouse.png",
    "monster-01-pig.png",
    "monster-02-wolf.png",
    "monster-03-knifeSoldier.png",
    "monster-04-stoneBird.png",
    "monster-05-axeSoldier.png",
    "monster-06-shieldSoldier.png",
    "monster-07-wolfCaptain.png",
    "monster-08-wolfKnight.png",
    "monster-09-shaman.png",
    "monster-10-boss1.png",
    "monster-11-stoneMachine.png",
    "archer.png",
    "icons.png",
    "buttons.png",
};

class ContactSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("contact_sheet_test_" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(base); }

    // Writes only the review sheets into base/name with the given worker count; returns the exit code.
    int review(const std::string& name, int threads) {
        std::string command = std::string("\"") + VH_ASSETGEN_PATH + "\" --contact-sheet \"" +
                              (base / name).string() + "\" --threads " + std::to_string(threads) + " > \"" +
                              (base / (name + ".log")).string() + "\" 2>&1";
        return std::system(command.c_str());
    }

    fs::path base;
};

TEST_F(ContactSheetTest, WritesTheReviewSheetsTheSameWhateverTheWorkerCount) {
    ASSERT_EQ(review("a", 2), 0) << GeneratedResources::readFile((base / "a.log").string());
    ASSERT_EQ(review("b", 8), 0) << GeneratedResources::readFile((base / "b.log").string());
    const std::string monsterPrefix = "monster-NN-";
    for (const std::string sheet : kReviewSheets) {
        GeneratedResources::Pixels pixels = GeneratedResources::readPng((base / "a" / sheet).string());
        EXPECT_GT(pixels.width, 0) << sheet << " missing or unreadable";
        // A kind's folder is named like the kind: a sheet for it means frames missed the kind's sheet.
        if (sheet.rfind("monster-", 0) == 0) {
            std::string folderSheet = sheet.substr(monsterPrefix.size());
            EXPECT_FALSE(fs::exists(base / "a" / folderSheet))
                << "frames left on the folder sheet " << folderSheet;
        }
    }
    auto first = GeneratedResources::listFiles((base / "a").string());
    auto second = GeneratedResources::listFiles((base / "b").string());
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [relative, path] : first) {
        ASSERT_EQ(second.count(relative), 1u) << relative << " only in the first run";
        EXPECT_TRUE(GeneratedResources::readFile(path) == GeneratedResources::readFile(second[relative]))
            << relative << " differs between runs";
    }
}

}  // namespace
