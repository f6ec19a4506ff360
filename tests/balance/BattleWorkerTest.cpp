#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BattleWorker.h"

namespace {

// Battles run in this process so far: what a process of its own would start at 0 with every battle.
int battlesHere = 0;

// A stand-in for the game: "exit N" prints the process and its count of battles and ends with N,
// "crash" dies as a battle that crashes the program would.
int standIn(int argc, const char* const* argv) {
    ++battlesHere;
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "crash") {
        std::abort();
    }
    std::printf("pid %d battle %d\n", static_cast<int>(getpid()), battlesHere);
    return argc > 2 ? std::atoi(argv[2]) : 0;
}

class BattleWorkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/vh-worker-XXXXXX";
        _folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::string log(int n) const { return (_folder / ("battle" + std::to_string(n) + ".log")).string(); }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

  private:
    std::filesystem::path _folder;
};

// One worker process plays the battles one after another, each one's output in its own log and its
// exit code returned; a battle that kills the worker is -1, and the next one plays in a new worker.
TEST_F(BattleWorkerTest, PlaysBattlesInOneProcessAndReplacesAWorkerThatDied) {
    BattleWorker worker(standIn);
    const struct {
        const char* what;
        const char* code;
        int returned;
        int battleInWorker;  // 0: the worker died
    } battles[] = {
        {"exit", "3", 3, 1}, {"exit", "0", 0, 2}, {"crash", "0", -1, 0},
        {"exit", "5", 5, 1}, {"exit", "0", 0, 2},
    };
    std::string firstWorker;
    std::string lastWorker;
    for (int i = 0; i < static_cast<int>(std::size(battles)); ++i) {
        const auto& b = battles[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(worker.play({b.what, b.code}, log(i)), b.returned);
        const std::string text = read(log(i));
        if (b.battleInWorker == 0) {
            EXPECT_EQ(text, "");
            continue;
        }
        const std::string pid = text.substr(0, text.find(" battle"));
        EXPECT_EQ(text, pid + " battle " + std::to_string(b.battleInWorker) + "\n");
        EXPECT_NE(pid, "pid " + std::to_string(getpid())) << "played in a worker, not in the caller";
        (i < 2 ? firstWorker : lastWorker) = pid;
        if (i == 1 || i == 4) {
            EXPECT_EQ(pid, read(log(i - 1)).substr(0, pid.size())) << "the same worker as the battle before";
        }
    }
    EXPECT_NE(firstWorker, lastWorker) << "a new worker after the crash";
    EXPECT_EQ(battlesHere, 0) << "the caller ran no battle itself";
}

// A log that cannot be written is a battle that could not run; the worker goes on with the next.
TEST_F(BattleWorkerTest, ALogThatCannotBeWrittenIsABattleThatCouldNotRun) {
    BattleWorker worker(standIn);
    EXPECT_EQ(worker.play({"exit", "0"}, "/nonexistent-folder/battle.log"), -1);
    EXPECT_EQ(worker.play({"exit", "4"}, log(0)), 4);
    EXPECT_NE(read(log(0)).find(" battle 1\n"), std::string::npos) << read(log(0));
}

}  // namespace
