#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Replay.h"
#include "ShellRun.h"
#include "data/ItemLevel.h"
#include "vh/platform/AppRunner.h"

namespace {

// A dump without its "ui" section: the game's state. A replay shows the same battle, but not the end
// screen's hint to save a replay, since it is one.
std::string gameState(const std::string& dumpText) {
    rapidjson::Document dump;
    dump.Parse(dumpText.c_str());
    if (!dump.IsObject()) {
        return dumpText;
    }
    dump.RemoveMember("ui");
    rapidjson::StringBuffer out;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(out);
    writer.SetIndent(' ', 2);
    dump.Accept(writer);
    return out.GetString();
}

// A stage-1 battle: two spell cards tapped into the slots, the start button, a spell dragged out of
// slot 1, one aimed with key 2 and cast at the pointer, the pause button and resume, then the built-in
// player to the end screen.
constexpr const char* BATTLE = R"(scene 1
param stage 1
scene 5
frames 30
tap 257 464
tap 457 464
tap 512 164
wait 3000
touch 272 50
move 400 300
move 500 400
release
wait 2000
keydown 2
pointer 600 400
keyup 2
wait 2000
tap 964 708
wait 1000
tap 512 514
tap 700 400
autoplay on
wait 120000
)";

// Two battles in one run: stage 1 played by the built-in player to its end screen, its next button to
// the research hub, an arrow upgrade, the hub's play button through the battle loading screen to a
// stage-2 battle that touches alone play (spell cards, shots, a spell aimed with key 1, a focus loss)
// to its end screen, where R saves it.
constexpr const char* TWO_BATTLES = R"(scene 1
param stage 1
scene 5
frames 30
tap 512 164
autoplay on
untilend 200000
autoplay off
frames 10
tap 692 239
frames 30
tap 170 323
frames 10
tap 953 704
wait 3000
tap 257 464
tap 512 164
wait 3000
hold 400 250 20000
keydown 1
pointer 600 300
keyup 1
focus off
frames 40
focus on
hold 350 200 30000
untilend 200000
key r
dump recorded.json
)";

// A stage-1 battle shot at by touches, with the window losing and getting back the focus and resized.
constexpr const char* FOCUS_AND_RESIZE = R"(scene 1
param stage 1
scene 5
frames 30
tap 512 164
hold 400 250 5000
focus off
frames 60
focus on
window 1000x700
hold 350 200 5000
)";

// A stage-1 battle played on the real clock at double speed by a touch and the built-in player to its
// end screen, where R saves it.
constexpr const char* REAL_CLOCK_BATTLE = R"(scene 1
param stage 1
scene 5
frames 30
tap 512 164
key f
hold 400 250 500
autoplay on
untilend 200000
autoplay off
frames 20
key r
dump recorded.json
)";

// `text` without its lines holding `part`.
std::string withoutLines(const std::string& text, const std::string& part) {
    // The match is a plain substring anywhere in the line, so callers put spaces or a trailing
    // blank into the part to hit one kind of record. Every kept line ends in a newline, even if
    // the last one had none.
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) == std::string::npos) {
            out += line + "\n";
        }
    }
    return out;
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> folderFiles(const std::string& dir) {
    // Keys are paths relative to the folder, so comparing two maps shows added, removed and
    // changed files alike. Empty subfolders do not appear. A folder that does not exist gives an
    // empty map, because the error code keeps the iterator's constructor from throwing.
    std::map<std::string, std::string> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ignored)) {
        if (entry.is_regular_file()) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            files[entry.path().lexically_relative(dir).string()] = bytes.str();
        }
    }
    return files;
}

