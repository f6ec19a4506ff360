/*
 * Exercises UserDefault, a key-value settings store kept in an SQLite file, from plain reads and
 * writes to damaged files, killed processes and folders that cannot be written. The fixture gives
 * a test its own temporary folder and collects the store's log lines, so tests can count errors
 * and warnings as well as check values. The store is reached through static open() and close()
 * plus a shared instance, so a test that wants to see what reached the disk closes it and opens it
 * again. Crash and permission tests fork: the child works on the file, and the parent judges it by
 * exit status or by reopening the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "vh/base/Log.h"
#include "vh/platform/UserDefault.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are in the file when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp() writes the chosen name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/vh-userdefault-XXXXXX";
        _dir = mkdtemp(pattern);
        _path = (_dir / "settings.sqlite").string();
        // The sink captures the fixture, so TearDown() must reset it before the fixture object
        // goes away.
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::ERROR) {
                _errors.push_back(line);
            } else if (level == LogLevel::WARN) {
                _warnings.push_back(line);
            }
        });
    }

    void TearDown() override {
        // Closed first, while the folder still exists and the sink can still take any line that
        // closing may log.
        UserDefault::close();
        Log::resetSink();
        fs::remove_all(_dir);
    }

    UserDefault* store() { return UserDefault::getInstance(); }

    // Files in the test folder whose name starts with "settings.sqlite.damaged-".
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_dir)) {
            const std::string name = entry.path().filename().string();
            // rfind() with position 0 can match only at the start of the name. SQLite's -wal and
            // -shm companions are left out so that one damaged store counts as one file.
            if (name.rfind("settings.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // A real store with enough rows to span several pages, closed so its bytes are all in the file.
    std::string healthyStoreBytes() {
        EXPECT_TRUE(UserDefault::open(_path));
        // Keys and values alone come to 13,690 characters (1,690 + 12,000), more than three
        // 4096-byte pages. The damage cases below overwrite bytes at fixed page offsets and rely
        // on the file being that long.
        for (int i = 0; i < 300; ++i) {
            store()->setStringForKey("key" + std::to_string(i), std::string(40, 'x'));
        }
        UserDefault::close();
        return readBytes(_path);
    }

    fs::path _dir;
    std::string _path;
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
};

TEST_F(UserDefaultTest, ReadsBackEachTypeAndDefaultsForMissingKeys) {
    ASSERT_TRUE(UserDefault::open(_path));
    EXPECT_TRUE(store()->getBoolForKey("is_music_on", true));
    EXPECT_EQ(store()->getIntegerForKey("gold", 7), 7);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("volume", 0.25f), 0.25f);
    EXPECT_EQ(store()->getStringForKey("name", "none"), "none");

    store()->setBoolForKey("is_music_on", false);
    store()->setIntegerForKey("gold", -4000);
    store()->setFloatForKey("volume", 0.7f);
    // Quotes, a semicolon and an SQL command: the text must come back unchanged, which fails if it
    // is ever pasted into a statement.
    store()->setStringForKey("name", "it's \"quoted\"; DROP TABLE settings;");
    // The defaults passed from here on differ from the stored values, so a lost write cannot pass
    // as a successful read.
    EXPECT_FALSE(store()->getBoolForKey("is_music_on", true));
    EXPECT_EQ(store()->getIntegerForKey("gold", 0), -4000);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("volume", 0.0f), 0.7f);
    EXPECT_EQ(store()->getStringForKey("name", ""), "it's \"quoted\"; DROP TABLE settings;");

    // A key written with another type takes the new type.
    store()->setIntegerForKey("name", 12);
    EXPECT_EQ(store()->getIntegerForKey("name", 0), 12);
    // The type is checked as well, because the number 12 alone would not rule out a text entry
    // that was converted on reading.
    EXPECT_EQ(store()->getAllEntries().at("name").getType(), Value::Type::INTEGER);
    EXPECT_TRUE(_errors.empty());
}

TEST_F(UserDefaultTest, KeepsValuesAcrossReopenAndListsThemWithTheirTypes) {
    ASSERT_TRUE(UserDefault::open(_path));
    store()->setBoolForKey("is_frist_run", false);
    store()->setIntegerForKey("stage", 12);
    store()->setFloatForKey("volume", 0.5f);
    store()->setStringForKey("profile", "demo");
    store()->flush();
    UserDefault::close();
    EXPECT_EQ(store()->getIntegerForKey("stage", -1), -1);  // closed: back to an empty store

    ASSERT_TRUE(UserDefault::open(_path));
    EXPECT_FALSE(store()->getBoolForKey("is_frist_run", true));
    EXPECT_EQ(store()->getIntegerForKey("stage", 0), 12);
    const ValueMap entries = store()->getAllEntries();
    ASSERT_EQ(entries.size(), 4u);
    // Value equality compares the type too, so these lines also prove that a bool, an int, a float
    // and a string come back as what they were.
    EXPECT_EQ(entries.at("is_frist_run"), Value(false));
    EXPECT_EQ(entries.at("stage"), Value(12));
    EXPECT_EQ(entries.at("volume"), Value(0.5f));
    EXPECT_EQ(entries.at("profile"), Value("demo"));
}

// One way to ruin a store: `damage` takes the bytes of a healthy file and returns what is written
// in its place. The name becomes part of the test's name, so it must be made of characters allowed
// in an identifier.
struct DamagedCase {
    const char* name;
    std::function<std::string(const std::string& healthy)> damage;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from UserDefaultTest.
class UserDefaultDamageTest : public UserDefaultTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(UserDefaultDamageTest, MovesTheFileAsideAndStartsWithDefaults) {
    const std::string bytes = GetParam().damage(healthyStoreBytes());
    writeBytes(_path, bytes);
    // Drops whatever was logged while the healthy store was built, so the count below belongs to
    // opening the damaged file.
    _errors.clear();

    ASSERT_TRUE(UserDefault::open(_path));

    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_NE(_errors[0].find("damaged"), std::string::npos) << _errors[0];
    // SQLite's integrity check can report several problems on separate lines; the log must still
    // get a single line.
    EXPECT_EQ(_errors[0].find_first_of("\r\n"), std::string::npos) << "one line: " << _errors[0];
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The file set aside must match the damaged bytes exactly, so nothing that might be recovered
    // from it is lost.
    EXPECT_EQ(readBytes(aside[0]), bytes);
    // In the healthy store key1 held forty x characters; getting the default 5 shows that the new
    // store began empty.
    EXPECT_EQ(store()->getIntegerForKey("key1", 5), 5);
    store()->setIntegerForKey("stage", 3);
    UserDefault::close();
    // The second open proves that the replacement is a sound file: it keeps stage and adds no
    // error to the first one.
    ASSERT_TRUE(UserDefault::open(_path));
    EXPECT_EQ(store()->getIntegerForKey("stage", 0), 3);
    EXPECT_EQ(_errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UserDefaultDamageTest,
    ::testing::Values(
        DamagedCase{"truncated",
                    [](const std::string& healthy) { return healthy.substr(0, healthy.size() / 2); }},
        DamagedCase{"garbage", [](const std::string&) { return std::string(5000, 'g'); }},
        DamagedCase{"headerOnly", [](const std::string& healthy) { return healthy.substr(0, 100); }},
        // A sound header over a scrambled table page: only the integrity check notices.
        DamagedCase{"scrambledPage",
                    [](const std::string& healthy) {
                        std::string bytes = healthy;
                        // Overwrites bytes 8392 to 9391, inside the third 4096-byte page. Equal
                        // lengths in replace() keep the file size unchanged, so the size gives no
                        // hint of the damage.
                        bytes.replace(2 * 4096 + 200, 1000, 1000, '\xFF');
                        return bytes;
                    }},
        // Several broken pages: the check's report runs over several lines.
        DamagedCase{"scrambledPages",
                    [](const std::string& healthy) {
                        std::string bytes = healthy;
                        for (int page = 2; page <= 4; ++page) {
                            // Starts at offsets 8200, 12296 and 16392, leaving the first 8 bytes
                            // of each page alone. replace() throws if an offset lies past the end,
                            // so healthyStoreBytes() has to fill at least five pages.
                            bytes.replace(page * 4096 + 8, 600, 600, '\x7F');
                        }
                        return bytes;
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(UserDefaultTest, SecondDamageInTheSameSecondDoesNotOverwriteTheFirstCopy) {
    writeBytes(_path, "first garbage");
    ASSERT_TRUE(UserDefault::open(_path));
    UserDefault::close();
    // The two damaged opens run back to back, so a name built from the time in seconds would very
    // likely be the same for both copies.
    writeBytes(_path, "second garbage");
    ASSERT_TRUE(UserDefault::open(_path));

    std::vector<std::string> contents;
    for (const auto& file : asideFiles()) {
        contents.push_back(readBytes(file));
    }
    // Directory iteration has no fixed order, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(UserDefaultTest, UnreachableFolderKeepsTheStoreWorkingInMemory) {
    // A regular file stands where a folder is needed. This fails for root too, whereas a folder
    // without write permission would not stop root.
    writeBytes(_dir / "not-a-folder", "x");
    EXPECT_FALSE(UserDefault::open((_dir / "not-a-folder" / "settings.sqlite").string()));
    // Playing on defaults is a warning, not an error: nothing the player had is lost.
    EXPECT_EQ(_warnings.size(), 1u);
    EXPECT_TRUE(_errors.empty());
    EXPECT_EQ(UserDefault::getOpenOutcome(), UserDefault::OpenOutcome::IN_MEMORY);
    store()->setIntegerForKey("gold", 10);
    EXPECT_EQ(store()->getIntegerForKey("gold", 0), 10);
    EXPECT_EQ(store()->getPath(), "");
}

TEST_F(UserDefaultTest, WriteSurvivesTheProcessBeingKilledRightAfterIt) {
    int pipeFds[2];
    // The pipe tells the parent when the child has finished its writes; killing on a timer could
    // strike too early.
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        UserDefault::open(_path);
        UserDefault* store = UserDefault::getInstance();
        store->setIntegerForKey("arrow0_level", 9);
        // An unsynced change is in the file all the same, and the next synced one goes on syncing.
        store->addToIntegerForKey("gold", 7, UserDefault::Sync::UNSYNCED);
        store->addToIntegerForKey("gold", 5, UserDefault::Sync::UNSYNCED);
        store->setIntegerForKey("stage", 3);
        store->addToIntegerForKey("gold", 1, UserDefault::Sync::UNSYNCED);
        const char done = 'd';
        if (write(pipeFds[1], &done, 1) != 1) {
            _exit(1);
        }
        // The child must not leave by itself, as a normal exit could close the store and hide a
        // missing write. The loop is there because pause() returns after a handled signal.
        for (;;) {
            pause();
        }
    }
    // With the parent's write end closed, read() returns 0 if the child dies early, instead of
    // blocking forever.
    close(pipeFds[1]);
    char signal = 0;
    ASSERT_EQ(read(pipeFds[0], &signal, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone, and its file locks with it, before the parent opens
    // the same store.
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(UserDefault::open(_path));
    EXPECT_EQ(store()->getIntegerForKey("arrow0_level", 0), 9);
    // 7 + 5 + 1 = 13. The last 1 was added after the final synced write, so it shows that an
    // unsynced change survives a kill with no later sync to carry it.
    EXPECT_EQ(store()->getIntegerForKey("gold", 0), 13);
    EXPECT_EQ(store()->getIntegerForKey("stage", 0), 3);
    EXPECT_TRUE(_errors.empty());
}

TEST_F(UserDefaultTest, ABatchLandsWholeOrNotAtAllWhenTheProcessIsKilled) {
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "batch ended before the kill" : "killed inside the batch");
        const std::string path = (_dir / (finished ? "ended.sqlite" : "killed.sqlite")).string();
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            UserDefault::open(path);
            UserDefault* store = UserDefault::getInstance();
            // Written outside the batch, so 500 is the value that must remain if the batch is
            // dropped.
            store->setIntegerForKey("gold", 500);
            store->beginBatch();
            store->setIntegerForKey("arrow0_level", 2);
            store->setIntegerForKey("gold", 100);
            if (finished) {
                store->endBatch();
            }
            const char done = 'd';
            if (write(pipeFds[1], &done, 1) != 1) {
                _exit(1);
            }
            for (;;) {
                pause();
            }
        }
        close(pipeFds[1]);
        char signal = 0;
        ASSERT_EQ(read(pipeFds[0], &signal, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_TRUE(UserDefault::open(path));
        // The pairs allowed are 0 and 500 for the unfinished batch, 2 and 100 for the ended one. A
        // mix such as level 2 with gold 500 would mean that half a batch was saved.
        EXPECT_EQ(store()->getIntegerForKey("arrow0_level", 0), finished ? 2 : 0);
        EXPECT_EQ(store()->getIntegerForKey("gold", 0), finished ? 100 : 500);
        // Closed before the next round forks, since an open SQLite connection must not be carried
        // into a child process.
        UserDefault::close();
    }
}

// Runs `body` in a child process (as an unprivileged user when the tests run as root, so file modes
// hold) and returns its exit code, or -1 when it did not exit normally.
int inChild(const std::function<int()>& body, bool unprivileged) {
    const pid_t child = fork();
    if (child == 0) {
        // The group is changed first, because after setuid() the process no longer has the right
        // to change it.
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(100);
        }
        // _exit() skips exit handlers and the flushing of stdio buffers copied from the parent, so
        // the child does not repeat the test program's output or cleanup.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(UserDefaultTest, TwoProcessesOnAFreshFolderLoseNoWrite) {
    constexpr int kRounds = 40;
    constexpr int kProcesses = 4;
    constexpr int kWrites = 10;
    for (int round = 0; round < kRounds; ++round) {
        // The folder is only named here, not created, so the children also race to create it and
        // the file inside open(). Many rounds give that short race more chances to go wrong.
        const fs::path folder = _dir / ("round" + std::to_string(round));
        const std::string path = (folder / "settings.sqlite").string();
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t child = fork();
            if (child == 0) {
                int errors = 0;
                // The fixture's sink would fill the child's own copy of _errors, which the parent
                // never sees, so errors are counted here and reported through the exit code.
                Log::setSink(
                    [&errors](LogLevel level, const std::string&) { errors += level == LogLevel::ERROR; });
                const bool opened = UserDefault::open(path);
                for (int i = 0; i < kWrites; ++i) {
                    UserDefault::getInstance()->setIntegerForKey(
                        "p" + std::to_string(p) + "_" + std::to_string(i), i);
                    UserDefault::getInstance()->flush();
                }
                UserDefault::close();
                _exit(opened && errors == 0 ? 0 : 1);
            }
            children.push_back(child);
        }
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        ASSERT_TRUE(UserDefault::open(path));
        for (int p = 0; p < kProcesses; ++p) {
            for (int i = 0; i < kWrites; ++i) {
                // Keys run from p0_0 to p3_9 and hold 0 to 9, so the default -1 can only mean a
                // lost write.
                EXPECT_EQ(store()->getIntegerForKey("p" + std::to_string(p) + "_" + std::to_string(i), -1), i)
                    << "round " << round << " process " << p;
            }
        }
        UserDefault::close();
    }
}

TEST_F(UserDefaultTest, AStoreThatCannotBeWrittenShowsItsValuesWithOneWarning) {
    struct Case {
        const char* name;
        fs::perms folder;
        fs::perms file;
    };
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // The execute bits let a process enter the folder and reach the file; what is missing is the
    // right to create, rename or delete entries.
    const fs::perms readOnlyFolder =
        readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const fs::perms open = fs::perms::all;
    // The child reaches the cases through the test folder.
    fs::permissions(_dir, open);
    const Case cases[] = {
        {"read-only folder", readOnlyFolder, readOnly | fs::perms::owner_write},
        {"read-only file", open, readOnly},
        {"both", readOnlyFolder, readOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = _dir / c.name;
        fs::create_directories(folder);
        // Set explicitly because create_directories() is subject to the umask.
        fs::permissions(folder, open);
        const std::string path = (folder / "settings.sqlite").string();
        ASSERT_TRUE(UserDefault::open(path));
        store()->setIntegerForKey("stage", 37);
        store()->setBoolForKey("is_frist_run", false);
        UserDefault::close();
        const std::string before = readBytes(path);
        fs::permissions(path, c.file);
        fs::permissions(folder, c.folder);

        const int code = inChild(
            [&] {
                std::vector<std::string> warnings;
                int errors = 0;
                Log::setSink([&](LogLevel level, const std::string& line) {
                    if (level == LogLevel::WARN) {
                        warnings.push_back(line);
                    }
                    errors += level == LogLevel::ERROR;
                });
                const bool opened = UserDefault::open(path);
                // Each failed check sets its own bit, so one exit code names them all: 20 means
                // the stage value (4) and the warning (16) were wrong. The highest sum, 127, fits
                // the 8 bits that an exit status keeps.
                int failed = 0;
                failed |= opened ? 1 : 0;
                failed |= UserDefault::getOpenOutcome() == UserDefault::OpenOutcome::READ_ONLY ? 0 : 2;
                failed |= store()->getIntegerForKey("stage", 0) == 37 ? 0 : 4;
                failed |= store()->getBoolForKey("is_frist_run", true) ? 8 : 0;
                failed |= warnings.size() == 1 && warnings[0].find("will not be saved") != std::string::npos
                              ? 0
                              : 16;
                failed |= errors == 0 ? 0 : 32;
                store()->setIntegerForKey("stage", 38);  // plays on in memory, silently
                failed |= store()->getIntegerForKey("stage", 0) == 38 && warnings.size() == 1 && errors == 0
                              ? 0
                              : 64;
                UserDefault::close();
                return failed;
            },
            true);
        EXPECT_EQ(code, 0) << "bits: 1 opened, 2 outcome, 4 stage, 8 flag, 16 warning, 32 errors, 64 memory";
        // Write access is given back so that TearDown() can delete the folder's contents.
        fs::permissions(folder, open);
        EXPECT_EQ(readBytes(path), before) << "the file is left as it was";
        EXPECT_TRUE(asideFiles().empty());
        fs::permissions(path, open);
    }
}

TEST_F(UserDefaultTest, AFolderWithNoStoreThatCannotBeWrittenStartsWithDefaultsAndOneWarning) {
    // mkdtemp() makes the folder accessible to its owner alone, which would shut out a child that
    // has changed user.
    fs::permissions(_dir, fs::perms::all);
    const fs::path folder = _dir / "locked";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const std::string path = (folder / "settings.sqlite").string();
    const int code = inChild(
        [&] {
            int warnings = 0;
            int errors = 0;
            Log::setSink([&](LogLevel level, const std::string&) {
                warnings += level == LogLevel::WARN;
                errors += level == LogLevel::ERROR;
            });
            const bool opened = UserDefault::open(path);
            store()->setIntegerForKey("gold", 10);
            const bool works = store()->getIntegerForKey("gold", 0) == 10;
            // open() reports false, yet the store must still accept a value and return it from
            // memory.
            return !opened && UserDefault::getOpenOutcome() == UserDefault::OpenOutcome::IN_MEMORY && works &&
                           warnings == 1 && errors == 0
                       ? 0
                       : 1;
        },
        true);
    EXPECT_EQ(code, 0);
    fs::permissions(folder, fs::perms::all);
    // The failed open must not leave an empty store file behind.
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace vh
