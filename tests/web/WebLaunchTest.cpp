/*
 * Checks how WebLaunch turns the values of a page address, the browser's language and the canvas
 * size into the program's command line. Each test calls WebLaunch::arguments and looks options up
 * by name in the resulting list, so the order of the options after the program name is left open.
 * Script names also have a test of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WebLaunch.h"

namespace {

using Args = std::vector<std::string>;

// The value following `option` in args, or "<absent>".
std::string valueOf(const Args& args, const std::string& option) {
    // An option that stands last has no value after it, so the second check keeps the read inside
    // the list and yields "<absent>", just as for a missing option.
    auto found = std::find(args.begin(), args.end(), option);
    return found != args.end() && found + 1 != args.end() ? *(found + 1) : "<absent>";
}

bool has(const Args& args, const std::string& option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

TEST(WebLaunchTest, ScriptNamesArePlainFileNames) {
    struct Case {
        std::string name;
        bool accepted;
    };
    // The accepted names show that an extension is optional and that hyphens, underscores and
    // digits may appear. The last case is made of plain letters alone, so its length of 101 is the
    // only ground for refusing it.
    const Case cases[] = {
        {"battle.txt", true},
        {"stage-1_touches.txt", true},
        {"A9", true},
        {"", false},
        {"../settings.sqlite", false},
        {"sub/battle.txt", false},
        {".hidden", false},
        {"/etc/passwd", false},
        {"a b.txt", false},
        {"battle.txt%00", false},
        {"bättle.txt", false},
        {std::string(101, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WebLaunch::isScriptName(c.name), c.accepted) << c.name;
    }
}

TEST(WebLaunchTest, RefusesEveryValueOfTheWrongFormWithItsName) {
    struct Case {
        WebLaunch::Query query;
        const char* named;  // the message names the value
    };
    // The query values stand in the order script, seed, lang, window. Each case fills just one and
    // leaves the rest empty, so the refusal can come from that value alone. The eleven-digit seed
    // consists of digits only but exceeds what 32 bits hold.
    const Case cases[] = {
        {{"../x.txt", "", "", ""}, "script=../x.txt"},
        {{"", "12a", "", ""}, "seed=12a"},
        {{"", "-1", "", ""}, "seed=-1"},
        {{"", "12345678901", "", ""}, "seed=12345678901"},
        {{"", "", "fr", ""}, "lang=fr"},
        {{"", "", "", "800"}, "window=800"},
        {{"", "", "", "800x"}, "window=800x"},
        {{"", "", "", "x600"}, "window=x600"},
    };
    for (const Case& c : cases) {
        // The list starts with a marker so that a refusal which cleared it or added options before
        // failing would show.
        Args args{"untouched"};
        std::string error;
        EXPECT_FALSE(WebLaunch::arguments(c.query, false, 800, 600, args, error)) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(args, Args{"untouched"}) << c.named;
    }
}

TEST(WebLaunchTest, APlainVisitPlaysInTheCanvasAtItsSize) {
    Args args;
    std::string error;
    ASSERT_TRUE(WebLaunch::arguments({}, false, 1280, 720, args, error)) << error;
    EXPECT_EQ(args.front(), "volleyhold");
    EXPECT_FALSE(has(args, "--headless"));
    EXPECT_FALSE(has(args, "--script"));
    EXPECT_EQ(valueOf(args, "--renderer"), "software");
    EXPECT_EQ(valueOf(args, "--window"), "1280x720");
    EXPECT_EQ(valueOf(args, "--resources"), WebLaunch::RESOURCE_FOLDER);
    EXPECT_EQ(valueOf(args, "--save-dir"), WebLaunch::SAVE_FOLDER);
    EXPECT_EQ(valueOf(args, "--seed"), "<absent>");
}

TEST(WebLaunchTest, AScriptRunsHeadlessFromTheScriptFolderAndDumps) {
    Args args;
    std::string error;
    ASSERT_TRUE(WebLaunch::arguments({"battle.txt", "7", "", ""}, false, 1280, 720, args, error)) << error;
    EXPECT_TRUE(has(args, "--headless"));
    EXPECT_EQ(valueOf(args, "--script"), std::string(WebLaunch::SCRIPT_FOLDER) + "/battle.txt");
    EXPECT_EQ(valueOf(args, "--dump"), WebLaunch::DUMP_FILE);
    EXPECT_EQ(valueOf(args, "--seed"), "7");
    // A headless run keeps the shell's own frame size unless the address names one.
    EXPECT_EQ(valueOf(args, "--window"), "<absent>");
    // The canvas size is 0 x 0 here, so 1280x720 can only have come from the address.
    ASSERT_TRUE(WebLaunch::arguments({"battle.txt", "", "", "1280x720"}, false, 0, 0, args, error));
    EXPECT_EQ(valueOf(args, "--window"), "1280x720");
}

TEST(WebLaunchTest, TheAddressOverridesTheBrowsersLanguage) {
    struct Case {
        const char* lang;
        bool browserChinese;
        const char* expected;
    };
    // An empty lang leaves the choice to the browser flag; the last two rows set the flag against
    // the address, and the address wins.
    const Case cases[] = {
        {"", false, "en"},
        {"", true, "zh"},
        {"zh", false, "zh"},
        {"en", true, "en"},
    };
    for (const Case& c : cases) {
        Args args;
        std::string error;
        ASSERT_TRUE(WebLaunch::arguments({"", "", c.lang, ""}, c.browserChinese, 800, 600, args, error));
        EXPECT_EQ(valueOf(args, "--lang"), c.expected) << c.lang << " " << c.browserChinese;
    }
}

}  // namespace
