// The application icons the package installs into the hicolor theme: one square PNG per size listed in
// images.tsv under "desktop", each exactly its size, a badge with transparent rounded corners and an
// opaque body, and every size a drawing of the same picture.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>

#include "assets/GeneratedResources.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDir = "desktop";
// The installed sizes (packaging/CMakeLists.txt VH_ICON_SIZES), in pixels.
constexpr int kInstalledSizes[] = {48, 64, 128, 256};

std::map<int, GeneratedResources::Pixels> readIcons() {
    std::map<int, GeneratedResources::Pixels> icons;
    for (const auto& row : GeneratedResources::readList("images.tsv")) {
        if (row.size() < 4 || row[1] != kDir) {
            continue;
        }
        const int size = std::stoi(row[3]);
        icons[size] =
            GeneratedResources::readPng((fs::path(GeneratedResources::root()) / kDir / row[0]).string());
    }
    return icons;
}

// Mean colour of the box of fraction (fx, fy, fw, fh) of the icon, straight RGB 0..255.
std::array<double, 3> meanColour(const GeneratedResources::Pixels& icon, double fx, double fy, double fw,
                                 double fh) {
    std::array<double, 3> sum{};
    int count = 0;
    for (int y = int(fy * icon.height); y < int((fy + fh) * icon.height); ++y) {
        for (int x = int(fx * icon.width); x < int((fx + fw) * icon.width); ++x) {
            const size_t at = (size_t(y) * icon.width + x) * 4;
            for (int k = 0; k < 3; ++k) {
                sum[k] += icon.rgba[at + k];
            }
            ++count;
        }
    }
    for (double& channel : sum) {
        channel /= count;
    }
    return sum;
}

TEST(DesktopIconTest, EveryInstalledSizeIsASquareBadgeOfThatSize) {
    const auto icons = readIcons();
    ASSERT_EQ(icons.size(), std::size(kInstalledSizes));
    for (int size : kInstalledSizes) {
        auto found = icons.find(size);
        ASSERT_NE(found, icons.end()) << size << " px icon not listed";
        const GeneratedResources::Pixels& icon = found->second;
        ASSERT_EQ(icon.width, size) << size << " px icon";
        ASSERT_EQ(icon.height, size) << size << " px icon";
        // Rounded corners are clear; the body of the badge is opaque.
        EXPECT_EQ(icon.alpha(0, 0), 0) << size;
        EXPECT_EQ(icon.alpha(size - 1, size - 1), 0) << size;
        EXPECT_EQ(icon.alpha(size / 2, size / 2), 255) << size;
        EXPECT_EQ(icon.alpha(size / 2, size / 10), 255) << size;
    }
}

TEST(DesktopIconTest, SmallSizesShowTheSamePictureAsTheLargest) {
    const auto icons = readIcons();
    ASSERT_EQ(icons.count(256), 1u);
    const auto& large = icons.at(256);
    // The tower at the lower left and the sky at the right, sampled in each size.
    const auto largeTower = meanColour(large, 0.15, 0.7, 0.3, 0.2);
    const auto largeSky = meanColour(large, 0.7, 0.6, 0.2, 0.2);
    for (const auto& [size, icon] : icons) {
        ASSERT_GT(icon.width, 0) << size;
        const auto tower = meanColour(icon, 0.15, 0.7, 0.3, 0.2);
        const auto sky = meanColour(icon, 0.7, 0.6, 0.2, 0.2);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(tower[k], largeTower[k], 20) << size << " px tower, channel " << k;
            EXPECT_NEAR(sky[k], largeSky[k], 20) << size << " px sky, channel " << k;
        }
        // Grey stone against blue sky: the picture is there, not a flat fill.
        EXPECT_GT(sky[2] - sky[0], 40) << size;
        EXPECT_LT(std::abs(tower[2] - tower[0]), 25) << size;
    }
}

}  // namespace
