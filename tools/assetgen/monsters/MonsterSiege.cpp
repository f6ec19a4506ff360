// The ranged attackers: the stone bird (kind 4), which drops one stone and flies on, and the
// stone machine (kind 11), a catapult on wheels that lobs stones from afar.

#include <cmath>

#include "AssetRegistry.h"
#include "draw/Figure.h"
#include "monsters/MonsterArt.h"
#include "monsters/MonsterBeastParts.h"
#include "output/AssetOutput.h"

namespace {

// Hit frames count from 1 and f.index from 0, so tests use the constant minus 1: the bird's claws
// are empty from index 4, the machine's cup from index 2.
constexpr int kBirdHitFrame = 5;
constexpr int kMachineHitFrame = 3;
constexpr Colour kFeather{0.55, 0.38, 0.24};
constexpr Colour kBeak{0.98, 0.66, 0.18};
constexpr Colour kRock{0.55, 0.54, 0.52};
constexpr Colour kTimber{0.6, 0.4, 0.22};
constexpr Colour kRope{0.8, 0.7, 0.45};

// A lift of 1 puts the tip 58 pixels above the root and -1 puts it 58 below, since y grows
// downwards, so a cosine for lift gives a full beat.
void wing(cairo_t* cr, double x, double y, double lift, const Colour& colour) {
    double tipY = y - 58 * lift;
    Figure::polygon(
        cr, {{x - 16, y}, {x - 30, tipY + 8}, {x + 4, tipY}, {x + 40, tipY + 16 * lift + 6}, {x + 20, y + 4}},
        colour);
}

// Paints back to front: far wing, tail, claws, body, head, then the near wing over the body. Most
// parts sit at offsets from the box centre, but the head hangs on the box's left edge, so a wider
// box moves it away from the body.
void paintStoneBird(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    double flap = std::cos(f.cycle());
    bool holding = f.action == MonsterAction::Run;
    double dive = 0;
    if (f.action == MonsterAction::Attack) {
        // Frames before the drop swoop down a little; from the drop on the claws are empty.
        holding = f.index < kBirdHitFrame - 1;
        // The dive is 0, 4, 8 and 12 pixels at indices 0 to 3 and back to 0 at index 4, where the
        // stone is let go.
        dive = holding ? 4.0 * f.index : 0;
        // The attack has its own six-frame beat, whatever the length of the series: wings fully up
        // at index 0, fully down at 3, up again at 6.
        flap = std::cos(2 * M_PI * f.index / 6.0);
    }
    double fall = f.action == MonsterAction::Death ? f.progress() : 0;
    double cx = b.centreX();
    double cy = b.centreY() + dive;
    // Painted before the death transform, so it stays on the ground while the bird drops,
    // narrowing from 40 to 20.
    Figure::shadow(cr, cx, b.bottom + 170, 40 * (1 - 0.5 * fall), 5);
    cairo_save(cr);
    if (fall > 0) {
        // Moves the bird down while turning it about its body centre. Squaring fall speeds up the
        // drop: 35 pixels halfway, 140 at the end. The negative angle dips the beak first, as the
        // bird faces left.
        cairo_translate(cr, cx, cy + 140 * fall * fall);
        cairo_rotate(cr, -2.5 * fall);
        cairo_translate(cr, -cx, -cy);
        flap = 0.3;
    }
    wing(cr, cx + 6, cy - 8, flap, kFeather.darker(0.25));
    Figure::polygon(
        cr, {{cx + 26, cy - 6}, {cx + 70, cy - 18}, {cx + 74, cy - 4}, {cx + 66, cy + 8}, {cx + 26, cy + 10}},
        kFeather.darker(0.1));
    if (holding) {
        Figure::blob(cr, cx + 2, cy + 38, 15, 13, kRock);
        Figure::limb(cr, cx - 6, cy + 14, cx - 4, cy + 30, 4, kBeak);
        Figure::limb(cr, cx + 10, cy + 14, cx + 10, cy + 30, 4, kBeak);
    } else {
        Figure::limb(cr, cx - 4, cy + 14, cx + 6, cy + 30, 4, kBeak);
        Figure::limb(cr, cx + 10, cy + 14, cx + 20, cy + 28, 4, kBeak);
    }
    Figure::blob(cr, cx, cy, 38, 24, kFeather, -0.1);
    Figure::blob(cr, cx - 6, cy + 8, 22, 12, kFeather.lighter(0.35));
    double hx = b.left + 8;
    double hy = cy - 14;
    Figure::blob(cr, hx + 6, hy, 17, 15, kFeather.lighter(0.1));
    Figure::polygon(cr, {{hx - 6, hy - 6}, {hx - 30, hy + 4}, {hx - 6, hy + 8}}, kBeak);
    MonsterBeastParts::eyes(cr, hx + 2, hy - 4, 4.5, fall > 0.3);
    wing(cr, cx - 4, cy - 4, flap, kFeather);
    cairo_restore(cr);
}

void wheel(cairo_t* cr, double x, double y, double radius, double turn) {
    Figure::blob(cr, x, y, radius, radius, kTimber.darker(0.2));
    Figure::blob(cr, x, y, radius * 0.7, radius * 0.7, kTimber);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 3; ++i) {
        double a = turn + i * M_PI / 3;
        cairo_move_to(cr, x - radius * 0.7 * std::cos(a), y - radius * 0.7 * std::sin(a));
        cairo_line_to(cr, x + radius * 0.7 * std::cos(a), y + radius * 0.7 * std::sin(a));
    }
    cairo_stroke(cr);
    Figure::blob(cr, x, y, 4, 4, Palette::kSteel);
}

