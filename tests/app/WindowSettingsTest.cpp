/*
 * Tests WindowSettings against real files: a save read back, bad lines skipped, a missing file,
 * and the default path taken from the environment. The fixture gives each test a folder under the
 * system's temporary directory, named after the test and removed before and after it. write() puts
 * text into a file there and returns the path that load() takes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "WindowSettings.h"

namespace {

class WindowSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("vh-window-settings-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run left behind. The folder is not created here, because the
        // save test needs it to be missing.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string write(const std::string& text) {
        std::filesystem::create_directories(folder);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(folder / "window.ini") << text;
        return (folder / "window.ini").string();
    }
    std::filesystem::path folder;
};

TEST_F(WindowSettingsTest, AFileReadsBackWhatWasSavedInAFolderMadeForIt) {
    WindowSettings saved;
    saved.width = 1280;
    saved.height = 720;
    saved.fullscreen = true;
    std::string path = (folder / "deeper" / "window.ini").string();
    ASSERT_TRUE(saved.save(path));
    WindowSettings read;
    ASSERT_TRUE(read.load(path));
    EXPECT_EQ(read.width, 1280);
    EXPECT_EQ(read.height, 720);
    EXPECT_TRUE(read.fullscreen);
}

// load() succeeds even when no line is usable. Fields without a good line keep the values of a new
// object, 800, 600 and false: "width=10" and "height=99999" are refused by size and "yes" is not
// taken as true, so the third case ends at 800x600 without fullscreen.
TEST_F(WindowSettingsTest, BadLinesAreSkippedAndTheGoodOnesStillCount) {
    struct Case {
        const char* text;
        int width;
        int height;
        bool fullscreen;
    };
    const Case cases[] = {
        {"width=1024\nheight=640\nfullscreen=false\n", 1024, 640, false},
        {"width=huge\nheight=640\n", 800, 640, false},
        {"width=10\nheight=99999\nfullscreen=yes\n", 800, 600, false},
        {"# comment\r\n\r\nfullscreen=true\r\nwidth=900\r\n", 900, 600, true},
        {"colour=blue\nwidth\n=3\n", 800, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WindowSettings settings;
        ASSERT_TRUE(settings.load(write(c.text)));
        EXPECT_EQ(settings.width, c.width);
        EXPECT_EQ(settings.height, c.height);
        EXPECT_EQ(settings.fullscreen, c.fullscreen);
    }
}

TEST_F(WindowSettingsTest, AMissingFileChangesNothing) {
    WindowSettings settings;
    // Differs from the default of 800, so a failed load that reset the fields would show.
    settings.width = 1000;
    EXPECT_FALSE(settings.load((folder / "none.ini").string()));
    EXPECT_EQ(settings.width, 1000);
}

TEST_F(WindowSettingsTest, TheFileLivesInTheXdgConfigFolderElseInDotConfig) {
    // Copied into strings because setenv may invalidate the pointer getenv returned. The variables
    // belong to the whole process, so they are put back below; the checks use EXPECT, which lets
    // the test run on to that point after a failure.
    std::string oldConfig = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(WindowSettings::defaultPath(), "/cfg/volleyhold/window.ini");
    setenv("XDG_CONFIG_HOME", "", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(WindowSettings::defaultPath(), "/home/player/.config/volleyhold/window.ini");
    setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
    // With no earlier value to restore, the setenv above still leaves the variable defined, so it
    // is removed.
    if (oldConfig.empty()) {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
