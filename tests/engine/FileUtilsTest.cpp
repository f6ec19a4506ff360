/*
 * Runs the file utilities against a real temporary directory: whole-file writes, lookup along the
 * search paths, partial reads, property lists and the writable path. The fixture points the shared
 * instance at that directory and collects the log lines, so a test can check a failure by its
 * return value and by what was logged. Test inputs are mostly written with a plain stream, past
 * the code under test, and the results are then read back through the utilities or directly from
 * disk. Lookup tests set the search paths before their first lookup.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vh/base/Log.h"
#include "vh/platform/FileUtils.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// A resource root in a fresh temporary directory; the file utilities start over for every test.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep directories apart when several tests run at the
        // same time in separate processes.
        root = fs::temp_directory_path() / ("vh_fileutils_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died before its cleanup may have left a directory
        // of this very name.
        fs::remove_all(root);
        fs::create_directories(root);
        files = FileUtils::getInstance();
        files->setResourceRoot(root.string());
        // The sink holds a pointer to this fixture, so it must be reset before the fixture goes
        // away.
        Log::setSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink goes first: a line logged after the fixture's end would be pushed into a
        // destroyed vector.
        Log::resetSink();
        // The next SetUp then gets a new instance, so search paths and folder listings of one test
        // can't answer the lookups of another.
        FileUtils::destroyInstance();
        fs::remove_all(root);
    }
    // Makes the missing parent folders and replaces any earlier content. The stream is a temporary
    // that closes at the end of its statement, so the file is complete on disk when this returns.
    void write(const std::string& relative, const std::string& content) {
        fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << content;
    }

    fs::path root;
    FileUtils* files = nullptr;
    std::vector<std::string> logLines;
};

// Reads the bytes as they are, without the file utilities. A missing file gives an empty string,
// just like an empty one, so a test that must tell them apart asks the file system.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A process that dies in the middle of writing a file (here: killed by the file-size limit after 4 KiB of
// a 64 KiB file) leaves the file as it was before, whole, or no file: never a part of the new one.
TEST_F(FileUtilsTest, AWriterKilledDuringTheWriteLeavesTheOldFileOrNone) {
    // Sixteen times the 4096 bytes allowed below, so the limit is reached well before the content
    // is out.
    const std::string fresh(64 * 1024, 'n');
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "a file was there" : "no file was there");
        const fs::path target = root / (before ? "old.json" : "new.json");
        if (before) {
            write("old.json", "old and whole");
        }
        // The limit and the death must hit another process. The child starts with a copy of the
        // instance and its resource root, so it writes to the same directory.
        const pid_t child = fork();
        if (child == 0) {
            // An ignored signal is inherited through fork, and the write would then fail with an
            // error instead of killing the process. The default action ends it on the spot, with
            // no chance to clean up.
            signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            FileUtils::getInstance()->writeStringToFile(fresh, target.string());
            // Reached if the limit did not kill the child. The normal exit then fails the signal
            // check below, and _exit keeps the child from running the test program's own exit
            // handlers.
            _exit(0);
        }
        int status = 0;
        // The files are looked at after the child is gone, so their state is final.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was to die in the write";
        if (before) {
            EXPECT_EQ(readWhole(target), "old and whole");
        } else {
            EXPECT_FALSE(fs::exists(target));
        }
    }
}

// Writing to a name that is a link must turn the name into a regular file and leave the link's
// target as it was. Writing through the link would change a file outside the intended place.
TEST_F(FileUtilsTest, AWriteReplacesTheFileWholeAndNeverFollowsALinkInItsPlace) {
    const fs::path outside = root / "outside.txt";
    write("outside.txt", "not to be touched");
    fs::create_symlink(outside, root / "linked.txt");
    ASSERT_TRUE(files->writeStringToFile("new text", (root / "linked.txt").string()));
    EXPECT_EQ(readWhole(root / "linked.txt"), "new text");
    EXPECT_FALSE(fs::is_symlink(root / "linked.txt"));
    EXPECT_EQ(readWhole(outside), "not to be touched");
    ASSERT_TRUE(files->writeStringToFile("plain", (root / "plain.txt").string()));
    EXPECT_EQ(readWhole(root / "plain.txt"), "plain");
    // Counts what is in the root: outside.txt, linked.txt and plain.txt make three. A leftover
    // from either write would make it four.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(root)) {
        entries += entry.exists();
    }
    EXPECT_EQ(entries, 3) << "no temporary file is left behind";
    // The parent folder is not created for the caller: the write returns false and logs one line,
    // while the two good writes above log no such line.
    EXPECT_FALSE(files->writeStringToFile("x", (root / "missing" / "file.txt").string()));
    EXPECT_EQ(
        std::count_if(logLines.begin(), logLines.end(),
                      [](const std::string& line) { return line.find("FILEUTILS: cannot write") == 0; }),
        1);
}

// Search paths are tried in the order given, and each is taken relative to the resource root, with
// "/" meaning the root itself.
TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWins) {
    write("b/shared.txt", "from b");
    write("c/shared.txt", "from c");
    write("c/only_c.txt", "only c");
    write("top.txt", "top");
    // Folder "a" does not exist here: a search path without a folder is passed over and does not
    // end the search.
    files->setSearchPaths({"a", "b", "c", "/"});
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"a", "b", "c", "/"}));
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "from b");
    EXPECT_EQ(files->getStringFromFile("only_c.txt"), "only c");
    EXPECT_EQ(files->getStringFromFile("top.txt"), "top");
    EXPECT_EQ(files->fullPathForFilename("shared.txt"), (root / "b/shared.txt").string());

    files->setSearchPaths({"c", "b"});  // a new order is honoured at once, not served from a stale cache
    EXPECT_EQ(files->getStringFromFile("shared.txt"), "from c");
    // The new list has no "/", so a file lying directly in the root is out of reach although it
    // was found a moment ago.
    EXPECT_FALSE(files->isFileExist("top.txt"));
}

TEST_F(FileUtilsTest, NamesWithFoldersAndAbsolutePathsResolve) {
    write("fonts/sub/f.ttf", "font");
    files->setSearchPaths({"/"});
    EXPECT_TRUE(files->isFileExist("fonts/sub/f.ttf"));
    // An absolute path comes back unchanged and is not joined to a search path, so a result of
    // fullPathForFilename can be passed in again.
    std::string absolute = (root / "fonts/sub/f.ttf").string();
    EXPECT_EQ(files->fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files->getStringFromFile(absolute), "font");
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsAndALogLine) {
    files->setSearchPaths({"/"});
    // Asking for a path is a quiet question, for relative and absolute names alike. Of the three
    // lookups here, the read is the one that logs, which is why exactly one line is expected.
    EXPECT_EQ(files->fullPathForFilename("nope.png"), "");
    EXPECT_EQ(files->fullPathForFilename((root / "nope.png").string()), "");
    EXPECT_TRUE(files->getDataFromFile("nope.png").empty());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "FILEUTILS: [nope.png] not found");
}

// The search folders are listed on the first lookup; files made afterwards are still found, in the
// first search path holding them, bare or in a subfolder.
TEST_F(FileUtilsTest, FilesMadeAfterTheFirstLookupAreFound) {
    write("b/early.txt", "early");
    files->setSearchPaths({"a", "b", "/"});
    // This lookup happens while folder "a" does not exist. The write of a/late.txt creates it
    // afterwards, so a folder found missing once must not count as missing for good.
    EXPECT_EQ(files->getStringFromFile("early.txt"), "early");
    write("a/late.txt", "late in a");
    write("b/late.txt", "late in b");
    write("b/sub/deep.txt", "deep");
    write("top.txt", "top");
    EXPECT_EQ(files->getStringFromFile("late.txt"), "late in a");
    EXPECT_EQ(files->getStringFromFile("sub/deep.txt"), "deep");
    EXPECT_EQ(files->getStringFromFile("top.txt"), "top");
    EXPECT_EQ(files->fullPathForFilename("sub"), "");  // a folder is no file
    EXPECT_TRUE(logLines.empty());
}

TEST_F(FileUtilsTest, AFilesFirstBytesCanBeReadAlone) {
    write("digits.txt", "0123456789");
    files->setSearchPaths({"/"});
    // The limit is an upper bound: 0 gives no bytes and is no failure, 10 is the exact length, and
    // 100 is cut to the ten bytes there are.
    const std::vector<std::pair<size_t, std::string>> cases = {
        {0, ""}, {4, "0123"}, {10, "0123456789"}, {100, "0123456789"}};
    for (const auto& [maxBytes, expected] : cases) {
        const std::vector<uint8_t> bytes = files->getDataFromFile("digits.txt", maxBytes);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected) << maxBytes;
    }
    const std::vector<uint8_t> whole = files->getDataFromFile("digits.txt");
    EXPECT_EQ(std::string(whole.begin(), whole.end()), "0123456789");
    EXPECT_TRUE(logLines.empty());
}

// The folder carries a file-like name and sits in the first search path, so matching names alone
// would report it as a file.
TEST_F(FileUtilsTest, DirectoriesAreNotFiles) {
    fs::create_directories(root / "x/thing.png");
    files->setSearchPaths({"x", "/"});
    EXPECT_FALSE(files->isFileExist("thing.png"));
}

TEST_F(FileUtilsTest, PropertyListDictionaryReadsEveryValueType) {
    write("d.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>fire</string>
    <key>count</key><integer>-12</integer>
    <key>speed</key><real>2.5</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>when</key><date>2014-03-01T10:00:00Z</date>
    <key>empty</key><string/>
    <key>list</key><array><integer>1</integer><string>two</string><dict><key>k</key><real>3</real></dict></array>
    <key>nested</key><dict><key>inner</key><string>x</string></dict>
</dict>
</plist>)");
    // Not const, because operator[] needs a map it may insert into.
    ValueMap map = files->getValueMapFromFile("d.plist");
    EXPECT_EQ(map["name"], Value("fire"));
    EXPECT_EQ(map["count"], Value(-12));
    EXPECT_EQ(map["speed"], Value(2.5));
    EXPECT_EQ(map["on"], Value(true));
    EXPECT_EQ(map["off"], Value(false));
    // A date has no value type of its own here and stays the text of its element.
    EXPECT_EQ(map["when"], Value("2014-03-01T10:00:00Z"));
    EXPECT_EQ(map["empty"], Value(""));
    const ValueVector& list = map["list"].asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_EQ(list[2].asValueMap().at("k").asFloat(), 3.0f);
    EXPECT_EQ(map["nested"].asValueMap().at("inner").asString(), "x");
    // Nine keys at the top level: the inner keys "k" and "inner" must stay in their own
    // dictionaries.
    EXPECT_EQ(map.size(), 9u);
}

TEST_F(FileUtilsTest, PropertyListArrayAtTheTop) {
    // The XML declaration and the document type are left out: a bare plist element is enough for
    // the parser.
    write("a.plist", "<plist><array><string>a</string><integer>7</integer></array></plist>");
    ValueVector vector = files->getValueVectorFromFile("a.plist");
    ASSERT_EQ(vector.size(), 2u);
    EXPECT_EQ(vector[1], Value(7));
    EXPECT_TRUE(files->getValueMapFromFile("a.plist").empty());  // not a dict
}

TEST_F(FileUtilsTest, BrokenPropertyListGivesAnEmptyMapAndALogLine) {
    // The dict is closed while the string is still open. The key read before the error must not
    // come back as half a map.
    write("bad.plist", "<plist><dict><key>a</key><string>unclosed</dict>");
    EXPECT_TRUE(files->getValueMapFromFile("bad.plist").empty());
    ASSERT_EQ(logLines.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(logLines[0].rfind("FILEUTILS:", 0), 0u);
}

TEST_F(FileUtilsTest, WritablePathAlwaysEndsWithASlash) {
    files->setWritablePath("/tmp/save");
    EXPECT_EQ(files->getWritablePath(), "/tmp/save/");
    // The slash is added when it is missing and not doubled when it is there, so callers can
    // append a file name directly.
    files->setWritablePath("/tmp/save/");
    EXPECT_EQ(files->getWritablePath(), "/tmp/save/");
}

}  // namespace
}  // namespace vh