// The throwing arm turns about its axle: 0.95 pi lies back (loaded), 1.6 pi points up and forward.
double machineArmAngle(const MonsterFrame& f) {
    constexpr double kLoaded = 1.95 * M_PI;
    constexpr double kThrown = 1.35 * M_PI;
    if (f.action != MonsterAction::Attack) {
        return kLoaded;
    }
    int hit = kMachineHitFrame - 1;
    if (f.index <= hit) {
        return kLoaded + (kThrown - kLoaded) * f.index / hit;
    }
    // The swing takes indices 0, 1 and 2 at 1.95, 1.65 and 1.35 pi; the rest of the series winds
    // the arm back evenly. With 11 frames that is 8 steps of 0.075 pi, ending at the loaded angle.
    // The divisor stays above 0 while index is below count, because this branch needs an index
    // above hit.
    return kThrown + (kLoaded - kThrown) * (f.index - hit) / (f.count - 1 - hit);
}

void paintStoneMachine(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    double fall = f.action == MonsterAction::Death ? f.progress() : 0;
    // A cycle of 2 pi turns the wheels by 2 pi / 3. Their spokes repeat every pi / 3, so the loop
    // closes without a jump. The minus sign rolls them to the left.
    double turn = f.action == MonsterAction::Run ? -f.cycle() / 3 : 0;
    // Zero or negative, so the body only lifts, by up to 2 pixels; the wheels are drawn without it
    // and stay on the ground.
    double bob = f.action == MonsterAction::Run ? -2 * std::abs(std::sin(f.cycle())) : 0;
    double groundY = b.bottom + 20;
    Figure::shadow(cr, b.centreX(), groundY, 70, 7);
    // Pieces drift apart and sag as the machine breaks (death); the wheels roll off.
    double apart = 30 * fall;
    double sag = 22 * fall * fall;
    // A centre 18 above groundY with radius 18 rests the wheel on the ground. In death each wheel
    // turns the way it drifts.
    wheel(cr, b.left + 26 - apart, groundY - 18 + sag * 0.3, 18, turn - fall);
    wheel(cr, b.right - 24 + apart, groundY - 18 + sag * 0.3, 18, turn + fall);
    cairo_save(cr);
    cairo_translate(cr, b.centreX(), groundY);
    cairo_rotate(cr, 0.25 * fall);
    cairo_translate(cr, -b.centreX(), -groundY + sag + bob);
    // Cart bed: a deep box of planks carrying the throwing frame.
    Figure::polygon(cr,
                    {{b.left, b.bottom - 56},
                     {b.right, b.bottom - 56},
                     {b.right - 6, b.bottom - 14},
                     {b.left + 4, b.bottom - 14}},
                    kTimber);
    for (int plank = 1; plank < 3; ++plank) {
        Figure::limb(cr, b.left + 4, b.bottom - 56 + plank * 14, b.right - 4, b.bottom - 56 + plank * 14, 1.5,
                     kTimber.darker(0.3));
    }
    Figure::polygon(cr,
                    {{b.left + 34, b.bottom - 34},
                     {b.left + 54, b.top + 40},
                     {b.left + 66, b.top + 40},
                     {b.left + 60, b.bottom - 34}},
                    kTimber.darker(0.15));
    Figure::polygon(cr,
                    {{b.right - 34, b.bottom - 34},
                     {b.left + 66, b.top + 36},
                     {b.left + 76, b.top + 44},
                     {b.right - 20, b.bottom - 34}},
                    kTimber.darker(0.05));
    Figure::limb(cr, b.left + 8, b.bottom - 40, b.right - 10, b.bottom - 40, 5, kRope);
    cairo_restore(cr);
    // The arm with its cup, separated from the frame when broken.
    double pivotX = b.left + 62 - apart * 0.5;
    // The arm is drawn after the restore, outside the cart's transform, so sag and bob are added
    // by hand; without bob the pivot would slip against the moving frame.
    double pivotY = b.top + 42 + sag + bob;
    double angle = machineArmAngle(f) + 1.2 * fall;
    double length = 88;
    double tipX = pivotX + length * std::cos(angle);
    double tipY = pivotY + length * std::sin(angle);
    Figure::limb(cr, pivotX - 20 * std::cos(angle), pivotY - 20 * std::sin(angle), tipX, tipY, 9,
                 kTimber.lighter(0.1));
    Figure::blob(cr, tipX, tipY, 14, 9, kTimber.darker(0.2), angle);
    bool loaded = f.action == MonsterAction::Run ||
                  (f.action == MonsterAction::Attack && f.index < kMachineHitFrame - 1);
    // The stone stays 8 pixels above the cup in screen space, whatever the arm's angle. A dying
    // machine has none.
    if (loaded) {
        Figure::blob(cr, tipX, tipY - 8, 11, 10, kRock);
    }
    Figure::blob(cr, pivotX, pivotY, 7, 7, Palette::kSteel);
    // Counterweight box under the pivot.
    Figure::polygon(cr,
                    {{pivotX - 18, pivotY + 16},
                     {pivotX + 18, pivotY + 16},
                     {pivotX + 16, pivotY + 44},
                     {pivotX - 16, pivotY + 44}},
                    kRock.darker(0.2));
}

