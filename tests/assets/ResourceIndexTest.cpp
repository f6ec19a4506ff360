// The generated "file_list.json" against the image name list: every image the game names can be
// found, as a loose file on disk or as a frame of a sheet whose files exist.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "assets/GeneratedResources.h"

namespace {

namespace fs = std::filesystem;

// Builds reverse lookups from the index's parallel arrays, so the tests can go from a name to its
// position and from an identifier to a file name.
class ResourceIndexTest : public ::testing::Test {
  protected:
    void SetUp() override {
        index = GeneratedResources::readIndex(GeneratedResources::root());
        ASSERT_TRUE(index.parsed) << "cannot parse " << GeneratedResources::root() << "/res/file_list.json";
        for (size_t i = 0; i < index.fileName.size() && i < index.fileIndex.size(); ++i) {
            // Repeated identifiers or names collapse into one entry in these containers. The
            // uniqueness test depends on that when it compares their sizes with the arrays.
            fileById[index.fileIndex[i]] = index.fileName[i];
            listedFiles.insert(index.fileName[i]);
        }
        for (size_t j = 0; j < index.textureName.size(); ++j) {
            frameSheet[index.textureName[j]] = j;
        }
    }

    // File name behind the identifier at position j, or "" when j is past the end or the
    // identifier is unknown. The bounds check matters because the texture arrays may differ in
    // length.
    std::string sheetFile(const std::vector<std::string>& ids, size_t j) const {
        auto it = j < ids.size() ? fileById.find(ids[j]) : fileById.end();
        return it == fileById.end() ? "" : it->second;
    }

    GeneratedResources::Index index;
    std::map<std::string, std::string> fileById;
    std::set<std::string> listedFiles;
    std::map<std::string, size_t> frameSheet;  // frame name -> its position in the texture arrays
};

TEST_F(ResourceIndexTest, ParallelArraysMatchAndIdentifiersAreUnique) {
    EXPECT_EQ(index.fileName.size(), index.fileIndex.size());
    EXPECT_EQ(index.textureName.size(), index.texturePlist.size());
    EXPECT_EQ(index.textureName.size(), index.textureImage.size());
    // Three files of which two share an identifier leave two entries in the map against three in
    // the array, so the sizes differ.
    EXPECT_EQ(fileById.size(), index.fileIndex.size()) << "file identifiers repeat";
    EXPECT_EQ(listedFiles.size(), index.fileName.size()) << "file names repeat";
    EXPECT_EQ(frameSheet.size(), index.textureName.size()) << "frame names repeat";
    for (size_t j = 0; j < index.textureName.size(); ++j) {
        EXPECT_NE(sheetFile(index.texturePlist, j), "") << index.textureName[j] << ": plist id not a file";
        EXPECT_NE(sheetFile(index.textureImage, j), "") << index.textureName[j] << ": image id not a file";
        // A name must resolve in one way only, either as a loose file or as a frame in a sheet.
        EXPECT_EQ(listedFiles.count(index.textureName[j]), 0u)
            << index.textureName[j] << " is a file and a frame";
    }
}

TEST_F(ResourceIndexTest, EveryListedFileExistsOnDisk) {
    std::set<std::string> onDisk;
    for (const auto& [relative, full] : GeneratedResources::listFiles(GeneratedResources::root())) {
        // Folders are dropped because the index lists bare names; whether an image sits in the
        // right folder is checked by the next test.
        onDisk.insert(fs::path(relative).filename().string());
    }
    for (const std::string& name : index.fileName) {
        EXPECT_EQ(onDisk.count(name), 1u) << name << " is listed but not generated";
    }
}

TEST_F(ResourceIndexTest, EveryNamedImageResolvesInItsFolder) {
    const auto rows = GeneratedResources::readList("images.tsv");
    // readList returns no rows for a list it cannot read, and the loop below would then pass
    // without checking anything.
    ASSERT_FALSE(rows.empty());
    std::map<std::string, GeneratedResources::Sheet> sheets;
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 3u);
        const std::string& name = row[0];
        const std::string& dir = row[1];
        const std::string& sheet = row[2];
        fs::path folder = fs::path(GeneratedResources::root()) / dir;
        // A dash in the third column marks a loose image, which must be listed and lie in its own
        // folder. Other rows name the plist of the sheet that holds the image.
        if (sheet == "-") {
            EXPECT_EQ(listedFiles.count(name), 1u) << name << " is not a listed file";
            EXPECT_TRUE(fs::exists(folder / name)) << name << " missing in " << dir;
            continue;
        }
        auto frame = frameSheet.find(name);
        // Without an entry there is no position to look up, so the failure is recorded and the
        // remaining rows are still checked.
        if (frame == frameSheet.end()) {
            ADD_FAILURE() << name << " is not a listed frame (sheet " << sheet << ")";
            continue;
        }
        // Both identifiers at the frame's position are resolved to file names: the plist must be
        // the one the list names, and the image is compared with the sheet's own metadata further
        // down.
        EXPECT_EQ(sheetFile(index.texturePlist, frame->second), sheet) << name;
        std::string image = sheetFile(index.textureImage, frame->second);
        EXPECT_TRUE(fs::exists(folder / sheet)) << sheet << " missing in " << dir;
        EXPECT_TRUE(fs::exists(folder / image)) << image << " missing in " << dir;
        // Many rows share a sheet, so each plist is parsed once and kept by name. One that cannot
        // be parsed is kept as an empty Sheet, and its rows fail the frame check below.
        auto parsed = sheets.find(sheet);
        if (parsed == sheets.end()) {
            parsed = sheets.emplace(sheet, GeneratedResources::readSheet((folder / sheet).string())).first;
        }
        EXPECT_EQ(parsed->second.frames.count(name), 1u) << name << " is not in " << sheet;
        EXPECT_EQ(parsed->second.textureFileName, image) << sheet;
    }
}

}  // namespace
