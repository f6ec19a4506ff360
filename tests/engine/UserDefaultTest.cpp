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
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/vh-userdefault-XXXXXX";
        _dir = mkdtemp(pattern);
        _path = (_dir / "settings.sqlite").string();
        Log::setSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::ERROR) {
                _errors.push_back(line);
            }
        });
    }

    void TearDown() override {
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
        for (int i = 0; i < 300; ++i) {
            store()->setStringForKey("key" + std::to_string(i), std::string(40, 'x'));
        }
        UserDefault::close();
        return readBytes(_path);
    }

    fs::path _dir;
    std::string _path;
    std::vector<std::string> _errors;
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
    store()->setStringForKey("name", "it's \"quoted\"; DROP TABLE settings;");
    EXPECT_FALSE(store()->getBoolForKey("is_music_on", true));
    EXPECT_EQ(store()->getIntegerForKey("gold", 0), -4000);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("volume", 0.0f), 0.7f);
    EXPECT_EQ(store()->getStringForKey("name", ""), "it's \"quoted\"; DROP TABLE settings;");

    // A key written with another type takes the new type.
    store()->setIntegerForKey("name", 12);
    EXPECT_EQ(store()->getIntegerForKey("name", 0), 12);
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
    EXPECT_EQ(entries.at("is_frist_run"), Value(false));
    EXPECT_EQ(entries.at("stage"), Value(12));
    EXPECT_EQ(entries.at("volume"), Value(0.5f));
    EXPECT_EQ(entries.at("profile"), Value("demo"));
}

struct DamagedCase {
    const char* name;
    std::function<std::string(const std::string& healthy)> damage;
};

class UserDefaultDamageTest : public UserDefaultTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(UserDefaultDamageTest, MovesTheFileAsideAndStartsWithDefaults) {
    const std::string bytes = GetParam().damage(healthyStoreBytes());
    writeBytes(_path, bytes);
    _errors.clear();

    ASSERT_TRUE(UserDefault::open(_path));

    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_NE(_errors[0].find("damaged"), std::string::npos) << _errors[0];
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), bytes);
    EXPECT_EQ(store()->getIntegerForKey("key1", 5), 5);
    store()->setIntegerForKey("stage", 3);
    UserDefault::close();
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
                        bytes.replace(2 * 4096 + 200, 1000, 1000, '\xFF');
                        return bytes;
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(UserDefaultTest, SecondDamageInTheSameSecondDoesNotOverwriteTheFirstCopy) {
    writeBytes(_path, "first garbage");
    ASSERT_TRUE(UserDefault::open(_path));
    UserDefault::close();
    writeBytes(_path, "second garbage");
    ASSERT_TRUE(UserDefault::open(_path));

    std::vector<std::string> contents;
    for (const auto& file : asideFiles()) {
        contents.push_back(readBytes(file));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(UserDefaultTest, UnreachableFolderKeepsTheStoreWorkingInMemory) {
    writeBytes(_dir / "not-a-folder", "x");
    EXPECT_FALSE(UserDefault::open((_dir / "not-a-folder" / "settings.sqlite").string()));
    EXPECT_EQ(_errors.size(), 1u);
    store()->setIntegerForKey("gold", 10);
    EXPECT_EQ(store()->getIntegerForKey("gold", 0), 10);
    EXPECT_EQ(store()->getPath(), "");
}

TEST_F(UserDefaultTest, WriteSurvivesTheProcessBeingKilledRightAfterIt) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        UserDefault::open(_path);
        UserDefault::getInstance()->setIntegerForKey("arrow0_level", 9);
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

    ASSERT_TRUE(UserDefault::open(_path));
    EXPECT_EQ(store()->getIntegerForKey("arrow0_level", 0), 9);
    EXPECT_TRUE(_errors.empty());
}

}  // namespace
}  // namespace vh
