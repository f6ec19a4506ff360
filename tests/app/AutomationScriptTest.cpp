#include <gtest/gtest.h>

#include <string>

#include "AutomationScript.h"

namespace {

TEST(AutomationScriptTest, EveryCommandFormParsesAndCommentsAndBlankLinesAreNoCommands) {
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
    EXPECT_EQ(script.getCommandCount(), 22u);
}

TEST(AutomationScriptTest, TheFirstBadLineIsNamedByNumberAndText) {
    AutomationScript script;
    std::string error;
    EXPECT_FALSE(script.parse("frames 1\n\ntouch 1\nfly\n", error));
    EXPECT_EQ(error, "line 3: 'touch 1': expected 'touch X Y'");
    EXPECT_EQ(script.getCommandCount(), 0u);
}

TEST(AutomationScriptTest, WindowCommandsTakeASizeAFocusStateOrAPicture) {
    struct Case {
        const char* line;
        bool good;
    };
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
        EXPECT_EQ(script.getCommandCount(), c.good ? 1u : 0u);
    }
}

TEST(AutomationScriptTest, KeyCommandsTakeOneKeyNameAndPointerTakesAPoint) {
    const struct {
        const char* line;
        const char* error;  // "" when the line is good
    } lines[] = {
        {"key space", ""},
        {"keydown z", ""},
        {"keyup 0", ""},
        {"pointer 0 768", ""},
        {"key escape", "line 1: 'key escape': expected 'key NAME (back, space, enter, 0..9 or a..z)'"},
        {"keydown 12", "line 1: 'keydown 12': expected 'keydown NAME (back, space, enter, 0..9 or a..z)'"},
        {"keyup", "line 1: 'keyup': expected 'keyup NAME (back, space, enter, 0..9 or a..z)'"},
        {"key 1 2", "line 1: 'key 1 2': expected 'key NAME (back, space, enter, 0..9 or a..z)'"},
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
