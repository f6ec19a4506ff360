#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Campaign.h"
#include "ShellRun.h"

namespace {

const char* const HEADER =
    "stage,try,won,stars,wall_life_left,kills,gold_earned,gold_spent,stones_earned,stones_spent,"
    "battle_seconds,spells_cast,upgrades_bought,replay";

// A mid-campaign build of the player: the first arrow at the top, the second bought up a little.
const char* const LEVELS =
    "# a mid-campaign build\narrow0_level 9\narrow1_lock 1\narrow1_level 3\n"
    "equipBow 1   # the second arrow\nstrength 4\nagility 3\n";

std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, ',')) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

int column(const std::vector<std::string>& row, int index) {
    return std::stoi(row.at(index));
}

TEST(CampaignRunTest, ACampaignPlaysTheStagesInOrderAndWritesTheCsvAndThePlots) {
    ShellRun run(VH_BALANCE_EXE);
    ASSERT_EQ(run.run({"--campaign", "1..3", "--seed", "5", "--report", run.path("report")}), 0)
        << run.output();
    const std::string csv = run.readFile("report/campaign.csv");
    std::vector<std::vector<std::string>> rows = parseCsv(csv);
    ASSERT_GE(rows.size(), 4u) << csv;
    EXPECT_EQ(csv.substr(0, csv.find('\n')), HEADER);
    int expectedStage = 1;
    int spent = 0;
    int upgrades = 0;
    int stonesSpent = 0;
    int spellsCast = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(rows[i].size(), 14u);
        EXPECT_EQ(column(rows[i], 13), 0) << "no replays while every stage is won";
        const int stage = column(rows[i], 0);
        const bool won = column(rows[i], 2) == 1;
        EXPECT_EQ(stage, expectedStage) << "in order, a lost stage again";
        EXPECT_GE(column(rows[i], 1), 1);
        EXPECT_LE(column(rows[i], 1), 3) << "three tries by default";
        EXPECT_EQ(won, column(rows[i], 3) > 0) << "a win has stars, a loss none";
        EXPECT_GT(column(rows[i], 5), 0) << "kills";
        EXPECT_GT(std::stod(rows[i][10]), 10.0) << "a battle lasts game seconds";
        spent += column(rows[i], 7);
        upgrades += column(rows[i], 12);
        stonesSpent += column(rows[i], 9);
        spellsCast += column(rows[i], 11);
        if (won) {
            EXPECT_GT(column(rows[i], 4), 0) << "a won battle leaves the wall standing";
            EXPECT_EQ(column(rows[i], 8), column(rows[i], 3)) << "a star earns a stone";
            ++expectedStage;
        }
    }
    EXPECT_EQ(expectedStage, 4) << "the built-in player wins the first three stages\n" << csv;
    // A fresh install holds 4000 gold: the policy spends some of it in the hub before the first battle.
    EXPECT_GT(column(rows[1], 7), 0) << csv;
    EXPECT_GT(column(rows[1], 12), 0) << csv;
    EXPECT_GT(spent, 0);
    EXPECT_GT(upgrades, 0);
    // It picks spells in the selection window, casts them, and raises them with the stones it wins.
    EXPECT_GT(spellsCast, 0) << csv;
    EXPECT_GT(stonesSpent, 0) << csv;
    for (const char* plot :
         {"stars_and_tries.png", "wall_life.png", "gold_balance.png", "battle_length.png"}) {
        SCOPED_TRACE(plot);
        const std::string png = run.readFile(std::string("report/") + plot);
        ASSERT_GT(png.size(), 1000u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
    }
}

TEST(CampaignRunTest, TwoCampaignsWithTheSameSeedWriteTheSameCsv) {
    ShellRun run(VH_BALANCE_EXE);
    ASSERT_EQ(run.run({"--campaign", "1..3", "--seed", "9", "--report", run.path("a")}), 0) << run.output();
    ASSERT_EQ(run.run({"--campaign", "1..3", "--seed", "9", "--report", run.path("b")}), 0) << run.output();
    const std::string a = run.readFile("a/campaign.csv");
    ASSERT_GT(parseCsv(a).size(), 3u) << a;
    EXPECT_EQ(a, run.readFile("b/campaign.csv"));
}

