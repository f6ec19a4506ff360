#include "battle/MonsterLevel.h"

#include <algorithm>

namespace {
// Levels up to this one scale fully; the rest count a tenth (speed) or a hundredth (life) as much.
constexpr int FULL_SCALE_LEVELS = 400;
}  // namespace

float MonsterLevel::multiplier(int level) {
    float m = 1.1f;
    if (level > 100) {
        m *= 1.1f;
    }
    if (level > 150) {
        m *= 1.1f;
    }
    if (level > 190) {
        m *= static_cast<float>(level - 190) / 500 + 1.1f;
    }
    return m;
}

// Later rules win.
float MonsterLevel::bossFactor(int level) {
    float b = 1;
    if (level == 60) {
        b = 0.9f;
    }
    if (level == 150) {
        b = 0.95f;
    }
    if (level == 190) {
        b = 1.1f;
    }
    if (level > 190) {
        b = 1.05f;
    }
    if (level > 300) {
        b = 1.15f;
    }
    if (level > 400) {
        b = 1.25f;
    }
    return b;
}

int MonsterLevel::life(int baseLife, int level, bool boss) {
    const auto n = static_cast<float>(std::min(level, FULL_SCALE_LEVELS));
    const auto extra = static_cast<float>(std::max(0, level - FULL_SCALE_LEVELS));
    int life =
        static_cast<int>((n / 25 + 1 + extra / 100) * multiplier(level) * static_cast<float>(baseLife));
    if (boss) {
        life = static_cast<int>(static_cast<float>(life) * bossFactor(level));
    }
    return life;
}

float MonsterLevel::speed(int baseSpeed, int level) {
    const int n = std::min(level, FULL_SCALE_LEVELS);
    const int extra = std::max(0, level - FULL_SCALE_LEVELS);
    // The extra levels count in whole tens.
    return static_cast<float>(n + extra / 10 + 400) * 0.85f * static_cast<float>(baseSpeed) / 400;
}
