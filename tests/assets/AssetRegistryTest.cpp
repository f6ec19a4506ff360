// The generator is deterministic: two runs with different numbers of worker threads write
// byte-identical trees.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assets/GeneratedResources.h"

namespace {

namespace fs = std::filesystem;

class AssetRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        base = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
        fs::remove_all(base);
        // The shell opens the log file inside base before the generator starts, so the folder must
        // exist by then.
        fs::create_directories(base);
    }
    void TearDown() override { fs::remove_all(base); }

    // Runs the generator into base/name with the given worker count; returns its exit code.
    int generate(const std::string& name, int threads) {
        // The quotes keep paths with spaces whole. The log lies beside the output tree, not in it,
        // so it is not among the files compared.
        std::string command = std::string("\"") + VH_ASSETGEN_PATH + "\" --out \"" + (base / name).string() +
                              "\" --threads " + std::to_string(threads) + " > \"" +
                              (base / (name + ".log")).string() + "\" 2>&1";
        // 0 means a normal exit with code 0. Another value is a wait status that needs WIFEXITED
        // and WEXITSTATUS, as in RejectsABadCommandLine.
        return std::system(command.c_str());
    }

    fs::path base;
};

TEST_F(AssetRegistryTest, RunsWithDifferentThreadCountsWriteIdenticalTrees) {
    ASSERT_EQ(generate("a", 1), 0) << GeneratedResources::readFile((base / "a.log").string());
    ASSERT_EQ(generate("b", 6), 0) << GeneratedResources::readFile((base / "b.log").string());
    auto first = GeneratedResources::listFiles((base / "a").string());
    auto second = GeneratedResources::listFiles((base / "b").string());
    // Without a lower bound, two empty trees would pass as identical.
    ASSERT_GT(first.size(), 100u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [relative, path] : first) {
        // Equal sizes and every first path found in the second mean the same set of names. This
        // check also comes before second[relative], which would insert a missing key.
        ASSERT_EQ(second.count(relative), 1u) << relative << " only in the first run";
        EXPECT_TRUE(GeneratedResources::readFile(path) == GeneratedResources::readFile(second[relative]))
            << relative << " differs between runs";
    }
}

TEST_F(AssetRegistryTest, RejectsABadCommandLine) {
    std::string command = std::string("\"") + VH_ASSETGEN_PATH + "\" --bogus > /dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