TEST(CampaignRunTest, ASweepGivesTheSameCsvWithOneJobAndWithFour) {
    ShellRun run(VH_BALANCE_EXE);
    std::ofstream(run.path("levels.txt")) << LEVELS;
    ASSERT_EQ(run.run({"--sweep", "1..8", "--levels", run.path("levels.txt"), "--jobs", "1", "--report",
                       run.path("one")}),
              0)
        << run.output();
    ASSERT_EQ(run.run({"--sweep", "1..8", "--levels", run.path("levels.txt"), "--jobs", "4", "--report",
                       run.path("four")}),
              0)
        << run.output();
    const std::string one = run.readFile("one/campaign.csv");
    std::vector<std::vector<std::string>> rows = parseCsv(one);
    ASSERT_EQ(rows.size(), 9u) << one;
    for (int stage = 1; stage <= 8; ++stage) {
        EXPECT_EQ(column(rows[stage], 0), stage) << "every stage once, in order";
        EXPECT_EQ(column(rows[stage], 1), 1);
        EXPECT_EQ(column(rows[stage], 7), 0) << "a sweep buys nothing: its levels are fixed";
        EXPECT_EQ(column(rows[stage], 12), 0);
    }
    EXPECT_EQ(one, run.readFile("four/campaign.csv"));
}

// The files of a report's battle folders (their state dumps and logs), by path below the report.
std::map<std::string, std::string> battleFiles(const ShellRun& run, const std::string& report) {
    std::map<std::string, std::string> files;
    const std::filesystem::path runs = run.path(report + "/runs");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(runs)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".json" || ext == ".log") {
            const std::string name = std::filesystem::relative(entry.path(), run.path(report)).string();
            files[name] = run.readFile(report + "/" + name);
        }
    }
    return files;
}

// Battles played one after another in one worker process leave nothing behind that the next one sees:
// the CSV, and every battle's state dumps (which hold every shared game parameter) and log, are byte for
// byte those of one game process per battle. The campaign starts at a later stage, loses one and earns
// gold with replays; the sweep shares out its stages between two workers.
TEST(CampaignRunTest, BattlesInOneProcessWriteWhatOneProcessPerBattleWrites) {
    ShellRun run(VH_BALANCE_EXE);
    std::ofstream(run.path("levels.txt")) << LEVELS;
    const std::vector<std::vector<std::string>> modes = {
        {"--campaign", "9..11", "--seed", "4", "--tries", "1"},
        {"--sweep", "1..4", "--levels", run.path("levels.txt"), "--jobs", "2"},
    };
    for (const std::vector<std::string>& mode : modes) {
        SCOPED_TRACE(mode[0]);
        std::vector<std::string> together = mode;
        together.insert(together.end(), {"--report", run.path("together" + mode[0])});
        std::vector<std::string> apart = mode;
        apart.insert(apart.end(), {"--process-per-battle", "--report", run.path("apart" + mode[0])});
        ASSERT_EQ(run.run(together), 0) << run.output();
        ASSERT_EQ(run.run(apart), 0) << run.output();
        const std::string csv = run.readFile("together" + mode[0] + "/campaign.csv");
        ASSERT_GE(parseCsv(csv).size(), 5u) << csv;
        EXPECT_EQ(csv, run.readFile("apart" + mode[0] + "/campaign.csv"));
        const std::map<std::string, std::string> inOne = battleFiles(run, "together" + mode[0]);
        const std::map<std::string, std::string> perBattle = battleFiles(run, "apart" + mode[0]);
        ASSERT_GE(inOne.size(), 16u);
        ASSERT_EQ(inOne.size(), perBattle.size());
        for (const auto& [name, text] : inOne) {
            EXPECT_EQ(text, perBattle.at(name)) << name;
        }
    }
}

TEST(CampaignRunTest, ARunFromALaterStageWalksToItWithTheStoredLevelsInForce) {
    ShellRun run(VH_BALANCE_EXE);
    std::ofstream(run.path("levels.txt")) << LEVELS;
    ASSERT_EQ(run.run({"--sweep", "85..85", "--levels", run.path("levels.txt"), "--report", run.path("s")}),
              0)
        << run.output();
    ASSERT_EQ(run.run({"--campaign", "2..2", "--seed", "3", "--report", run.path("c")}), 0) << run.output();
    const struct {
        const char* dump;
        int stage;
        int arrow0;  // the first arrow's level in the battle; 0: the hub policy's to choose
    } cases[] = {
        {"s/runs/stage85/hub.json", 85, 9},
        {"c/runs/stage2-1/hub.json", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dump);
        rapidjson::Document battle;
        battle.Parse(run.readFile(c.dump).c_str());
        ASSERT_TRUE(battle.IsObject());
        EXPECT_EQ(battle["scene"].GetInt(), 5) << "the walk through the menus ends in the battle";
        EXPECT_EQ(battle["param"]["stage"].GetInt(), c.stage) << "the newest open stage";
        EXPECT_EQ(battle["param"]["playstage"].GetInt(), 0);
        if (c.arrow0 > 0) {
            EXPECT_EQ(battle["save"]["arrow0_level"].GetInt(), c.arrow0) << "not a new game's first values";
        }
    }
}

