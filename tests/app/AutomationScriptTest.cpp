/*
 * Checks how AutomationScript turns text into commands and how it refuses text that is not a
 * script. Most tests run a table of lines, each through a fresh AutomationScript, and compare the
 * result of parse, the exact error and the command count. The file tests go through load instead,
 * with real files in a temporary folder that the fixture makes and removes for each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AutomationScript.h"

namespace {

TEST(AutomationScriptTest, EveryCommandFormParsesAndCommentsAndBlankLinesAreNoCommands) {
    // The text also holds a comment line, a comment after a command, an empty line and a last line
    // ending in \r\n; none of these may add a command or spoil one. The key name P is upper case
    // here, while the error texts list a..z.
    AutomationScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("# setup\n"
                     "frames 10\n"
                     "wait 250   # ms\n"
                     "\n"
                     "touch 100 200.5\nmove 110 210\nrelease\ntap 512 384\nhold 300 300 1000\n"
                     "key back\nkey 1\nkeydown 5\nkeyup 5\nkeydown P\npointer 600 300.5\nshot a.png\nscene "
                     "5\nset is_music_on false\nset gold 100\n"
                     "param stage 12\nparam isWin true\nautoplay on\ndump d.json\nquit\r\n",
                     error))
        << error;
    // 7 commands from frames to hold, 8 from key back to scene, then 2 set, 2 param, autoplay,
    // dump and quit make 22.
    EXPECT_EQ(script.getCommandCount(), 22u);
}

TEST(AutomationScriptTest, TheFirstBadLineIsNamedByNumberAndText) {
    AutomationScript script;
    std::string error;
    EXPECT_FALSE(script.parse("frames 1\n\ntouch 1\nfly\n", error));
    EXPECT_EQ(error, "line 3: 'touch 1': expected 'touch X Y' or 'touch X Y FINGER'");
    // The good first line is not kept either: a refused script holds no commands at all.
    EXPECT_EQ(script.getCommandCount(), 0u);
}

TEST(AutomationScriptTest, TouchMoveAndReleaseTakeAFingerFromZeroToTen) {
    const struct {
        const char* line;
        const char* error;  // "" when the line is good
    } cases[] = {
        {"touch 100 200 1", ""},
        {"move 110 210 10", ""},
        {"release 0", ""},
        {"touch 100 200 11", "expected 'touch X Y FINGER'"},
        {"move 1 2 -1", "expected 'move X Y FINGER'"},
        {"release two", "expected 'release FINGER'"},
        {"release 1 2", "expected 'release' or 'release FINGER'"},
    };
    // The lines have no line end, so this also covers a last line without one. An empty expected
    // error stands for success, and then parse must leave the error string empty too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        AutomationScript script;
        std::string error;
        EXPECT_EQ(script.parse(c.line, error), *c.error == '\0');
        EXPECT_EQ(error, *c.error ? "line 1: '" + std::string(c.line) + "': " + c.error : "");
    }
}

TEST(AutomationScriptTest, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
    AutomationScript script;
    std::string error;
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // the f of frames would become part of \xBF.
    ASSERT_TRUE(
        script.parse("\xEF\xBB\xBF"
                     "frames 1\nquit\n",
                     error))
        << error;
    EXPECT_EQ(script.getCommandCount(), 2u);
    // Only at the very start: later on it is no command.
    EXPECT_FALSE(
        script.parse("frames 1\n\xEF\xBB\xBF"
                     "quit\n",
                     error));
}

// The text of a bad line is quoted in the error, so raw control bytes would reach whatever prints
// it: the last case holds a terminal's clear-screen sequence. The first case gives its length, 10,
// because a string built from the bare literal would end at the zero byte.
TEST(AutomationScriptTest, ControlBytesInABadLineAreShownEscaped) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {std::string("fra\0mes 1\n", 10), "line 1: 'fra\\x00mes 1': unknown command 'fra\\x00mes'"},
        {"touch 1\x01 2\n", "line 1: 'touch 1\\x01 2': expected 'touch X Y'"},
        {"quit\nfly\x1b[2J\n", "line 2: 'fly\\x1b[2J': unknown command 'fly\\x1b[2J'"},
    };
    for (const auto& c : cases) {
        AutomationScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error));
        EXPECT_EQ(error, c.error);
        // A zero byte left in the message would cut it short wherever it is printed as a C string.
        EXPECT_EQ(error.find('\0'), std::string::npos);
    }
}

class AutomationScriptFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        dir = std::filesystem::temp_directory_path() / ("vh_scripts_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller gets the path. Binary mode keeps \r\n and the byte order
        // mark as written.
        std::ofstream((dir / name).string(), std::ios::binary) << text;
        return (dir / name).string();
    }

    std::filesystem::path dir;
};

TEST_F(AutomationScriptFileTest, FilesThatAreNoScriptAreRefusedWithAReason) {
    // Fills the limit exactly: 1048576 - 6 comment characters plus the 6 bytes of "\nquit\n" added
    // next. This file must load, while long.txt, one byte over the limit, must not.
    std::string longest(AutomationScript::MAX_SCRIPT_BYTES - 6, '#');
    longest += "\nquit\n";
    // /dev/zero never ends and reports no useful size, so it is refused only if load stops reading
    // by itself once it is past the limit. The folder and the missing file must give different
    // reasons.
    const struct {
        std::string path;
        const char* reason;  // part of the error; null: it loads
    } cases[] = {
        {dir.string(), "is a folder"},
        {write("long.txt", std::string(AutomationScript::MAX_SCRIPT_BYTES + 1, '\n')),
         "longer than 1048576 bytes"},
        {"/dev/zero", "longer than 1048576 bytes"},
        {(dir / "missing.txt").string(), "cannot read script"},
        {write("bom.txt",
               "\xEF\xBB\xBF"
               "frames 2\r\nquit\r\n"),
         nullptr},
        {write("longest.txt", longest), nullptr},
    };
    for (const auto& c : cases) {
        AutomationScript script;
        std::string error;
        EXPECT_EQ(script.load(c.path, error), c.reason == nullptr) << c.path << ": " << error;
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(AutomationScriptTest, WindowCommandsTakeASizeAFocusStateOrAPicture) {
    struct Case {
        const char* line;
        bool good;
    };
    // The refused sizes cover a zero side, a missing side, a third number and a side that is too
    // large; windowshot takes a .png name but not a .bmp one.
    const Case cases[] = {
        {"window 1280x720", true},  {"window 600x800", true},     {"window 0x600", false},
        {"window 1280", false},     {"window 1280x720x3", false}, {"window 99999x600", false},
        {"focus off", true},        {"focus on", true},           {"focus away", false},
        {"windowshot w.png", true}, {"windowshot w.bmp", false},  {"windowshot", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AutomationScript script;
        std::string error;
        EXPECT_EQ(script.parse(std::string(c.line) + "\n", error), c.good) << error;
        // The count shows that a good line became exactly one command and a bad one left nothing
        // behind.
        EXPECT_EQ(script.getCommandCount(), c.good ? 1u : 0u);
    }
}

TEST(AutomationScriptTest, KeyCommandsTakeOneKeyNamePointerAPointAndThePadAButtonOrAStick) {
    // The errors are compared whole, so the names listed in a message are part of what is tested:
    // a new key or button changes these texts. The stick's limits are inclusive, as -1 passes and
    // 1.5 does not, and a key name is a single digit, so 12 is refused.
    const struct {
        const char* line;
        const char* error;  // "" when the line is good
    } lines[] = {
        {"key space", ""},
        {"keydown z", ""},
        {"keyup 0", ""},
        {"pointer 0 768", ""},
        {"key left", ""},
        {"keydown down", ""},
        {"key f12", ""},
        {"pad a down", ""},
        {"pad rt up", ""},
        {"pad dpad down",
         "line 1: 'pad dpad down': expected 'pad BUTTON down|up (a, b, x, y, back, start, lb, rb, lt, rt, "
         "up, down, left, right)'"},
        {"pad a held",
         "line 1: 'pad a held': expected 'pad BUTTON down|up (a, b, x, y, back, start, lb, rb, lt, rt, "
         "up, down, left, right)'"},
        {"stick left -1 0.5", ""},
        {"stick right 0 0", ""},
        {"stick left 1.5 0", "line 1: 'stick left 1.5 0': expected 'stick left|right X Y (each -1..1)'"},
        {"stick middle 0 0", "line 1: 'stick middle 0 0': expected 'stick left|right X Y (each -1..1)'"},
        {"stick left 0", "line 1: 'stick left 0': expected 'stick left|right X Y (each -1..1)'"},
        {"key escape",
         "line 1: 'key escape': expected 'key NAME (back, space, enter, 0..9, a..z, left, right, up, down or "
         "f12)'"},
        {"keydown 12",
         "line 1: 'keydown 12': expected 'keydown NAME (back, space, enter, 0..9, a..z, left, right, up, "
         "down or f12)'"},
        {"keyup",
         "line 1: 'keyup': expected 'keyup NAME (back, space, enter, 0..9, a..z, left, right, up, down or "
         "f12)'"},
        {"key 1 2",
         "line 1: 'key 1 2': expected 'key NAME (back, space, enter, 0..9, a..z, left, right, up, down or "
         "f12)'"},
        {"pointer 5", "line 1: 'pointer 5': expected 'pointer X Y'"},
        {"pointer a b", "line 1: 'pointer a b': expected 'pointer X Y'"},
    };
    for (const auto& l : lines) {
        AutomationScript script;
        std::string error;
        EXPECT_EQ(script.parse(l.line, error), std::string(l.error).empty()) << l.line;
        EXPECT_EQ(error, l.error);
    }
}

}  // namespace