// Counts newline characters, so text after the last newline is not counted: "a\nb" gives 1.
size_t lineCount(const std::string& text) {
    size_t lines = 0;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// GoogleTest builds a new fixture object for each test, so no recording carries over. A test first
// fills the recording, by record() or by a run of its own, and then hands the text, whole or
// altered, to replay() or expectRefused().
class ReplayTest : public ::testing::Test {
  protected:
    // Plays BATTLE twice in the run's save folder (the second from the values the first left), recording
    // the second to replay.txt with its dump in recorded.json.
    void record() {
        ASSERT_EQ(run.runScript(BATTLE), 0) << run.output();
        ASSERT_EQ(run.runScript(BATTLE, {"--seed", "7", "--record", run.path("replay.txt"), "--dump",
                                         run.path("recorded.json")}),
                  0)
            << run.output();
        recorded = run.readFile("replay.txt");
        ASSERT_FALSE(recorded.empty());
    }

    // Replays `text` from a file with the run's save folder named; returns the exit code.
    int replay(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the shell opens the file. Each call overwrites play.txt, and a successful
        // replay leaves its dump in replayed.json.
        std::ofstream(run.path("play.txt"), std::ios::binary) << text;
        return run.runSeparatingErrors(
            "", {"--headless", "--renderer", "null", "--save-dir", run.path("save"), "--replay",
                 run.path("play.txt"), "--dump", run.path("replayed.json")});
    }

    // A replay of `text` is refused: exit 2, one line naming it, no dump, the save folder unchanged.
    void expectRefused(const std::string& text, const std::string& why) {
        // The snapshot must hold something: two empty maps would be equal and prove nothing about
        // an unchanged folder.
        const auto before = folderFiles(run.path("save"));
        ASSERT_FALSE(before.empty());
        // An earlier replay in the same test may have left a dump, which would make the check for
        // no dump fail.
        std::filesystem::remove(run.path("replayed.json"));
        EXPECT_EQ(replay(text), 2) << why;
        EXPECT_EQ(lineCount(run.errors()), 1u) << why << ": " << run.errors();
        EXPECT_NE(run.errors().find("replay refused"), std::string::npos) << why << ": " << run.errors();
        EXPECT_FALSE(std::filesystem::exists(run.path("replayed.json"))) << why;
        EXPECT_EQ(folderFiles(run.path("save")), before) << why;
    }

    ShellRun run;
    // The text of the recording. The refusal tests alter copies of it, so one record() call serves
    // many cases.
    std::string recorded;
};

TEST_F(ReplayTest, ABattleWithSpellsPauseAndTheEndScreenReplaysToTheSameDump) {
    record();
    // The recording carries what the first battle saved, the spell casts and the pause.
    EXPECT_NE(recorded.find("\nsave "), std::string::npos);
    EXPECT_NE(recorded.find("\nseed 7\n"), std::string::npos);
    EXPECT_NE(recorded.find(" key down 2\n"), std::string::npos);
    EXPECT_NE(recorded.find(" touch began 964 708\n"), std::string::npos);
    const std::string dump = gameState(run.readFile("recorded.json"));
    ASSERT_NE(dump.find("\"end\""), std::string::npos) << "the battle did not reach the end screen";

    const auto before = folderFiles(run.path("save"));
    ASSERT_EQ(replay(recorded), 0) << run.errors();
    EXPECT_EQ(gameState(run.readFile("replayed.json")), dump);
    EXPECT_EQ(folderFiles(run.path("save")), before);
}

TEST_F(ReplayTest, AReplayIntoAnEmptyFolderLeavesNoFolderBehind) {
    record();
    const std::string fresh = run.path("never");
    std::ofstream(run.path("play.txt"), std::ios::binary) << recorded;
    ASSERT_EQ(run.run({"--headless", "--renderer", "null", "--save-dir", fresh, "--replay",
                       run.path("play.txt"), "--dump", run.path("replayed.json")}),
              0)
        << run.output();
    EXPECT_EQ(gameState(run.readFile("replayed.json")), gameState(run.readFile("recorded.json")));
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST_F(ReplayTest, DamagedTruncatedOrForeignReplaysAreRefusedWithOneLine) {
    record();
    std::string flipped = recorded;
    // Overwrites one byte in place, so the length stays the same and only the content is damaged.
    flipped[flipped.size() / 2] = '\x01';
    expectRefused(flipped, "a damaged byte");
    expectRefused(recorded.substr(0, recorded.size() / 2), "cut in the middle");
    // The search runs from the back to find the closing frames line; everything before it stays,
    // so the text is complete but for its end.
    expectRefused(recorded.substr(0, recorded.rfind("frames ")), "no frames line");
    std::string version = recorded;
    // Replaces just the first line: the newline's position is that line's length, 19 for
    // "volleyhold-replay 1", and the rest of the recording stays valid.
    version.replace(0, version.find('\n'), "volleyhold-replay 2");
    expectRefused(version, "another format version");
    expectRefused("", "an empty file");
}

// A replay of another game version is refused naming both versions; one whose recorded end is not the
// end it plays to says so in one line and exits 1, and so does one that stops early.
TEST_F(ReplayTest, AnotherVersionIsRefusedAndAnotherEndIsReported) {
    record();
    ASSERT_NE(recorded.find("\nfinal-state "), std::string::npos) << "the recording carries its end";
    std::string older = recorded;
    const size_t game = older.find("\ngame ") + 1;
    older.replace(game, older.find('\n', game) - game, "game 0.0-old");
    expectRefused(older, "another game version");
    EXPECT_NE(run.errors().find("version 0.0-old"), std::string::npos) << run.errors();

    std::string otherEnd = recorded;
    const size_t hash = otherEnd.find("\nfinal-state ") + 13;
    otherEnd.replace(hash, 16, "0123456789abcdef");
    EXPECT_EQ(replay(otherEnd), 1);
    EXPECT_EQ(lineCount(run.errors()), 1u) << run.errors();
    EXPECT_NE(run.errors().find("ended in another state"), std::string::npos) << run.errors();

    ASSERT_EQ(replay(recorded), 0) << run.errors();
    EXPECT_EQ(run.errors(), "");
}

TEST_F(ReplayTest, OutOfRangeValuesAreRefusedWithOneLine) {
    record();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = recorded;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    expectRefused(replaced("\nseed 7\n", "\nseed 4294967296\n"), "a seed past 32 bits");
    expectRefused(replaced("\nframe-ms 16\n", "\nframe-ms 0\n"), "no frame step");
    expectRefused(replaced("\nwindow 800 600\n", "\nwindow 800 16385\n"), "a window too tall");
    expectRefused(replaced("\nlang en\n", "\nlang fr\n"), "an unknown language");
    expectRefused(replaced(" touch began 964 708\n", " touch began 964 1e9\n"), "a touch far off");
    expectRefused(replaced(" touch began 964 708\n", " touch began 964 708 0\n"),
                  "the mouse named as a finger");
    expectRefused(replaced(" touch began 964 708\n", " touch began 964 708 11\n"), "an eleventh finger");
    expectRefused(replaced(" key down 2\n", " key down f13\n"), "an unknown key");
    expectRefused(replaced("control 0 scene 1\n", "control 0 scene 6\n"), "an unknown scene");
    expectRefused(replaced("param stage 1\n", "param stage true\n"), "a flag for a number");
    const size_t frames = recorded.rfind("frames ");
    expectRefused(recorded.substr(0, frames) + "frames 1\n", "events after the last frame");
    // Lines a recording may hold, put in before its last line at its last frame.
    const std::string last = std::to_string(std::stol(recorded.substr(frames + 7)) - 1);
    auto added = [&](const std::string& line) {
        return recorded.substr(0, frames) + line + "\n" + recorded.substr(frames);
    };
    expectRefused(added("input " + last + " focus maybe"), "a focus neither on nor off");
    expectRefused(added("input " + last + " window 0 600"), "a window without width");
    expectRefused(added("input " + last + " window 800 16385"), "a window too tall");
    std::string levels = "control " + last + " levels";
    for (int i = 0; i < 30; ++i) {
        levels += " 0";
    }
    expectRefused(added(levels), "30 upgrade levels");
    expectRefused(added(levels + " 2"), "an arrow unlock flag of 2");
    expectRefused(added("control " + last + " battle -1"), "negative random draws");
    expectRefused(added("control " + last + " battle 10000000001"), "too many random draws");
}

TEST_F(ReplayTest, ABattleSavedFromItsEndScreenMidRunReplaysToTheSameDump) {
    ASSERT_EQ(run.runScript(TWO_BATTLES, {"--seed", "7"}), 0) << run.output();
    EXPECT_NE(run.output().find("battle replay saved to " + run.path("save/replays/0001-stage-2.replay")),
              std::string::npos)
        << run.output();
    const std::string saved = run.readFile("save/replays/0001-stage-2.replay");
    ASSERT_FALSE(saved.empty());
    // The battle starts where the run stood: the first battle's draws, the bought upgrade, stage 2.
    EXPECT_EQ(saved.find("control 0 battle 0\n"), std::string::npos);
    EXPECT_NE(saved.find("\ncontrol 0 battle "), std::string::npos);
    EXPECT_NE(saved.find("\ncontrol 0 param stage 2\n"), std::string::npos);
    EXPECT_NE(saved.find("\ncontrol 0 levels 0 0 0 2 "), std::string::npos) << saved;
    EXPECT_NE(saved.find(" focus off\n"), std::string::npos);
    const std::string dump = gameState(run.readFile("recorded.json"));
    ASSERT_NE(dump.find("\"shown\": true"), std::string::npos) << "no end screen: " << dump;

    const auto before = folderFiles(run.path("save"));
    ASSERT_EQ(replay(saved), 0) << run.errors();
    EXPECT_EQ(gameState(run.readFile("replayed.json")), dump);
    EXPECT_EQ(folderFiles(run.path("save")), before);
    // Without the focus loss the battle runs on where it stood still.
    ASSERT_EQ(replay(withoutLines(saved, " focus ")), 0) << run.errors();
    EXPECT_NE(gameState(run.readFile("replayed.json")), dump);
}

TEST_F(ReplayTest, FocusChangesAndResizesOfARecordedWindowPlayBackAtTheirFrames) {
    ASSERT_EQ(run.runWindowedScript(
                  FOCUS_AND_RESIZE, "dummy",
                  {"--seed", "7", "--record", run.path("replay.txt"), "--dump", run.path("recorded.json")}),
              0)
        << run.errors();
    recorded = run.readFile("replay.txt");
    EXPECT_NE(recorded.find(" focus off\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" focus on\n"), std::string::npos);
    EXPECT_NE(recorded.find(" window 1000 700\n"), std::string::npos);
    const std::string dump = gameState(run.readFile("recorded.json"));

    ASSERT_EQ(replay(recorded), 0) << run.errors();
    EXPECT_EQ(gameState(run.readFile("replayed.json")), dump);
    // Without its focus changes the run plays to another end, and the replay says so.
    EXPECT_EQ(replay(withoutLines(recorded, " focus ")), 1) << run.errors();
    EXPECT_NE(run.errors().find("ended in another state"), std::string::npos) << run.errors();
    EXPECT_NE(gameState(run.readFile("replayed.json")), dump);
}

// The run takes about 45 s of wall-clock time: the real clock paces it at the display's frame rate.
TEST_F(ReplayTest, ABattleOnTheRealClockReplaysHeadlessToTheSameDump) {
    ASSERT_EQ(
        run.runRealClockScript(REAL_CLOCK_BATTLE, "dummy", {"--seed", "7", "--record", run.path("run.txt")}),
        0)
        << run.errors();
    const std::string dump = gameState(run.readFile("recorded.json"));
    ASSERT_NE(dump.find("\"shown\": true"), std::string::npos) << "no end screen: " << dump;
    const std::string whole = run.readFile("run.txt");
    const std::string battle = run.readFile("save/replays/0001-stage-1.replay");
    for (const std::string& saved : {whole, battle}) {
        ASSERT_NE(saved.find("\nreal-clock "), std::string::npos) << saved.substr(0, 400);
        EXPECT_NE(saved.find("\nhost windowed\n"), std::string::npos);
        // The frames took steps of many lengths.
        std::istringstream lines(saved);
        std::set<std::string> lengths;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("step ")) {
                lengths.insert(line.substr(line.rfind(' ')));
            }
        }
        EXPECT_GT(lengths.size(), 10u);
        ASSERT_EQ(replay(saved), 0) << run.errors();
        EXPECT_EQ(gameState(run.readFile("replayed.json")), dump);
    }
    // The run's loading screens delivered their textures as the loader thread finished them.
    EXPECT_NE(whole.find(" textures "), std::string::npos);
    // On the fixed frame step the same input plays another battle.
    const std::string fixed = withoutLines(withoutLines(battle, "step "), "real-clock ");
    ASSERT_EQ(replay(fixed), 0) << run.errors();
    EXPECT_NE(gameState(run.readFile("replayed.json")), dump);
}

TEST_F(ReplayTest, AReplayThatCannotBeWrittenIsReportedAndThePlayGoesOn) {
    // A file where the replay folder would be: nothing can be saved into it.
    std::filesystem::create_directories(run.path("save"));
    // A regular file with the folder's name makes creating the folder fail whatever the user's
    // permissions are.
    std::ofstream(run.path("save/replays")) << "not a folder";
    const std::string script =
        "scene 1\nparam stage 1\nscene 5\nframes 30\ntap 512 164\n"
        "autoplay on\nuntilend 200000\nautoplay off\nkey r\nframes 10\n";
    ASSERT_EQ(run.runScript(script + "dump recorded.json\n"), 0) << run.output();
    EXPECT_NE(run.output().find("replay could not be saved into " + run.path("save/replays")),
              std::string::npos)
        << run.output();
    EXPECT_EQ(run.output().find("battle replay saved"), std::string::npos);
    // The file in the way must keep its content: a failed save may not replace it.
    EXPECT_EQ(run.readFile("save/replays"), "not a folder");
    EXPECT_NE(run.readFile("recorded.json").find("\"shown\": true"), std::string::npos);
}

TEST(ReplayFileTest, TheTextReadsBackToTheSameReplay) {
    Replay replay;
    replay.gameVersion = "0.1";
    replay.seed = 4294967295u;
    replay.frameMs = 33;
    replay.windowWidth = 1280;
    replay.windowHeight = 720;
    replay.chinese = true;
    replay.save = {{"gold", vh::Value(-12)},
                   {"music", vh::Value(false)},
                   {"volume", vh::Value(0.1f)},
                   {"name", vh::Value(std::string("a b\n\xff"))}};
    Replay::Event touch;
    touch.frame = 3;
    touch.input.kind = vh::EventDispatcher::QueuedInput::Kind::TOUCH;
    touch.input.phase = vh::TouchPhase::MOVED;
    touch.input.location = vh::Vec2(1.0f / 3.0f, -0.1f);
    Replay::Event finger = touch;  // a second finger of a touch screen, at once
    finger.input.touchId = 2;
    finger.input.phase = vh::TouchPhase::BEGAN;
    Replay::Event key;
    key.frame = 9;
    key.input.kind = vh::EventDispatcher::QueuedInput::Kind::KEY;
    key.input.key = vh::KeyCode::KEY_BACK;
    Replay::Event focus;
    focus.frame = 9;
    focus.kind = Replay::Event::Kind::FOCUS;
    focus.value = vh::Value(false);
    Replay::Event window;
    window.frame = 9;
    window.kind = Replay::Event::Kind::WINDOW;
    window.number = 1600;
    window.number2 = 900;
    Replay::Event levels;
    levels.kind = Replay::Event::Kind::LEVELS;
    levels.frame = 9;
    levels.levels.assign(31, 1);
    levels.levels[ItemLevel::EQUIP_BOW] = 5;
    Replay::Event battle;
    battle.kind = Replay::Event::Kind::BATTLE;
    battle.frame = 9;
    battle.number = Replay::MAX_RANDOM_DRAWS;
    replay.events = {touch, finger, key, focus, window, levels, battle};
    replay.frames = 10;

    Replay back;
    std::string error;
    ASSERT_TRUE(back.parse(replay.toText(), error)) << error;
    EXPECT_EQ(back.toText(), replay.toText());
    EXPECT_EQ(back.seed, replay.seed);
    EXPECT_TRUE(back.chinese);
    ASSERT_EQ(back.save.size(), 4u);
    EXPECT_EQ(back.save[0].second.asInt(), -12);
    EXPECT_EQ(back.save[2].second.asFloat(), 0.1f);
    EXPECT_EQ(back.save[3].second.asString(), "a b\n\xff");
    ASSERT_EQ(back.events.size(), 7u);
    EXPECT_EQ(back.events[0].input.location.x, 1.0f / 3.0f);
    EXPECT_EQ(back.events[0].input.phase, vh::TouchPhase::MOVED);
    EXPECT_EQ(back.events[0].input.touchId, 0);
    EXPECT_EQ(back.events[1].input.touchId, 2);
    EXPECT_EQ(back.events[1].input.phase, vh::TouchPhase::BEGAN);
    EXPECT_NE(replay.toText().find(" touch moved 0.33333334 -0.1\n"), std::string::npos) << replay.toText();
    EXPECT_EQ(back.events[2].input.key, vh::KeyCode::KEY_BACK);
    EXPECT_FALSE(back.events[2].input.pressed);
    EXPECT_EQ(back.events[3].kind, Replay::Event::Kind::FOCUS);
    EXPECT_FALSE(back.events[3].value.asBool());
    EXPECT_EQ(back.events[4].kind, Replay::Event::Kind::WINDOW);
    EXPECT_EQ(back.events[4].number2, 900);
    EXPECT_EQ(back.events[5].levels, levels.levels);
    EXPECT_EQ(back.events[6].number, Replay::MAX_RANDOM_DRAWS);
}

TEST(ReplayFileTest, ARealClockReplayReadsBackWithItsStepsAndTextureLoads) {
    Replay replay;
    replay.gameVersion = "0.1";
    replay.realClock = true;
    replay.clockStartMicros = Replay::MAX_CLOCK_MICROS;
    replay.host = Replay::Host::WINDOWED;
    // Equal neighbours are merged into one run: the three steps of 16683 become "step 0 3 16683",
    // and the other three stay single. The list also covers both ends of the allowed range, 0 and
    // the maximum.
    for (int64_t micros :
         std::vector<int64_t>{16683, 16683, 16683, 0, vh::AppRunner::MAX_REAL_STEP_MICROS, 16702}) {
        replay.addStep(micros);
    }
    Replay::Event textures;
    textures.kind = Replay::Event::Kind::TEXTURES;
    textures.frame = 4;
    textures.number = 25;
    replay.events = {textures};
    replay.frames = 6;
    const std::string text = replay.toText();
    // Pins the order of the lines: the textures event of frame 4 comes after the step run that
    // starts at frame 4 and before the one for frame 5.
    EXPECT_NE(
        text.find("\nstep 0 3 16683\nstep 3 1 0\nstep 4 1 10000000\ninput 4 textures 25\nstep 5 1 16702\n"),
        std::string::npos)
        << text;

    Replay back;
    std::string error;
    ASSERT_TRUE(back.parse(text, error)) << error;
    EXPECT_EQ(back.toText(), text);
    EXPECT_TRUE(back.realClock);
    EXPECT_EQ(back.clockStartMicros, Replay::MAX_CLOCK_MICROS);
    EXPECT_EQ(back.host, Replay::Host::WINDOWED);
    ASSERT_EQ(back.steps.size(), 4u);
    EXPECT_EQ(back.steps[2].micros, vh::AppRunner::MAX_REAL_STEP_MICROS);
    // The runs add up to 3 + 1 + 1 + 1 = 6 frames, which must equal the number in the closing line
    // for the parse to succeed.
    EXPECT_EQ(back.stepFrames(), 6);
    ASSERT_EQ(back.events.size(), 1u);
    EXPECT_EQ(back.events[0].number, 25);
}

TEST(ReplayFileTest, BadClockStepAndTextureLinesAreNamed) {
    const std::string header =
        "volleyhold-replay 1\ngame 0.1\nseed 9\nframe-ms 16\nwindow 800 600\nlang en\n";
    struct Case {
        std::string body;
        std::string error;
    };
    const Case cases[] = {
        {"step 0 10 16000\nframes 10\n", "line 7: a step line without the real-clock line"},
        {"input 0 textures 2\nframes 10\n", "line 7: a textures line without the real-clock line"},
        {"real-clock -1\nframes 10\n", "line 7: the clock start is not 0..100000000000000000 microseconds"},
        {"real-clock 0\nstep 0 5 16000\nframes 10\n", "line 9: the step runs do not cover the 10 frames"},
        {"real-clock 0\nstep 0 5 16000\nstep 6 5 16000\nframes 11\n",
         "line 9: the step runs do not follow each other from frame 0"},
        {"real-clock 0\nstep 1 10 16000\nframes 11\n",
         "line 8: the step runs do not follow each other from frame 0"},
        {"real-clock 0\nstep 0 10 10000001\nframes 10\n",
         "line 8: expected: step F COUNT US with US 0..10000000"},
        {"real-clock 0\nstep 0 0 16000\nframes 10\n",
         "line 8: expected: step F COUNT US with US 0..10000000"},
        {"real-clock 0\nstep 0 10 16000\ninput 3 textures 0\nframes 10\n",
         "line 9: the texture loads are not 1..1000000"},
        {"real-clock 0\nstep 0 10 16000\nsave int gold 1\nframes 10\n",
         "line 9: a save line after the first event"},
        {"host player\nframes 10\n", "line 7: the host is not windowed or headless"},
        {"save int gold 1\nhost windowed\nframes 10\n", "line 8: unknown record 'host'"},
    };
    for (const Case& c : cases) {
        Replay replay;
        std::string error;
        EXPECT_FALSE(replay.parse(header + c.body, error)) << c.body;
        EXPECT_EQ(error, c.error) << c.body;
    }
}

TEST(ReplayFileTest, ABadLineIsNamedAndLeavesTheReplayAsItWas) {
    Replay replay;
    replay.seed = 5;
    std::string error;
    const std::string text =
        "volleyhold-replay 1\ngame 0.1\nseed 9\nframe-ms 16\nwindow 800 600\nlang en\n"
        "input 4 pointer 1 2\ninput 3 pointer 1 2\nframes 10\n";
    EXPECT_FALSE(replay.parse(text, error));
    EXPECT_EQ(error, "line 8: the frame number goes down");
    EXPECT_EQ(replay.seed, 5u);
}

}  // namespace
