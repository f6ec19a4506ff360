#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "ShellRun.h"
#include "battle/TrackBeginEffect.h"
#include "debug/ShowcaseScene.h"
#include "vh/render/Image.h"

namespace {

// The shot is taken at the design size, so a pixel is a design unit (rows counted from the top).
constexpr int SHOT_W = 1024;
constexpr int SHOT_H = 768;
constexpr int ROW_HALF_HEIGHT = 20;     // text rows are centred on their y
constexpr int BURST_HALF_SIDE = 40;     // the trail particles stay this close to their emitter
constexpr int MIN_INK = 300;            // pixels that differ from the background in a text row
constexpr int MIN_SHADES = 8;           // anti-aliased glyphs give many shades
constexpr double MIN_HUE_MATCH = 0.98;  // cosine between a particle's added light and its kind's colour
constexpr int MIN_ADDED_LIGHT = 60;     // 0..255, brightest channel above the background

struct Area {
    int left, top, right, bottom;  // pixels, right and bottom excluded
};

// The row of text centred on designY, from designX to the right edge.
Area textRow(float designX, float designY) {
    const int y = SHOT_H - static_cast<int>(designY);
    return {static_cast<int>(designX), y - ROW_HALF_HEIGHT, SHOT_W, y + ROW_HALF_HEIGHT};
}

Area burstArea(int kind) {
    const int x = static_cast<int>(ShowcaseScene::FIRST_BURST_X + ShowcaseScene::BURST_STEP_X * kind);
    const int y = SHOT_H - static_cast<int>(ShowcaseScene::BURST_Y);
    return {x - BURST_HALF_SIDE, y - BURST_HALF_SIDE, x + BURST_HALF_SIDE, y + BURST_HALF_SIDE};
}

// 30 frames of 16 ms are 464 ms of engine time, longer than a trail burst lasts (its emission and the
// life of its longest-lived particle, 420 ms), so the bursts in the shots from then on were emitted by
// restarts. The shots cover one more burst's length, so each burst is photographed while young.
constexpr int FIRST_SHOT_FRAME = 30;
constexpr int SHOT_COUNT = 8;
constexpr int FRAMES_BETWEEN_SHOTS = 4;

// The showcase, headless with the software renderer, photographed every few frames.
class ShowcaseSceneTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string script = "frames " + std::to_string(FIRST_SHOT_FRAME) + "\n";
        for (int i = 0; i < SHOT_COUNT; ++i) {
            script += "shot shot" + std::to_string(i) + ".png\nframes " +
                      std::to_string(FRAMES_BETWEEN_SHOTS) + "\n";
        }
        ASSERT_EQ(run.runScript(script, {"--renderer", "software", "--window", "1024x768", "--lang", "en",
                                         "--seed", "3", "--debug-scene", "showcase"}),
                  0)
            << run.output();
        shots.resize(SHOT_COUNT);
        for (int i = 0; i < SHOT_COUNT; ++i) {
            const std::string bytes = run.readFile("shot" + std::to_string(i) + ".png");
            ASSERT_TRUE(
                shots[i].initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            ASSERT_EQ(shots[i].getWidth(), SHOT_W);
            ASSERT_EQ(shots[i].getHeight(), SHOT_H);
        }
        background = shots[0].getPixel(0, 0);
    }

    // Pixels of `area` of `shot` that differ from the background, and how many different colours it holds.
    void countInk(const vh::Image& shot, const Area& area, int& ink, int& shades) const {
        std::set<uint32_t> colours;
        ink = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const vh::Color4B pixel = shot.getPixel(x, y);
                ink += pixel != background;
                colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
            }
        }
        shades = static_cast<int>(colours.size());
    }

    // True when some pixel of `area` of `shot` adds clearly visible light of the hue of `colour` to the
    // background.
    bool holdsLightOf(const vh::Image& shot, const Area& area, const vh::Color4F& colour) const {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const vh::Color4B pixel = shot.getPixel(x, y);
                const double added[3] = {static_cast<double>(pixel.r - background.r),
                                         static_cast<double>(pixel.g - background.g),
                                         static_cast<double>(pixel.b - background.b)};
                const double want[3] = {colour.r, colour.g, colour.b};
                double dot = 0, addedLength = 0, wantLength = 0, brightest = 0;
                for (int c = 0; c < 3; ++c) {
                    dot += added[c] * want[c];
                    addedLength += added[c] * added[c];
                    wantLength += want[c] * want[c];
                    brightest = std::max(brightest, added[c]);
                }
                if (brightest >= MIN_ADDED_LIGHT &&
                    dot / std::sqrt(addedLength * wantLength) >= MIN_HUE_MATCH) {
                    return true;
                }
            }
        }
        return false;
    }

    ShellRun run;
    std::vector<vh::Image> shots;
    vh::Color4B background;
};

TEST_F(ShowcaseSceneTest, EveryTextRowIsDrawnWithAntiAliasedGlyphs) {
    struct Row {
        std::string name;
        Area area;
    };
    std::vector<Row> rows = {{"English", textRow(0, ShowcaseScene::LATIN_Y)},
                             {"Chinese", textRow(0, ShowcaseScene::CJK_Y)},
                             {"spell names", textRow(0, ShowcaseScene::SPELLS_Y)}};
    // Right of the captions naming the fonts, so only the numbers count.
    for (size_t i = 0; i < ShowcaseScene::BITMAP_FONTS.size(); ++i) {
        const float y = ShowcaseScene::FIRST_BITMAP_Y - ShowcaseScene::BITMAP_STEP_Y * static_cast<float>(i);
        rows.push_back({ShowcaseScene::BITMAP_FONTS[i], textRow(ShowcaseScene::BITMAP_X, y)});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int ink = 0;
        int shades = 0;
        countInk(shots[0], row.area, ink, shades);
        EXPECT_GE(ink, MIN_INK);
        EXPECT_GE(shades, MIN_SHADES);
    }
}

TEST_F(ShowcaseSceneTest, EveryBurstRestartsAndGlowsInItsArrowColour) {
    for (int kind = 0; kind < ShowcaseScene::BURST_KINDS; ++kind) {
        SCOPED_TRACE(kind);
        const vh::Color4F colour = TrackBeginEffect::startColorOf(kind);
        EXPECT_TRUE(std::any_of(shots.begin(), shots.end(), [&](const vh::Image& shot) {
            return holdsLightOf(shot, burstArea(kind), colour);
        }));
    }
}

}  // namespace
