/*
 * Checks how the game's progress moves between the store behind vh::UserDefault and the working
 * copies in Param. newGameInit fills a new store with starting values, or completes and corrects
 * an existing one, and loads it into Param; pauseSaveData writes running totals back. Gold is the
 * exception: its stored value counts and Param::gold only mirrors it, while stones have a working
 * copy that changes on its own. Many tests therefore give store and copy different values first,
 * to show which of the two a call relies on.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/FirstRunValues.h"
#include "core/Game.h"
#include "core/GameSaveManage.h"
#include "core/Param.h"
#include "support/GameFixture.h"

namespace {

class GameSaveManageTest : public GameFixture {
  protected:
    GameSaveManage* save() { return GameSaveManage::getInstance(); }
};

// The mapping needs no open store, so these tests run without the fixture. The keys are the names
// under which values lie in existing saves: changing one, even the spelling of is_frist_run, would
// make the old value read as never written.
TEST(GameSaveMappingTest, NamesTheStoredKeys) {
    const std::pair<GAME_SAVE_ID, const char*> cases[] = {
        {SAVE_IS_ADFREE_ON, "is_adfree_on"},
        {SAVE_NO_SHOW_AD_AFTER_SHARE, "noShowAdAfterShare"},
        {SAVE_IS_FIRST_RUN, "is_frist_run"},
        {SAVE_MAGIC_STONE, "magicStone"},
        {SAVE_ARROW0_LOCK, "arrow0_lock"},
        {SAVE_ARROW5_LEVEL, "arrow5_level"},
        {SAVE_FALLINGSTONE_LEVEL, "fallingstone_level"},
        {SAVE_STONEWALL_LEVEL, "stonewall_level"},
        {SAVE_EQUIP_BOW, "equipBow"},
        {SAVE_WALL, "wall"},
        {SAVE_POISON_ARROW, "poison_arrow"},
        {SAVE_MULTI_ARROW, "multi_arrow"},
        {SAVE_MAGICBTN1_TYPE, "magicbtn1_type"},
        {SAVE_MAGICBTN5_TYPE, "magicbtn5_type"},
    };
    for (const auto& [id, key] : cases) {
        EXPECT_EQ(GameSaveMapping::getSaveKey(id), key) << "id " << id;
    }
    EXPECT_EQ(GameSaveMapping::getStageStarKey(12), "stage_12_starnums");
}

TEST(GameSaveMappingTest, EveryIdHasItsOwnKey) {
    std::set<std::string> keys;
    for (int id = 0; id < GameSaveMapping::GAME_SAVE_ID_COUNT; ++id) {
        std::string key = GameSaveMapping::getSaveKey(static_cast<GAME_SAVE_ID>(id));
        EXPECT_FALSE(key.empty()) << "id " << id;
        // The set drops duplicates, so its size reaches the number of ids only if no two share a
        // key. Two ids with one key would overwrite each other's value.
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), static_cast<size_t>(GameSaveMapping::GAME_SAVE_ID_COUNT));
}

TEST_F(GameSaveManageTest, AnIdOutsideTheTableReadsTheDefaultAndWritesNothing) {
    // The count is the first number past the table. The expected log line spells it out as 51, so
    // adding an id means changing that text too.
    GAME_SAVE_ID outside = static_cast<GAME_SAVE_ID>(GameSaveMapping::GAME_SAVE_ID_COUNT);
    save()->setIntSave(outside, 5);
    EXPECT_EQ(save()->getIntSave(outside, 9), 9);
    EXPECT_TRUE(hasLogLine("no key for save id 51"));
    EXPECT_TRUE(vh::UserDefault::getInstance()->getAllEntries().empty());
}

TEST_F(GameSaveManageTest, KeysNeverWrittenReadTheCallersDefault) {
    EXPECT_EQ(save()->getIntSave(SAVE_WALL, 7), 7);
    EXPECT_EQ(save()->loadData(SAVE_STAGE), 0);
    EXPECT_FLOAT_EQ(save()->getFloatSave(SAVE_LEVEL, 1.5f), 1.5f);
    EXPECT_TRUE(save()->getBoolSave(SAVE_IS_MUSIC_ON, true));
    EXPECT_FALSE(save()->isNoADAfterShare());
}

TEST_F(GameSaveManageTest, WritesSurviveReopeningTheStore) {
    save()->setIntSave(SAVE_STRENGTH, 3);
    save()->setFloatSave(SAVE_LEVEL, 2.5f);
    save()->saveData(SAVE_AGILITY, 4);
    save()->setNoADAfterShare(true);
    // Closing and reopening makes the reads below come from the file. Values written through one
    // pair of methods are read through the other, as with SAVE_AGILITY, because both use the same
    // keys.
    vh::UserDefault::close();
    ASSERT_TRUE(vh::UserDefault::open(saveDir() + "/settings.sqlite"));
    EXPECT_EQ(save()->loadData(SAVE_STRENGTH, -1), 3);
    EXPECT_FLOAT_EQ(save()->getFloatSave(SAVE_LEVEL, 0), 2.5f);
    EXPECT_EQ(save()->getIntSave(SAVE_AGILITY, -1), 4);
    EXPECT_TRUE(save()->isNoADAfterShare());
}

// A stone credit changes the working copy and the stored value independently; a gold credit changes
// the stored value and makes the working copy its mirror, whatever the copy held before.
struct CreditCase {
    const char* name;
    // The working copy in Param that belongs to the stored key.
    int* param;
    GAME_SAVE_ID key;
    void (GameSaveManage::*credit)(int);
    // If true, the copy is expected to equal the new stored value; if false, its own old value
    // plus the credit.
    bool mirrorsStore;
};

const CreditCase kCredits[] = {
    {"gold", &Param::gold, SAVE_GOLD, &GameSaveManage::saveGoldCoin, true},
    {"stone", &Param::stone, SAVE_MAGIC_STONE, &GameSaveManage::saveStone, false},
};

TEST_F(GameSaveManageTest, CreditAddsToTheWorkingCopyAndToTheStoredValue) {
    for (const CreditCase& c : kCredits) {
        *c.param = 500;
        // Copy and store start apart. A credit of 100 takes the store from 300 to 400; the gold
        // copy follows to 400, while the stone copy goes from 500 to 600.
        save()->setIntSave(c.key, 300);
        (save()->*c.credit)(100);
        EXPECT_EQ(*c.param, c.mirrorsStore ? 400 : 600) << c.name;
        EXPECT_EQ(save()->loadData(c.key), 400) << c.name;
    }
}

TEST_F(GameSaveManageTest, CreditSaturatesInsteadOfWrapping) {
    struct Case {
        int param, stored, amount, expectedParam, expectedStored;
    };
    // Copy and store saturate separately: in the first row the copy stops at INT_MAX while the
    // store goes from 5 to 105. A negative credit subtracts and may take the value below zero, as
    // the last row shows. For gold the two copy columns do not matter, since the result is
    // compared with the stored column.
    const Case cases[] = {
        {INT_MAX - 10, 5, 100, INT_MAX, 105},
        {5, INT_MAX - 1, 2, 7, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 5, INT_MIN, -100, INT_MIN, INT_MIN},
        {INT_MAX, 0, -1, INT_MAX - 1, -1},
    };
    for (const CreditCase& credit : kCredits) {
        for (const Case& c : cases) {
            *credit.param = c.param;
            save()->setIntSave(credit.key, c.stored);
            (save()->*credit.credit)(c.amount);
            EXPECT_EQ(*credit.param, credit.mirrorsStore ? c.expectedStored : c.expectedParam)
                << credit.name << " + " << c.amount;
            EXPECT_EQ(save()->loadData(credit.key), c.expectedStored) << credit.name << " + " << c.amount;
        }
    }
}

// Gold has one copy, the stored one: whatever changes it, Param::gold reads what the store holds after.
TEST_F(GameSaveManageTest, EveryChangeOfGoldLeavesItsMirrorEqualToTheStore) {
    struct Case {
        const char* name;
        std::function<void()> change;
        int stored;
    };
    save()->setIntSave(SAVE_GOLD, 1000);
    Param::gold = 0;  // not loaded yet
    // The rows run in order on one store, so each total builds on the row before: 1000 + 37 =
    // 1037, + 8000 = 9037, - 2000 = 7037. The second argument of spendCurrency selects gold when
    // true; when false, stones pay and the gold stays. The last credit would overflow and stops at
    // INT_MAX.
    const Case cases[] = {
        {"a kill's coins", [this] { EXPECT_EQ(save()->addGold(37), 1037); }, 1037},
        {"a sale from the host", [this] { save()->saveGoldCoin(8000); }, 9037},
        {"an arrow upgrade", [this] { save()->spendCurrency(2000, true); }, 7037},
        {"a spell upgrade", [this] { save()->spendCurrency(5, false); }, 7037},
        {"the title's start-up", [this] { save()->newGameInit(); }, 7037},
        {"the gold the store cannot hold", [this] { save()->addGold(INT_MAX); }, INT_MAX},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(save()->loadData(SAVE_GOLD), c.stored) << c.name;
        EXPECT_EQ(Param::gold, c.stored) << c.name;
    }
}

// Two processes on one store, each paying and crediting at once: every change lands, none is lost to
// the other process writing between a read and a write.
TEST_F(GameSaveManageTest, TwoProcessesChangingTheCurrenciesAtOnceLoseNoChange) {
    struct Case {
        const char* name;
        std::function<void()> change;  // one credit or spend of 1
        GAME_SAVE_ID key;
        // What one change does to the stored value under key. The same gold spend appears twice,
        // because it lowers the gold by 1 and raises the recorded cost by 1.
        int perChange;
    };
    const Case cases[] = {
        {"gold credit", [this] { save()->saveGoldCoin(1); }, SAVE_GOLD, 1},
        {"stone credit", [this] { save()->saveStone(1); }, SAVE_MAGIC_STONE, 1},
        {"gold spend", [this] { save()->spendCurrency(1, true); }, SAVE_GOLD, -1},
        {"gold spend's cost", [this] { save()->spendCurrency(1, true); }, SAVE_COST_COIN, 1},
        {"stone spend", [this] { save()->spendCurrency(1, false); }, SAVE_MAGIC_STONE, -1},
    };
    constexpr int kProcesses = 2;
    constexpr int kChanges = 60;
    constexpr int kStart = 1000;
    const std::string file = saveDir() + "/settings.sqlite";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save()->setIntSave(c.key, kStart);
        // A connection is never carried across fork: each process opens its own.
        vh::UserDefault::close();
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t child = fork();
            if (child == 0) {
                // The child works on its own copy of Param, so its changes can reach the parent
                // only through the store.
                vh::UserDefault::open(file);
                for (int i = 0; i < kChanges; ++i) {
                    c.change();
                }
                vh::UserDefault::close();
                // Leaves at once, without running exit handlers inherited from the parent or
                // returning into the test runner, which would go on with the remaining tests in
                // the child.
                _exit(0);
            }
            children.push_back(child);
        }
        // Waiting begins only after both children are started; waiting inside the loop above would
        // run them one after the other and nothing would compete.
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        ASSERT_TRUE(vh::UserDefault::open(file));
        // With a start of 1000 and two processes making 60 changes each, a credit must end at 1120
        // and a spend at 880. A lost update would leave the value closer to 1000.
        EXPECT_EQ(save()->loadData(c.key), kStart + kProcesses * kChanges * c.perChange);
    }
}

TEST_F(GameSaveManageTest, PauseSaveDataWritesTheRunningTotalsButNeverGoldsMirrorOverTheStore) {
    // Each total has a number of its own, so a value written under the wrong key would be noticed.
    // Gold must stay at 7: writing the 11 back would undo a change made in the store.
    save()->setIntSave(SAVE_GOLD, 7);
    Param::gold = 11;  // a mirror that missed a change
    Param::stone = 22;
    Param::costCoin = 33;
    Param::costStone = 44;
    Param::totalKills = 55;
    save()->pauseSaveData();
    EXPECT_EQ(save()->loadData(SAVE_GOLD), 7);
    EXPECT_EQ(save()->loadData(SAVE_MAGIC_STONE), 22);
    EXPECT_EQ(save()->loadData(SAVE_COST_COIN), 33);
    EXPECT_EQ(save()->loadData(SAVE_COST_STONE), 44);
    EXPECT_EQ(save()->loadData(SAVE_KILL_MONSTER), 55);
}

TEST(FirstRunValuesTest, AreTheStartingValuesInWriteOrder) {
    const std::vector<std::pair<GAME_SAVE_ID, int>> expected = {
        {SAVE_STAGE, 1},        {SAVE_ARROW0_LEVEL, 1}, {SAVE_WIN_GAME, 0},     {SAVE_LOSE_GAME, 0},
        {SAVE_LEVEL, 1},        {SAVE_GOLD, 4000},      {SAVE_MAGIC_STONE, 20}, {SAVE_EQUIP_BOW, 0},
        {SAVE_KILL_MONSTER, 0}, {SAVE_COST_COIN, 0},    {SAVE_COST_STONE, 0},   {SAVE_ARROW0_LOCK, 1},
    };
    std::vector<std::pair<GAME_SAVE_ID, int>> actual;
    for (const FirstRunValues::Entry& entry : FirstRunValues::entries()) {
        actual.emplace_back(entry.id, entry.value);
    }
    // Comparing vectors checks the order as well as the values, so a reordered, added or dropped
    // entry fails here.
    EXPECT_EQ(actual, expected);
}

TEST_F(GameSaveManageTest, AFreshInstallStartsWithTheFirstRunValues) {
    EXPECT_TRUE(save()->newGameInit());
    // The default is true, so reading false proves that the flag was written.
    EXPECT_FALSE(save()->getBoolSave(SAVE_IS_FIRST_RUN, true));
    for (const FirstRunValues::Entry& entry : FirstRunValues::entries()) {
        // The default of -1 is not among the starting values. A default of 0 would hide an entry
        // that was never written, as several of them start at 0.
        EXPECT_EQ(save()->getIntSave(entry.id, -1), entry.value) << GameSaveMapping::getSaveKey(entry.id);
    }
    EXPECT_EQ(Param::stage, 1);
    EXPECT_EQ(Param::gold, 4000);
    EXPECT_EQ(Param::stone, 20);
}

TEST_F(GameSaveManageTest, ALaterStartKeepsTheSavedProgress) {
    save()->newGameInit();
    save()->saveData(SAVE_GOLD, 123);
    save()->saveData(SAVE_STAGE, 9);
    // Clears the copy, so the 123 expected below can only have been loaded from the store.
    Param::gold = 0;
    EXPECT_FALSE(save()->newGameInit());
    EXPECT_EQ(Param::gold, 123);
    EXPECT_EQ(Param::stage, 9);
    EXPECT_EQ(Param::stone, 20);
}

// A save from before the title wrote the first-run flag: its progress stays, the values it lacks get
// their first-run value, the flag is written, and one info line says so.
TEST_F(GameSaveManageTest, ASaveWithProgressButNoFirstRunFlagKeepsItsProgress) {
    // These values differ from the first-run ones, for example 12345 gold against 4000, so an
    // overwrite would show. newGameInit has not run yet, which is why the flag is absent.
    const std::pair<GAME_SAVE_ID, int> progress[] = {
        {SAVE_GOLD, 12345}, {SAVE_STAGE, 5}, {SAVE_ARROW0_LEVEL, 4}, {SAVE_COST_COIN, 777}};
    for (const auto& [id, value] : progress) {
        save()->saveData(id, value);
    }
    logLines.clear();
    EXPECT_FALSE(save()->newGameInit());
    for (const auto& [id, value] : progress) {
        EXPECT_EQ(save()->loadData(id), value) << GameSaveMapping::getSaveKey(id);
    }
    EXPECT_EQ(Param::gold, 12345);
    EXPECT_EQ(Param::stage, 5);
    // Values the save lacked are filled in: 20 stones and the first arrow's lock entry, neither of
    // which was written above.
    EXPECT_EQ(save()->loadData(SAVE_MAGIC_STONE, -1), 20);
    EXPECT_EQ(save()->loadData(SAVE_ARROW0_LOCK, -1), 1);
    EXPECT_FALSE(save()->getBoolSave(SAVE_IS_FIRST_RUN, true));
    EXPECT_EQ(countLogLines("progress is kept"), 1);
    // The first start wrote the flag, so the second one is an ordinary later start and must not
    // report again.
    logLines.clear();
    EXPECT_FALSE(save()->newGameInit());
    EXPECT_EQ(countLogLines("progress is kept"), 0);
}

// A damaged or edited save: the stage, gold and stones the title loads are brought into range, written
// back, and named in one warning each.
TEST_F(GameSaveManageTest, ALaterStartCorrectsAStoredStageOrCurrencyOutsideItsRange) {
    // A stage is held between 1 and Game::MAX_STAGE, while negative gold or stones become 0. Each
    // row gives the stored value, the value expected after loading, and the Param copy that
    // receives it.
    const struct {
        GAME_SAVE_ID id;
        int stored;
        int loaded;
        int* param;
    } cases[] = {
        {SAVE_STAGE, 0, 1, &Param::stage},
        {SAVE_STAGE, -5, 1, &Param::stage},
        {SAVE_STAGE, INT_MAX, Game::MAX_STAGE, &Param::stage},
        {SAVE_GOLD, -1, 0, &Param::gold},
        {SAVE_GOLD, INT_MIN, 0, &Param::gold},
        {SAVE_MAGIC_STONE, -20, 0, &Param::stone},
    };
    save()->newGameInit();
    for (const auto& c : cases) {
        const std::string key = GameSaveMapping::getSaveKey(c.id);
        SCOPED_TRACE(key + " = " + std::to_string(c.stored));
        logLines.clear();
        save()->saveData(c.id, c.stored);
        EXPECT_FALSE(save()->newGameInit());
        EXPECT_EQ(*c.param, c.loaded);
        // The correction must reach the store too, or the next start would load the bad value and
        // warn again.
        EXPECT_EQ(save()->loadData(c.id), c.loaded);
        EXPECT_EQ(countLogLines("SAVE:"), 1);
        EXPECT_EQ(countLogLines("\"" + key + "\""), 1);
        // 1 is a valid stage and a valid amount of either currency. Putting it back leaves the
        // next row with only its own value out of range, which the count of one warning relies on.
        save()->saveData(c.id, 1);
    }
}

TEST_F(GameSaveManageTest, ValuesInsideTheirRangeLoadAsStoredWithoutAWarning) {
    // Uses up the first start, so the call further down loads the values written here as a later
    // start would.
    save()->newGameInit();
    // The limits themselves belong to the range: the last stage, the largest int of gold and no
    // stones at all must load unchanged.
    save()->saveData(SAVE_STAGE, Game::MAX_STAGE);
    save()->saveData(SAVE_GOLD, INT_MAX);
    save()->saveData(SAVE_MAGIC_STONE, 0);
    logLines.clear();
    save()->newGameInit();
    EXPECT_EQ(Param::stage, Game::MAX_STAGE);
    EXPECT_EQ(Param::gold, INT_MAX);
    EXPECT_EQ(Param::stone, 0);
    EXPECT_FALSE(hasLogLine("SAVE:"));
}

}  // namespace
