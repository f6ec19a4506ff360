#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ShellRun.h"
#include "vh/render/Image.h"

namespace {

namespace fs = std::filesystem;

constexpr int TITLE_SCENE = 1;
// The error screen's background colour (menus/ErrorScreen.cpp).
const vh::Color4B ERROR_BACKGROUND(36, 20, 24, 255);

// A resource folder of links to the generated resources, with `damaged` (a path below the root)
// replaced by garbage.
std::string resourcesWithDamaged(const ShellRun& run, const std::string& damaged) {
    const fs::path root = run.path("resources");
    const fs::path generated = VH_TEST_RESOURCES_DIR;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(generated)) {
        const fs::path target = root / fs::relative(entry.path(), generated);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
    fs::remove(root / damaged);
    std::ofstream(root / damaged, std::ios::binary) << "garbage, not what the game expects";
    return root.string();
}

vh::Image picture(const std::string& bytes) {
    vh::Image image;
    image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return image;
}

struct DamagedCase {
    const char* name;
    const char* file;   // below the resource root
    const char* named;  // what the log line and the screen name
};

class ErrorScreenTest : public ::testing::TestWithParam<DamagedCase> {};

// Opening a battle whose files are damaged shows the error screen instead of leaving the player where
// they were; the back key leads to the title.
TEST_P(ErrorScreenTest, ADamagedBattleFileShowsTheErrorScreenAndBackLeadsToTheTitle) {
    const DamagedCase& c = GetParam();
    ShellRun run;
    const std::string resources = resourcesWithDamaged(run, c.file);
    ASSERT_EQ(run.runScript("param stage 1\nscene 5\nframes 3\nshot error.png\nkey back\nframes 3\n"
                            "dump after.json\nquit\n",
                            {"--renderer", "software", "--resources", resources}),
              0)
        << run.output();
    EXPECT_NE(run.output().find(std::string("SCENE: scene 5 could not be created (file [") + c.named +
                                "]); showing the error screen"),
              std::string::npos)
        << run.output();
    // The damaged file's own line, the scene's and a few of the first users of the file; not one line for
    // every frame the file would have given.
    size_t errors = 0;
    for (size_t at = run.output().find("[error]"); at != std::string::npos;
         at = run.output().find("[error]", at + 1)) {
        ++errors;
    }
    EXPECT_LE(errors, 6u) << run.output();
    const vh::Image shot = picture(run.readFile("error.png"));
    ASSERT_FALSE(shot.isEmpty());
    EXPECT_EQ(shot.getPixel(10, 10), ERROR_BACKGROUND);
    rapidjson::Document after;
    after.Parse(run.readFile("after.json").c_str());
    ASSERT_TRUE(after.IsObject() && after.HasMember("scene"));
    EXPECT_EQ(after["scene"].GetInt(), TITLE_SCENE);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ErrorScreenTest,
    ::testing::Values(DamagedCase{"Background", "imgs_480_800/game/bg/maingamebg0.jpg", "maingamebg0.jpg"},
                      DamagedCase{"ArcherSheet", "imgs_480_800/game/player/playerpk1.png", "playerpk1.png"},
                      DamagedCase{"ResourceIndex", "res/file_list.json", "file_list.json"},
                      DamagedCase{"TouchWaveSheet", "imgs_480_800/game/touchwave/touchwave.plist",
                                  "touchwave.plist"},
                      DamagedCase{"BreakSheet", "imgs_480_800/game/bg/bgbreak.plist", "bgbreak.plist"},
                      DamagedCase{"ComboFont", "fonts/combo.fnt", "combo.fnt"},
                      DamagedCase{"UpgradeNumbersFont", "fonts/upgradenums.fnt", "upgradenums.fnt"},
                      DamagedCase{"PageNumbersFont", "fonts/pagenums.fnt", "pagenums.fnt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
