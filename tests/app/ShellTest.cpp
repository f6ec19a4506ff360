/*
 * Checks the game's command line, script runner and shut-down from outside: nearly all tests start
 * the real executable through ShellRun and judge its exit code, its printed lines and the files it
 * leaves. Two tests instead call Shell's resolve functions inside the test process. The expected
 * codes are 0 for a completed run, 2 for a refused option, script or path, and 1 when the display
 * or the resources are missing. Each ShellRun has its own folder, but the environment is shared:
 * what setenv changes is seen by later tests in the same process and by the programs they start.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Shell.h"
#include "ShellRun.h"
#include "vh/render/Image.h"

namespace {

// The refused scene does not stop the script: the second dump is still written and the exit code
// stays 0. --verbose is needed because the text searched for is on an info line, which the default
// level hides.
TEST(ShellTest, AnUnknownSceneIdKeepsTheSceneAndReportsTheAssertion) {
    ShellRun run;
    ASSERT_EQ(run.runScript("frames 5\ndump before.json\nscene 7\nframes 2\ndump after.json\nquit\n",
                            {"--verbose"}),
              0)
        << run.output();
    rapidjson::Document before = ShellRun::parseJson(run.readFile("before.json"));
    rapidjson::Document after = ShellRun::parseJson(run.readFile("after.json"));
    ASSERT_TRUE(before.IsObject() && after.IsObject());
    EXPECT_EQ(after["scene"].GetInt(), before["scene"].GetInt());
    EXPECT_NE(run.output().find("Assert failed: Unknown Scene ID"), std::string::npos) << run.output();
}

TEST(ShellTest, TheDefaultLevelShowsErrorsOnlyAndVerboseAddsInfoAndDebugWithTheirLevelWords) {
    // The title plays its music, which writes a debug line; scene 7 is refused with an info and an error
    // line.
    const std::string script = "scene 1\nparam stage 1\nscene 5\nframes 5\nscene 7\nframes 2\nquit\n";
    // errors() is filled by runSeparatingErrors and not by runScript, so this half writes the
    // script file and lists the options itself.
    ShellRun quiet;
    std::ofstream(quiet.path("s.txt")) << script;
    ASSERT_EQ(quiet.runSeparatingErrors("", {"--headless", "--renderer", "null", "--save-dir",
                                             quiet.path("save"), "--script", quiet.path("s.txt")}),
              0);
    EXPECT_NE(quiet.errors().find("[error] "), std::string::npos) << quiet.errors();
    EXPECT_NE(quiet.errors().find("function:runSceneWithID"), std::string::npos) << quiet.errors();
    EXPECT_EQ(quiet.errors().find("[info] "), std::string::npos) << quiet.errors();
    EXPECT_EQ(quiet.errors().find("[debug] "), std::string::npos) << quiet.errors();

    ShellRun verbose;
    ASSERT_EQ(verbose.runScript(script, {"--verbose"}), 0);
    EXPECT_NE(verbose.output().find("[info] Assert failed: Unknown Scene ID"), std::string::npos)
        << verbose.output();
    EXPECT_NE(verbose.output().find("[debug] "), std::string::npos) << verbose.output();
    // Every line keeps its level word.
    std::istringstream lines(verbose.output());
    // Checked line by line, so a message that spreads over two lines would need a level word on
    // both.
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.starts_with("[info] ") || line.starts_with("[debug] ") ||
                    line.starts_with("[warn] ") || line.starts_with("[error] "))
            << line;
    }
}

TEST(ShellTest, AMalformedLineStopsTheRunBeforeAnythingRunsAndNamesTheLine) {
    for (const char* bad : {"tap 10", "jump 3 4", "frames -1", "param noSuchMember 1", "param stage true",
                            "key home", "set volume 1.5", "shot picture.bmp", "autoplay maybe"}) {
        SCOPED_TRACE(bad);
        ShellRun run;
        EXPECT_EQ(run.runScript(std::string("dump early.json\n# a comment\n") + bad + "\nquit\n"), 2);
        EXPECT_NE(run.output().find(std::string("line 3: '") + bad + "'"), std::string::npos) << run.output();
        EXPECT_EQ(run.readFile("early.json"), "");
    }
}

TEST(ShellTest, AScriptOrResourceFolderThatIsNotThereStopsTheRunWithExit2) {
    ShellRun run;
    std::filesystem::create_directories(run.path("empty"));
    std::ofstream(run.path("good.txt")) << "quit\n";
    // /dev/zero never ends, so only a length limit can stop the reading of it; without one the run
    // could not end with 2. The two resource cases use a good script, so their refusal can come
    // only from the folder.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--script", run.path("empty")}, "is a folder"},
        {{"--headless", "--script", "/dev/zero"}, "longer than"},
        {{"--headless", "--script", run.path("good.txt"), "--resources", run.path("nothing")},
         "no such folder"},
        {{"--headless", "--script", run.path("good.txt"), "--resources", run.path("empty")},
         "no res/file_list.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run.run(c.args), 2) << c.message;
        EXPECT_NE(run.output().find(c.message), std::string::npos) << run.output();
    }
}

TEST(ShellTest, ShotWritesAPictureOfTheGame) {
    ShellRun run;
    // runScript names the null renderer first and the later option wins, so this run draws with
    // the software one.
    ASSERT_EQ(run.runScript("frames 60\nshot game.png\n", {"--renderer", "software"}), 0) << run.output();
    std::string bytes = run.readFile("game.png");
    vh::Image shot;
    // The picture is decoded instead of compared byte for byte, so a change in how the file is
    // packed does not fail the test.
    ASSERT_TRUE(shot.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(shot.getWidth(), 800);
    EXPECT_EQ(shot.getHeight(), 600);
    // Counts the pixels that differ from the one at (0, 0). The picture has 800 * 600 = 480000 of
    // them, so the bound of 500 is about 0.1 percent: low enough for a plain scene, yet a single
    // flat colour gives 0 and fails.
    int differing = 0;
    for (int y = 0; y < shot.getHeight(); ++y) {
        for (int x = 0; x < shot.getWidth(); ++x) {
            differing += shot.getPixel(x, y) != shot.getPixel(0, 0);
        }
    }
    EXPECT_GT(differing, 500) << "the screenshot is (nearly) one flat colour";
}

TEST(ShellTest, TheSameSeedAndScriptGiveByteIdenticalDumps) {
    const std::string script =
        "frames 120\ntap 512 384\nwait 1000\nhold 700 300 500\nframes 30\ndump state.json\n";
    ShellRun first;
    ShellRun second;
    ASSERT_EQ(first.runScript(script, {"--seed", "7"}), 0) << first.output();
    ASSERT_EQ(second.runScript(script, {"--seed", "7"}), 0) << second.output();
    // readFile gives "" for a missing file, so two runs that wrote no dump would compare equal
    // without this check.
    EXPECT_FALSE(first.readFile("state.json").empty());
    EXPECT_EQ(first.readFile("state.json"), second.readFile("state.json"));
}

// What set writes is looked up under "save" and what param writes under "param". The types count
// too: 5 has to come back as a number and true as a boolean, not as text.
TEST(ShellTest, TheDumpHoldsWhatTheScriptSet) {
    ShellRun run;
    ASSERT_EQ(run.runScript("set custom_key 5\nset custom_flag true\nparam stage 12\nparam isWin true\n"
                            "dump state.json\n"),
              0)
        << run.output();
    rapidjson::Document dump = ShellRun::parseJson(run.readFile("state.json"));
    ASSERT_TRUE(dump.IsObject()) << run.readFile("state.json");
    EXPECT_EQ(dump["save"]["custom_key"].GetInt(), 5);
    EXPECT_TRUE(dump["save"]["custom_flag"].GetBool());
    EXPECT_EQ(dump["param"]["stage"].GetInt(), 12);
    EXPECT_TRUE(dump["param"]["isWin"].GetBool());
    EXPECT_EQ(dump["itemLevel"].Size(), 31u);
    // No battle scene was opened, so the section must be absent altogether. Other tests take its
    // presence as the sign that a battle is on.
    EXPECT_FALSE(dump.HasMember("battle"));
}

TEST(ShellTest, HelpListsEveryOption) {
    ShellRun run;
    ASSERT_EQ(run.run({"--help"}), 0);
    // This list is kept by hand, so a new option has to be added here to be checked. The keys
    // below come from CommandLine's own table and need no such care.
    for (const char* option :
         {"--window", "--fullscreen", "--lang", "--save-dir", "--resources", "--headless", "--renderer",
          "--frame-ms", "--seed", "--script", "--frames", "--dump", "--decline-purchases", "--autoplay",
          "--verbose", "--virtual-time", "--help"}) {
        EXPECT_NE(run.output().find(option), std::string::npos) << option;
    }
    for (const auto& [key, meaning] : CommandLine::keys()) {
        // The space after the key stops a longer name from standing in for a shorter one: "F1 " is
        // not found in "F11 ".
        EXPECT_NE(run.output().find(key + " "), std::string::npos) << key;
        EXPECT_NE(run.output().find(meaning), std::string::npos) << meaning;
    }
}

TEST(ShellTest, TheReadmeListsEveryKey) {
    std::ifstream file(std::string(VH_TEST_SOURCE_DIR) + "/README.md");
    std::ostringstream text;
    text << file.rdbuf();
    // Tells a README that could not be read from one that lacks a key; otherwise a wrong source
    // folder would show up as one failure per key.
    ASSERT_FALSE(text.str().empty());
    for (const auto& [key, meaning] : CommandLine::keys()) {
        // The exact form counts: a list item with a dash, the key and a colon. A README that words
        // the entry differently fails even when it names the key.
        EXPECT_NE(text.str().find("- " + key + ": "), std::string::npos) << key;
    }
}

// Goes through run, which adds no options of its own, so the exit code can come only from the bad
// value.
TEST(ShellTest, ABadOptionExitsWithTwoAndSaysWhy) {
    ShellRun run;
    EXPECT_EQ(run.run({"--window", "big"}), 2);
    EXPECT_NE(run.output().find("--window"), std::string::npos) << run.output();
}

TEST(ShellTest, TheSaveFolderAndLanguageFollowOptionsThenEnvironment) {
    // The resolve functions run in this process, so the variables are set right here and no
    // program is started.
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    setenv("HOME", "/home/archer", 1);
    setenv("LANG", "zh_CN.UTF-8", 1);
    ShellOptions options;
    EXPECT_EQ(Shell::resolveSaveDir(options), "/tmp/xdg/volleyhold");
    EXPECT_TRUE(Shell::resolveChinese(options));

    // An empty XDG_DATA_HOME counts as unset, and the folder falls back to .local/share under
    // HOME.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_EQ(Shell::resolveSaveDir(options), "/home/archer/.local/share/volleyhold");
    EXPECT_FALSE(Shell::resolveChinese(options));

    // The environment still points to /home/archer and to English, so both results below can come
    // only from the options.
    options.saveDir = "/srv/saves";
    options.language = ShellOptions::Language::CHINESE;
    EXPECT_EQ(Shell::resolveSaveDir(options), "/srv/saves");
    EXPECT_TRUE(Shell::resolveChinese(options));
}

TEST(ShellTest, TheLanguageComesFromLcAllThenLcMessagesThenLang) {
    // The first variable that is not empty decides alone. In the fourth row LC_MESSAGES is en_US,
    // so the zh_CN in LANG is never reached and the answer is false. zh_TW counts as Chinese as
    // well as zh_CN, and with all three empty the answer is not Chinese.
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        bool chinese;
    } cases[] = {
        {"zh_CN.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", true},
        {"en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", false},
        {"", "zh_TW.UTF-8", "en_GB.UTF-8", true},
        {"", "en_US.UTF-8", "zh_CN.UTF-8", false},
        {"", "", "zh_CN.UTF-8", true},
        {"", "", "en_GB.UTF-8", false},
        {"", "", "", false},
    };
    ShellOptions options;
    for (const auto& c : cases) {
        // An empty variable counts as unset, as the C library treats it.
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LC_MESSAGES", c.lcMessages, 1);
        setenv("LANG", c.lang, 1);
        SCOPED_TRACE(testing::Message() << c.lcAll << " | " << c.lcMessages << " | " << c.lang);
        EXPECT_EQ(Shell::resolveChinese(options), c.chinese);
    }
    // Both outrank LANG, so they are not left behind for the tests that follow in this process.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
}

TEST(ShellTest, AWindowedBattleOnTheOffscreenDriverExitsCleanlyWithNothingAtExit) {
    // A real window and the default renderer, on SDL's offscreen video driver and its dummy sound device,
    // so the run needs no display and no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ShellRun run;
    std::ofstream(run.path("battle.txt")) << "param stage 1\nscene 5\nwait 1500\ndump battle.json\nquit\n";
    // Neither --headless nor --renderer is given, and run adds neither, unlike runScript. The
    // script writes battle.json while the battle is on; --dump asks for a second file, exit.json.
    // The program inherits the two SDL variables, so they have to be set before this call.
    const int code = run.run({"--save-dir", run.path("save"), "--script", run.path("battle.txt"), "--frames",
                              "2000", "--dump", run.path("exit.json")});
    // Removed straight after the run, before the checks, so that later programs do not inherit
    // them.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(code, 0) << run.output();
    EXPECT_TRUE(ShellRun::parseJson(run.readFile("battle.json")).HasMember("battle"));
    EXPECT_TRUE(ShellRun::parseJson(run.readFile("exit.json")).IsObject());
    // The shut-down must not reopen the sound device nor report anything.
    for (const char* noise : {"[info]", "[warn]", "[error]", "AUDIO"}) {
        EXPECT_EQ(run.output().find(noise), std::string::npos) << noise << " in:\n" << run.output();
    }
}

TEST(ShellTest, ASaveFolderThatCannotBeMadePlaysOnDefaultsWithOneWarning) {
    ShellRun run;
    // No folder can be made below a plain file, whatever rights the user has, so the failure is
    // certain even for root.
    std::ofstream(run.path("plain-file")) << "not a folder";
    std::ofstream(run.path("battle.txt")) << "param stage 1\nscene 5\nwait 2000\nquit\n";
    const int code = run.run({"--headless", "--renderer", "null", "--save-dir", run.path("plain-file/save"),
                              "--script", run.path("battle.txt"), "--dump", run.path("exit.json")});
    EXPECT_EQ(code, 0) << run.output();
    rapidjson::Document dump = ShellRun::parseJson(run.readFile("exit.json"));
    ASSERT_TRUE(dump.IsObject()) << run.output();
    EXPECT_TRUE(dump.HasMember("battle"));
    std::size_t warnings = 0;
    // Each search starts one character after the last hit, so every occurrence is counted once.
    for (std::size_t at = run.output().find("[warn]"); at != std::string::npos;
         at = run.output().find("[warn]", at + 1)) {
        ++warnings;
    }
    // Exactly one: a warning repeated for each failed write would raise the count, and silence
    // would leave the player unaware.
    EXPECT_EQ(warnings, 1u) << run.output();
    EXPECT_NE(run.output().find("will not be saved"), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("[error]"), std::string::npos) << run.output();
}

// The game killed in the middle of writing its dump or its replay (by a 2 KiB file-size limit, below
// either file's size) leaves the file that was there before whole: a reader never finds half of one.
// The store plays in memory (its folder cannot be made), so the dump and the replay are all it writes.
TEST(ShellTest, AKillDuringTheDumpOrReplayWriteLeavesTheOldFileWhole) {
    // The two options write different files but have to keep the same promise, so both go through
    // one body.
    const struct {
        const char* name;
        const char* option;
        const char* file;
    } cases[] = {{"dump", "--dump", "out.json"}, {"replay", "--record", "out.replay"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShellRun run;
        std::ofstream(run.path("plain-file")) << "not a folder";
        std::ofstream(run.path("battle.txt")) << "param stage 1\nscene 5\nautoplay on\nwait 5000\nquit\n";
        std::ofstream(run.path(c.file)) << "the old file, whole";
        // prlimit sets the limit and then starts timeout and the game, which inherit it. A write
        // beyond 2048 bytes raises SIGXFSZ, which by default ends the process. The limit also
        // covers stdout.txt and stderr.txt, since the game writes those itself, so a run that
        // printed more than 2 KiB would be ended by its output instead.
        const int code = run.runSeparatingErrors(
            "prlimit --fsize=2048",
            {"--headless", "--renderer", "null", "--save-dir", run.path("plain-file/save"), "--script",
             run.path("battle.txt"), c.option, run.path(c.file)});
        EXPECT_NE(code, 0) << "the write was to be cut off: " << run.output();
        EXPECT_EQ(run.readFile(c.file), "the old file, whole");
    }
}

// A replay that could not be written at the end is refused before the run starts, with one line.
TEST(ShellTest, ARecordPathThatCannotBeWrittenIsRefusedBeforeTheRun) {
    ShellRun run;
    std::filesystem::create_directories(run.path("a-folder"));
    const struct {
        std::string path;
        const char* says;
    } cases[] = {{run.path("missing/run.replay"), "no folder"}, {run.path("a-folder"), "is a folder"}};
    // Both cases use one ShellRun. Each call writes script.txt and output.txt anew, so the text
    // and the line count checked below belong to the current case alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(run.runScript("param stage 1\nscene 5\nwait 3000\nquit\n", {"--record", c.path}), 2);
        EXPECT_NE(run.output().find(c.says), std::string::npos) << run.output();
        // One newline means one printed line, so anything logged by a started game would fail
        // this.
        EXPECT_EQ(std::count(run.output().begin(), run.output().end(), '\n'), 1) << run.output();
    }
}

TEST(ShellTest, ASaveFolderNameNoFolderCanHaveExitsWithTwoAndOneLine) {
    ShellRun run;
    // The first argument is the target and may not exist yet: loop-a points to loop-b, then loop-b
    // back to loop-a. Resolving either one never reaches a folder, and the system gives up with an
    // error.
    std::filesystem::create_symlink(run.path("loop-b"), run.path("loop-a"));
    std::filesystem::create_symlink(run.path("loop-a"), run.path("loop-b"));
    // 300 letters exceed the 255 bytes that Linux file systems such as ext4 allow for one name,
    // and three parts of 2000 exceed the 4096 of a whole path.
    const struct {
        const char* name;
        std::string saveDir;
    } cases[] = {
        {"name too long", run.path(std::string(300, 'n'))},
        {"path too long",
         run.path(std::string(2000, 'd') + "/" + std::string(2000, 'e') + "/" + std::string(2000, 'f'))},
        {"symlink loop", run.path("loop-a/save")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike the folder below a plain file, where the game plays on with a warning, these
        // names end the run with 2. The frame limit keeps a run that was wrongly accepted short.
        EXPECT_EQ(run.run({"--headless", "--renderer", "null", "--save-dir", c.saveDir, "--frames", "3"}), 2);
        EXPECT_NE(run.output().find("volleyhold: the save folder"), std::string::npos) << run.output();
        EXPECT_EQ(std::count(run.output().begin(), run.output().end(), '\n'), 1) << run.output();
    }
}

}  // namespace

namespace {

TEST(ShellTest, WithoutADisplayOrItsResourcesTheGameSaysSoInOneLineAndExitsOne) {
    // Starts no program; it only lends its folder to the cases, which each make a ShellRun of
    // their own. It lives to the end of the test, so the copied game and the save path stay valid
    // for them all.
    ShellRun setup;
    // A copy of the game alone in a folder: no Resources beside it, no share/games above it.
    const std::filesystem::path lonely = setup.path("lonely/games/volleyhold");
    std::filesystem::create_directories(lonely.parent_path());
    // copy_file takes the permission bits along, so the copy can be executed.
    std::filesystem::copy_file(VH_VOLLEYHOLD_EXE, lonely);
    const std::string save = setup.path("save");
    // The display cases also remove SDL_VIDEODRIVER, because a driver named in the tester's
    // environment could open a window without a display. In the last case the program is in
    // lonely/games and the message names lonely/share/games/volleyhold: one level up from the
    // program's folder, then down through share.
    const struct {
        const char* what;
        std::string executable;
        std::string prefix;
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {"no display",
         VH_VOLLEYHOLD_EXE,
         "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
         {"--save-dir", save},
         "volleyhold: no display: set DISPLAY or use --headless\n"},
        {"a display that is not there",
         VH_VOLLEYHOLD_EXE,
         "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9876",
         {"--save-dir", save},
         "volleyhold: no display: set DISPLAY or use --headless\n"},
        {"no resources",
         lonely.string(),
         "",
         {"--headless", "--frames", "1", "--save-dir", save},
         "volleyhold: no resources in " + setup.path("lonely/share/games/volleyhold") +
             " (reinstall the game, or name them with --resources DIR)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRun run(c.executable);
        EXPECT_EQ(run.runSeparatingErrors(c.prefix, c.args), 1);
        // The whole of stderr has to equal the line, so a second message, even one from a library,
        // fails the case.
        EXPECT_EQ(run.errors(), c.line);
        // All cases name the same save folder, so one that made it would show here.
        EXPECT_FALSE(std::filesystem::exists(save)) << "refused before the save folder is made";
    }
}

}  // namespace
