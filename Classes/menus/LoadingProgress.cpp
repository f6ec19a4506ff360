#include "menus/LoadingProgress.h"

#include <algorithm>

bool LoadingProgress::addLoaded() {
    ++loadedCount;
    return loadedCount == totalCount;
}

int LoadingProgress::shownPercent() const {
    if (totalCount <= 0) {
        return 100;
    }
    // Floating point, then truncated: 2 / 28 * 100 = 7.14 shows 7.
    const int percent =
        static_cast<int>(static_cast<float>(loadedCount + 1) / static_cast<float>(totalCount) * 100);
    // The last answer would give (total + 1) / total; the bar is full at 100.
    return std::clamp(percent, 0, 100);
}
