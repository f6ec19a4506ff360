/*
 * Checks that a folder can be held by one FolderLock at a time, within a process and between
 * processes, and that a hold ends on release or with the holder's death. Each test works in its
 * own new directory. The killed-holder test needs a strict order: the child acquires, reports
 * through a pipe, is found blocking, and is killed and reaped before the folder is tried again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "vh/platform/FolderLock.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vh-folderlock-XXXXXX";
        _dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path _dir;
};

TEST_F(FolderLockTest, ASecondHolderFindsTheFolderInUseUntilTheFirstLetsGo) {
    FolderLock first;
    FolderLock second;
    ASSERT_EQ(first.acquire(_dir.string()), FolderLock::Result::HELD);
    EXPECT_TRUE(first.isHeld());
    EXPECT_EQ(second.acquire(_dir.string()), FolderLock::Result::IN_USE);
    EXPECT_FALSE(second.isHeld());
    first.release();
    EXPECT_EQ(second.acquire(_dir.string()), FolderLock::Result::HELD);
}

// A holder killed without a chance to clean up leaves its lock file behind; the kernel has dropped the
// lock, so the next process takes the folder at once.
TEST_F(FolderLockTest, TheLockOfAKilledHolderNeverBlocks) {
    // The child sends its byte after its attempt, so the parent can't try the folder too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        FolderLock lock;
        const char held = lock.acquire(_dir.string()) == FolderLock::Result::HELD ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        // Keeps the child alive, and its lock held, until the kill.
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    FolderLock mine;
    EXPECT_EQ(mine.acquire(_dir.string()), FolderLock::Result::IN_USE) << "a live holder blocks";
    kill(child, SIGKILL);
    // Once the child is reaped its files are closed, so the next attempt can't race with its end.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(fs::exists(_dir / FolderLock::FILE_NAME));
    EXPECT_EQ(mine.acquire(_dir.string()), FolderLock::Result::HELD);
}

TEST_F(FolderLockTest, NoFolderOrALinkInPlaceOfTheLockFileHoldsNothing) {
    FolderLock lock;
    EXPECT_EQ(lock.acquire((_dir / "missing").string()), FolderLock::Result::UNAVAILABLE);
    // The target does not exist, so opening the lock file through the link would create it and
    // show up in the last check.
    const fs::path target = _dir / "elsewhere";
    fs::create_directories(_dir / "linked");
    fs::create_symlink(target, _dir / "linked" / FolderLock::FILE_NAME);
    EXPECT_EQ(lock.acquire((_dir / "linked").string()), FolderLock::Result::UNAVAILABLE);
    EXPECT_FALSE(lock.isHeld());
    EXPECT_FALSE(fs::exists(target)) << "the link is not followed";
}

}  // namespace
}  // namespace vh