TEST(CampaignRunTest, ABadLevelsFileIsRefusedWithOneLineAndExitTwo) {
    ShellRun run(VH_BALANCE_EXE);
    std::ofstream(run.path("levels.txt")) << "strength 4\nwizardry 3\n";
    EXPECT_EQ(run.run({"--sweep", "1..2", "--levels", run.path("levels.txt"), "--report", run.path("r")}), 2);
    EXPECT_NE(run.output().find("line 2: expected"), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("wizardry"), std::string::npos) << "the file's content is not echoed";
    EXPECT_EQ(run.readFile("r/campaign.csv"), "");
}

// A state dump holding only the 31 upgrade levels, all 0 but those given (item, level).
std::string levelsDump(std::initializer_list<std::pair<int, int>> set) {
    std::vector<int> levels(31, 0);
    for (const auto& [item, level] : set) {
        levels[item] = level;
    }
    std::string text = "{\"itemLevel\": [";
    for (size_t i = 0; i < levels.size(); ++i) {
        text += (i ? "," : "") + std::to_string(levels[i]);
    }
    return text + "]}";
}

// One purchase is one upgrade, whatever research levels the arrow level brings with it (items: 3 strength,
// 4 agility, 9 falling stone, 19 arrow kind 0, 25 its unlock flag, 2 the equipped kind).
TEST(CampaignRunTest, UpgradesBoughtCountsPurchasesNotTheResearchLevelsTheyGrant) {
    const struct {
        const char* name;
        std::string before, after;
        int bought;
    } cases[] = {
        {"one arrow level with its research", levelsDump({{19, 1}, {3, 1}, {25, 1}}),
         levelsDump({{19, 2}, {3, 3}, {4, 2}, {25, 1}}), 1},
        {"two arrow levels and a spell", levelsDump({{19, 1}}), levelsDump({{19, 3}, {3, 5}, {9, 1}}), 3},
        {"a new kind equipped and unlocked", levelsDump({{19, 9}}),
         levelsDump({{19, 9}, {20, 1}, {26, 1}, {2, 1}}), 1},
        {"nothing bought", levelsDump({{19, 4}, {3, 4}}), levelsDump({{19, 4}, {3, 4}}), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Campaign::upgradesBought(c.before, c.after), c.bought) << c.name;
    }
}

