/*
 * Checks screen layouts by reading the "ui" section of dumps, in which each entry has a box, a
 * container and either a text or a button name. One function turns such a section into a list of
 * readable fault lines. It is first tested on small hand-written sections, then applied to the
 * dumps that a scripted walk leaves behind, once for each pair of window size and language. An
 * empty fault list means that the screen passes.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ShellRun.h"

namespace {

// A box of the "ui" dump: window pixels, origin top left.
struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Takes the array in the order x, y, width, height, and expects four integers.
Box boxOf(const rapidjson::Value& array) {
    return Box{array[0].GetInt(), array[1].GetInt(), array[2].GetInt(), array[3].GetInt()};
}

// Writes a box the way the dump does, for example "[90, 10, 20, 10]"; the expected fault texts
// below depend on this exact form.
std::string show(const Box& b) {
    return "[" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.w) + ", " +
           std::to_string(b.h) + "]";
}

// Shared edges count as inside. A box [90, 10, 20, 10] in [0, 0, 100, 100] fails because 90 + 20 =
// 110 exceeds 100, while a width of 10 would just fit.
bool inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The comparisons are strict, so boxes that merely touch do not overlap. [0, 0, 20, 10] and [19,
// 9, 20, 10] share one pixel and do; [19, 9, 20, 10] and [39, 0, 20, 10] meet at x = 39 and do
// not.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Punctuation a line of Chinese text may not start with, and may not end with.
const std::vector<std::string> CLOSING = {"，", "。", "、", "！", "？", "）",
                                          "」", "』", "；", "：", "》", "…"};
const std::vector<std::string> OPENING = {"（", "「", "『", "《"};

// The marks are strings, not single chars, since such a mark takes several bytes in UTF-8.
// Searching backwards from position 0 can match at the start alone, which makes this a prefix
// test. An empty line matches no mark.
bool startsWithAny(const std::string& line, const std::vector<std::string>& marks) {
    for (const std::string& mark : marks) {
        if (line.rfind(mark, 0) == 0) {
            return true;
        }
    }
    return false;
}

bool endsWithAny(const std::string& line, const std::vector<std::string>& marks) {
    for (const std::string& mark : marks) {
        // The length test must come first: the sizes are unsigned, so a line shorter than the mark
        // would wrap the start position round to a huge number, and compare would throw.
        if (line.size() >= mark.size() && line.compare(line.size() - mark.size(), mark.size(), mark) == 0) {
            return true;
        }
    }
    return false;
}

// Every fault of one screen's "ui" dump in a window of `window`, each a line naming `where` and the boxes.
std::vector<std::string> layoutFaults(const rapidjson::Value& ui, const Box& window,
                                      const std::string& where) {
    std::vector<std::string> faults;
    struct Shown {
        std::string text;
        Box box;
    };
    // Labels already visited. Comparing each new label with the earlier ones reports a pair once,
    // under the name of the later label.
    std::vector<Shown> labels;
    for (const rapidjson::Value& entry : ui.GetArray()) {
        const Box box = boxOf(entry["box"]);
        const Box container = boxOf(entry["container"]);
        const std::string name = entry.HasMember("text")
                                     ? "label \"" + std::string(entry["text"].GetString()) + "\""
                                     : "button " + std::string(entry["button"].GetString());
        if (!inside(box, window)) {
            faults.push_back(where + ": " + name + " " + show(box) + " leaves the window " + show(window));
        }
        // Independent of the window test above, so one box can yield two faults, the window's
        // first. The expected lists in the test below rely on that order.
        if (!inside(box, container)) {
            faults.push_back(where + ": " + name + " " + show(box) + " leaves its container " +
                             show(container));
        }
        // Buttons are done here: they have no text lines to examine, and a label lying over a
        // button is no fault.
        if (!entry.HasMember("text")) {
            continue;
        }
        for (const rapidjson::Value& line : entry["lines"].GetArray()) {
            // A line that breaks both rules still gives a single fault.
            if (startsWithAny(line.GetString(), CLOSING) || endsWithAny(line.GetString(), OPENING)) {
                faults.push_back(where + ": " + name + " " + show(box) + " has the line \"" +
                                 line.GetString() + "\"");
            }
        }
        for (const Shown& other : labels) {
            if (overlap(box, other.box)) {
                faults.push_back(where + ": " + name + " " + show(box) + " overlaps label \"" + other.text +
                                 "\" " + show(other.box));
            }
        }
        labels.push_back(Shown{entry["text"].GetString(), box});
    }
    return faults;
}

// Malformed or empty text gives a null document rather than an exception, so callers check the
// type before they look anything up.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document dump;
    dump.Parse(text.c_str());
    return dump;
}

// Reads a file relative to the source directory the build passes in. If the file cannot be opened,
// the result is an empty string and nothing is reported here.
std::string readSource(const std::string& path) {
    std::ifstream file(std::string(VH_TEST_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every case is judged in a 200 x 100 window under the name "s", and the whole list must match,
// order included. The card case, for instance, ends at 150 + 40 = 190: within the window's 200,
// but past its container's right edge at 10 + 160 = 170.
TEST(LayoutFaultsTest, NamesEachKindOfFaultWithItsBoxes) {
    const struct {
        const char* ui;
        std::vector<std::string> faults;
    } cases[] = {
        {R"([{"text": "ok", "lines": ["ok"], "box": [10, 10, 20, 10], "container": [0, 0, 100, 100]}])", {}},
        {R"([{"text": "wide", "lines": ["wide"], "box": [90, 10, 20, 10], "container": [0, 0, 100, 100]}])",
         {"s: label \"wide\" [90, 10, 20, 10] leaves its container [0, 0, 100, 100]"}},
        {R"([{"text": "off", "lines": ["off"], "box": [190, 10, 20, 10], "container": [150, 0, 100, 100]}])",
         {"s: label \"off\" [190, 10, 20, 10] leaves the window [0, 0, 200, 100]"}},
        {R"([{"button": "b", "box": [-5, 0, 20, 10], "container": [0, 0, 200, 100]}])",
         {"s: button b [-5, 0, 20, 10] leaves the window [0, 0, 200, 100]",
          "s: button b [-5, 0, 20, 10] leaves its container [0, 0, 200, 100]"}},
        // A list that cuts what it scrolls is the container of its items.
        {R"([{"button": "card", "box": [150, 10, 40, 10], "container": [10, 0, 160, 100]}])",
         {"s: button card [150, 10, 40, 10] leaves its container [10, 0, 160, 100]"}},
        {R"([{"text": "a", "lines": ["a"], "box": [0, 0, 20, 10], "container": [0, 0, 200, 100]},
             {"text": "b", "lines": ["b"], "box": [19, 9, 20, 10], "container": [0, 0, 200, 100]},
             {"text": "c", "lines": ["c"], "box": [39, 0, 20, 10], "container": [0, 0, 200, 100]}])",
         {"s: label \"b\" [19, 9, 20, 10] overlaps label \"a\" [0, 0, 20, 10]"}},
        {R"([{"text": "烧伤。", "lines": ["烧伤", "。"], "box": [0, 0, 20, 20], "container": [0, 0, 200, 100]},
             {"text": "（火", "lines": ["（", "火"], "box": [50, 0, 20, 20], "container": [0, 0, 200, 100]}])",
         {"s: label \"烧伤。\" [0, 0, 20, 20] has the line \"。\"",
          "s: label \"（火\" [50, 0, 20, 20] has the line \"（\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ui);
        rapidjson::Document ui = parse(c.ui);
        ASSERT_TRUE(ui.IsArray());
        EXPECT_EQ(layoutFaults(ui, Box{0, 0, 200, 100}, "s"), c.faults);
    }
}

// One run of the walk: the window size in pixels, and the language handed to --lang, which also
// ends the test's name.
struct LayoutCase {
    int width;
    int height;
    const char* language;
};

// The screens of the walk, by the dump file the walk writes there, and the scene each must be on.
struct Screen {
    // The dump's name without ".json", which the test appends.
    const char* file;
    int scene;  // -1: the start-up loading screen, before the scene manager has a scene
};
// The names must match the dumps the walk script writes. Several screens share a scene, so the
// scene number alone does not tell them apart.
constexpr Screen SCREENS[] = {
    {"loading", -1},   {"title", 1},      {"signin", 1},   {"map", 2},      {"popup", 2},
    {"hub-arrows", 3}, {"hub-spells", 3}, {"hub-shop", 3}, {"purchase", 3}, {"selection", 5},
    {"victory", 5},    {"hud", 5},        {"pause", 5},    {"defeat", 5},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, EveryScreenKeepsItsTextInsideItsPanelsAndTheWindow) {
    const LayoutCase& c = GetParam();
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    ShellRun run;
    ASSERT_EQ(run.runScript(readSource("tests/app/scripts/layout_walk.txt"),
                            {"--seed", "3", "--window", size, "--lang", c.language}),
              0)
        << run.output();
    EXPECT_EQ(run.output().find("[error]"), std::string::npos) << run.output();
    const Box window{0, 0, c.width, c.height};
    for (const Screen& screen : SCREENS) {
        const std::string where = std::string(screen.file) + " at " + size + " " + c.language;
        rapidjson::Document dump = parse(run.readFile(std::string(screen.file) + ".json"));
        // A missing dump ends the test for this size and language, and the program's output is
        // added to show how far the walk got.
        ASSERT_TRUE(dump.IsObject() && dump.HasMember("ui")) << where << " was not reached\n" << run.output();
        EXPECT_EQ(dump["scene"].GetInt(), screen.scene) << where;
        // An empty section would yield no faults and pass unnoticed.
        EXPECT_FALSE(dump["ui"].Empty()) << where << " shows nothing to read";
        for (const std::string& fault : layoutFaults(dump["ui"], window, where)) {
            // Does not stop the test, so one run lists the faults of all the screens it reaches.
            ADD_FAILURE() << fault;
        }
    }
}

// Seven sizes, from 600 x 800 upright to the very wide 2560 x 1080, times two languages make 14
// cases.
std::vector<LayoutCase> allCases() {
    std::vector<LayoutCase> cases;
    const int sizes[][2] = {{800, 600},   {1024, 768},  {1280, 800}, {1280, 720},
                            {1920, 1080}, {2560, 1080}, {600, 800}};
    for (const auto& s : sizes) {
        for (const char* language : {"en", "zh"}) {
            cases.push_back(LayoutCase{s[0], s[1], language});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // Gives names such as "800x600_en". They must be unique and may hold
                             // only letters, digits and underscores; the language keeps the two
                             // cases of one size apart.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_" + info.param.language;
                         });

}  // namespace
