// The title heroine's frames ("imgs_480_800/cover"): a 16-frame idle loop in the sheet
// "coverpk" (she breathes, the wind moves her hair and cape) and an 8-frame action in the
// sheet "action" (she raises the bow, draws, looses an arrow and lowers the bow). The title
// shows each frame for 160 ms; both cycles start and end in the idle stance.

#include <cmath>
#include <cstdio>
#include <string>

#include "AssetRegistry.h"
#include "menus/MenuHeroine.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"

namespace {

constexpr const char* kDir = "imgs_480_800/cover";
constexpr int kIdleFrames = 16;

// One frame of the action: bow raise, draw, arrow on the string, loosed arrow's flight.
struct ActionStep {
    double bowRaise;
    double draw;
    bool nocked;
    double flight;
};

constexpr ActionStep kAction[] = {
    {0.5, 0, false, -1}, {1, 0, true, -1},    {1, 0.35, true, -1}, {1, 0.7, true, -1},
    {1, 1, true, -1},    {1, 0, false, 0.05}, {1, 0, false, 0.4},  {0.5, 0, false, -1},
};

std::string frameName(const char* stem, int index) {
    char name[48];
    std::snprintf(name, sizeof name, "%s%02d.png", stem, index);
    return name;
}

double wave(int index, int count) {
    return 2 * M_PI * index / count;
}

void generateHeroineArt(AssetOutput& out) {
    SheetBuilder idle(out, kDir, "coverpk");
    for (int i = 0; i < kIdleFrames; ++i) {
        HeroinePose pose;
        pose.breath = 0.5 - 0.5 * std::cos(wave(i, kIdleFrames));
        pose.wind = wave(i, kIdleFrames);
        idle.add(frameName("covergirl", i), MenuHeroine::draw(pose));
    }
    idle.finish();
    SheetBuilder action(out, kDir, "action");
    constexpr int kActionFrames = sizeof kAction / sizeof kAction[0];
    for (int i = 0; i < kActionFrames; ++i) {
        HeroinePose pose;
        pose.wind = wave(i, kActionFrames);
        pose.bowRaise = kAction[i].bowRaise;
        pose.draw = kAction[i].draw;
        pose.nocked = kAction[i].nocked;
        pose.flight = kAction[i].flight;
        action.add(frameName("covergirlation", i), MenuHeroine::draw(pose));
    }
    action.finish();
}

}  // namespace

ASSETGEN_MODULE(generateHeroineArt);