// A report folder that cannot be made, or whose scratch folder holds files of someone else, is refused
// at once with exit 2, before any battle, and nothing in it is deleted.
TEST(CampaignRunTest, AReportFolderThatCannotBeUsedIsRefusedAtOnceAndNothingInItIsDeleted) {
    ShellRun run(VH_BALANCE_EXE);
    std::ofstream(run.path("plain-file")) << "not a folder";
    std::filesystem::create_directories(run.path("theirs/runs"));
    std::ofstream(run.path("theirs/runs/keep.txt")) << "someone's file";
    const struct {
        const char* report;
        const char* says;
    } cases[] = {{"plain-file/report", "cannot create"}, {"theirs", "did not make"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        EXPECT_EQ(run.run({"--campaign", "1..1", "--report", run.path(c.report)}), 2);
        EXPECT_NE(run.output().find(c.says), std::string::npos) << run.output();
        EXPECT_EQ(std::count(run.output().begin(), run.output().end(), '\n'), 1) << run.output();
    }
    EXPECT_EQ(run.readFile("theirs/runs/keep.txt"), "someone's file");
}

// The balance program, copied into a scratch folder beside a stand-in for the game that fails the
// battles of stage 2 and passes every other run to the real game.
class FailingStageTwo {
  public:
    FailingStageTwo() {
        char pattern[] = "/tmp/vh-balance-XXXXXX";
        _folder = mkdtemp(pattern);
        std::filesystem::copy_file(VH_BALANCE_EXE, _folder / "volleyhold-balance");
        const std::filesystem::path game = _folder / "volleyhold";
        std::ofstream(game) << "#!/bin/sh\ncase \"$*\" in */stage2*) exit 3 ;; esac\nexec '" VH_VOLLEYHOLD_EXE
                               "' \"$@\"\n";
        std::filesystem::permissions(game, std::filesystem::perms::owner_all);
    }
    ~FailingStageTwo() { std::filesystem::remove_all(_folder); }
    FailingStageTwo(const FailingStageTwo&) = delete;
    FailingStageTwo& operator=(const FailingStageTwo&) = delete;

    std::string balance() const { return (_folder / "volleyhold-balance").string(); }

  private:
    std::filesystem::path _folder;
};

// A battle whose process fails ends the run with exit 1 and a line naming its stage, and what was
// played before it still makes the CSV rows and the plots. The stand-in game is what a process per
// battle starts; a battle worker that dies is BattleWorkerTest's.
TEST(CampaignRunTest, ABattleThatCannotRunStillWritesTheRowsSoFarAndThePlotsAndNamesItsStage) {
    FailingStageTwo programs;
    ShellRun run(programs.balance());
    std::ofstream(run.path("levels.txt")) << LEVELS;
    const std::vector<std::vector<std::string>> modes = {
        {"--campaign", "1..3", "--seed", "5"},
        {"--sweep", "1..3", "--levels", run.path("levels.txt"), "--jobs", "2"},
    };
    for (const std::vector<std::string>& mode : modes) {
        SCOPED_TRACE(mode[0]);
        const std::string report = "report" + mode[0];
        std::vector<std::string> args = mode;
        args.insert(args.end(), {"--process-per-battle", "--report", run.path(report)});
        EXPECT_EQ(run.run(args), 1) << run.output();
        EXPECT_NE(run.output().find("stage 2 could not be played"), std::string::npos) << run.output();
        const std::string csv = run.readFile(report + "/campaign.csv");
        const std::vector<std::vector<std::string>> rows = parseCsv(csv);
        ASSERT_GE(rows.size(), 2u) << csv;
        EXPECT_EQ(csv.substr(0, csv.find('\n')), HEADER);
        for (size_t i = 1; i < rows.size(); ++i) {
            EXPECT_NE(column(rows[i], 0), 2) << csv;
        }
        EXPECT_EQ(column(rows[1], 0), 1) << csv;
        for (const char* plot :
             {"stars_and_tries.png", "wall_life.png", "gold_balance.png", "battle_length.png"}) {
            EXPECT_TRUE(std::filesystem::is_regular_file(run.path(report + "/" + plot))) << plot;
        }
    }
}

TEST(CampaignRunTest, LevelsFilesAndRangesAreChecked) {
    std::vector<std::pair<std::string, int>> levels;
    std::string error;
    ASSERT_TRUE(Campaign::parseLevels("# c\n\n arrow2_level 7 # x\nfallingstone_level 3\n", levels, error))
        << error;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], std::make_pair(std::string("arrow2_level"), 7));
    EXPECT_EQ(levels[1], std::make_pair(std::string("fallingstone_level"), 3));
    EXPECT_FALSE(Campaign::parseLevels("strength\n", levels, error));
    EXPECT_EQ(error.substr(0, 7), "line 1:");
    EXPECT_FALSE(Campaign::parseLevels("strength 2 3\n", levels, error));
    EXPECT_FALSE(Campaign::parseLevels("strength -1\n", levels, error));
    EXPECT_FALSE(Campaign::parseLevels("gold 99999\n", levels, error)) << "not an upgrade level";
    // Whatever file is named, its words never come back in the message: the line and what was expected.
    const struct {
        const char* text;
        const char* line;
    } refused[] = {
        {"root:x:0:0:secret-word:/root:/bin/bash\n", "line 1: expected"},
        {"strength 2\nsecret-word 5\n", "line 2: expected"},
        {"strength secret-word\n", "line 1: expected"},
        {"# ok\nstrength 2 secret-word\n", "line 2: expected"},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(Campaign::parseLevels(r.text, levels, error)) << r.text;
        EXPECT_EQ(error.rfind(r.line, 0), 0u) << error;
        EXPECT_EQ(error.find("secret-word"), std::string::npos) << error;
    }
    int first = 0;
    int last = 0;
    ASSERT_TRUE(Campaign::parseRange("3..240", first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 240);
    for (const char* bad : {"0..3", "5..4", "1..241", "7", "a..b", "1..", "..3"}) {
        EXPECT_FALSE(Campaign::parseRange(bad, first, last)) << bad;
    }
}

}  // namespace
