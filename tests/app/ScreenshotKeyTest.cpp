/*
 * Checks where F12 screenshots are saved, what they are named, and that a key press in a scripted
 * run writes a PNG and shows a message. The folder and name tests call ScreenshotKey directly
 * against temporary folders, while the last one plays a script through ShellRun and reads back its
 * output, picture and dump. Environment variables are shared by the whole process, so each change
 * goes through a scoped object that puts the old value back when its block ends.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScreenshotKey.h"
#include "ShellRun.h"

namespace {

namespace fs = std::filesystem;

// Sets (or with nullptr unsets) an environment variable for the test's length.
class ScopedEnv {
  public:
    // The old value is copied before the variable changes, since the pointer from getenv may not
    // survive setenv or unsetenv.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        const char* old = std::getenv(name);
        _had = old != nullptr;
        _old = _had ? old : "";
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _had ? setenv(_name, _old.c_str(), 1) : unsetenv(_name); }

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* _name;
    // Tells a variable that was unset from one that was set but empty, which `_old` alone cannot.
    bool _had = false;
    std::string _old;
};

TEST(ScreenshotKeyTest, ThePicturesFolderComesFromTheEnvironmentThenUserDirsThenTheSaveFolder) {
    // The process id keeps test processes running at once out of each other's folders.
    const fs::path home = fs::temp_directory_path() / ("vh-shot-home-" + std::to_string(::getpid()));
    fs::create_directories(home / ".config");
    const struct {
        const char* what;
        const char* pictures;  // $XDG_PICTURES_DIR, or null
        const char* userDirs;  // the XDG_PICTURES_DIR line of user-dirs.dirs, or null for no file
        std::string expected;
    } cases[] = {
        {"the variable wins", "/srv/pics", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/srv/pics"},
        {"user-dirs with $HOME", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", (home / "Bilder").string()},
        {"user-dirs with a full path", nullptr, "XDG_PICTURES_DIR=\"/data/shots\"", "/data/shots"},
        {"pictures switched off (the home folder)", nullptr, "XDG_PICTURES_DIR=\"$HOME/\"",
         "/save/screenshots"},
        {"a relative path is ignored", nullptr, "XDG_PICTURES_DIR=\"Pictures\"", "/save/screenshots"},
        {"no user-dirs file", nullptr, nullptr, "/save/screenshots"},
        {"an empty variable counts as none", "", nullptr, "/save/screenshots"},
    };
    // `$HOME` in a row must expand to the temporary home: `$HOME/Bilder` is expected as `home /
    // "Bilder"`.
    ScopedEnv homeEnv("HOME", home.c_str());
    // With this unset, the configuration folder falls back to `.config` under HOME, where the
    // rows' files are written.
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a row with no user-dirs file would still find the one an earlier row
        // wrote.
        fs::remove(home / ".config" / "user-dirs.dirs");
        if (c.userDirs) {
            std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                               << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                               << c.userDirs << "\n";
        }
        // Declared inside the loop so that each row's value is undone before the next row sets its
        // own.
        ScopedEnv pictures("XDG_PICTURES_DIR", c.pictures);
        EXPECT_EQ(ScreenshotKey::folder("/save"), c.expected);
    }
    fs::remove_all(home);
}

TEST(ScreenshotKeyTest, TheNameCarriesTheTimeAndNeverOverwritesAnEarlierShot) {
    ScopedEnv zone("TZ", "UTC");
    // Makes the C library take up the new TZ, so the expected name does not depend on the
    // machine's zone.
    tzset();
    const fs::path dir = fs::temp_directory_path() / ("vh-shot-names-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const int64_t at = 1767225600LL * 1000000 + 123456;  // 2026-01-01 00:00:00.123456 UTC
    EXPECT_EQ(ScreenshotKey::freeName(dir.string(), at), "volleyhold-20260101-000000.png");
    // A name counts as taken once its file exists, so the same time next gives `-2`, then `-3`.
    std::ofstream(dir / "volleyhold-20260101-000000.png") << "x";
    EXPECT_EQ(ScreenshotKey::freeName(dir.string(), at), "volleyhold-20260101-000000-2.png");
    std::ofstream(dir / "volleyhold-20260101-000000-2.png") << "x";
    EXPECT_EQ(ScreenshotKey::freeName(dir.string(), at), "volleyhold-20260101-000000-3.png");
    fs::remove_all(dir);
}

TEST(ScreenshotKeyTest, F12SavesThePictureAndSaysSoOnScreen) {
    ShellRun run;
    ScopedEnv pictures("XDG_PICTURES_DIR", run.path("pictures").c_str());
    ASSERT_EQ(run.runScript("untilscene 1 10000\nframes 3\nkey f12\nframes 2\ndump shot.json\n",
                            {"--renderer", "software"}),
              0)
        << run.output();
    const fs::path shot = fs::path(run.path("pictures")) / "volleyhold-19700101-000000.png";
    ASSERT_TRUE(fs::exists(shot)) << run.output();
    std::ifstream file(shot, std::ios::binary);
    // Zeroed so that a file too short to fill it fails the comparison; the signature's first byte
    // is not a letter, hence the check from the second.
    char magic[4] = {};
    file.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_NE(run.output().find("screenshot saved to " + shot.string()), std::string::npos) << run.output();
    rapidjson::Document dump;
    dump.Parse(run.readFile("shot.json").c_str());
    ASSERT_TRUE(dump.IsObject() && dump.HasMember("ui"));
    bool said = false;
    for (const auto& entry : dump["ui"].GetArray()) {
        // Not every entry need have a text, and rapidjson must not be asked for a missing member,
        // so HasMember comes first.
        said =
            said || (entry.HasMember("text") && std::string(entry["text"].GetString()) == "Screenshot saved");
    }
    EXPECT_TRUE(said) << run.readFile("shot.json");
}

}  // namespace