void generateStoneBird(AssetOutput& out) {
    std::string dir = "imgs_480_800/game/stoneBird";
    // Flying and attacking share one sheet, 16 frames in all. The prefixes must keep matching the
    // patterns in ContactSheet.cpp, or the frames land on their fallback review sheet.
    std::vector<MonsterSeries> series = {
        {"stoneBirdFly", MonsterAction::Run, {{dir, "stonebird1", 7}}},
        {"stoneBirdAttack", MonsterAction::Attack, {{dir, "stonebird1", 9}}},
        {"stoneBirdDeath", MonsterAction::Death, {{dir, "stonebird2", 9}}},
    };
    MonsterArt(190, 300, 38, 73, 18, 180).write(out, series, paintStoneBird);
}

void generateStoneMachine(AssetOutput& out) {
    std::string dir = "imgs_480_800/game/stoneMachine";
    std::vector<MonsterSeries> series = {
        {"machineRun", MonsterAction::Run, {{dir, "machine", 10}}},
        {"machineAttack", MonsterAction::Attack, {{dir, "machine", 11}}},
        {"machineDeath", MonsterAction::Death, {{dir, "machine2", 9}}},
    };
    MonsterArt(200, 200, 10, 75, 70, 26).write(out, series, paintStoneMachine);
}

}  // namespace

// The generators have internal linkage, so they are reached through this registration. They share
// only constants, which lets them run on different threads.
ASSETGEN_MODULE(generateStoneBird);
ASSETGEN_MODULE(generateStoneMachine);
