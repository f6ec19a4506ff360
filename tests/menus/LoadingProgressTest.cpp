/*
 * Feeds LoadingProgress a number of finished textures and checks the percentage shown, the result
 * of the last addLoaded call and isDone.
 */
#include <gtest/gtest.h>

#include "menus/LoadingProgress.h"

namespace {

struct ProgressCase {
    int total;
    int loaded;
    int shown;
};

// The shown value runs one texture ahead and is truncated; it stops at 100.
TEST(LoadingProgressTest, ShowsOneTextureAheadTruncatedAndNeverAboveOneHundred) {
    const ProgressCase cases[] = {
        {28, 0, 3},    // 1 / 28 = 3.57
        {28, 1, 7},    // 2 / 28 = 7.14
        {28, 13, 50},  // 14 / 28
        {28, 27, 100}, {28, 28, 100}, {41, 1, 4}, {41, 40, 100}, {41, 41, 100},
    };
    for (const ProgressCase& c : cases) {
        LoadingProgress progress(c.total);
        // Stays false when nothing is loaded, which is right for the case 28, 0.
        bool last = false;
        for (int i = 0; i < c.loaded; ++i) {
            last = progress.addLoaded();
        }
        EXPECT_EQ(progress.shownPercent(), c.shown) << c.loaded << " of " << c.total;
        // The display can be full before the work is: 27 of 28 shows 100 but is not done.
        EXPECT_EQ(last, c.loaded == c.total) << c.loaded << " of " << c.total;
        EXPECT_EQ(progress.isDone(), c.loaded == c.total);
    }
}

}  // namespace
