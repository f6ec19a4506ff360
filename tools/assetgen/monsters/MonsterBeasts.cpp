// The four-legged monsters: mouse (kind 0), pig (kind 1) and wolf (kind 2). All face left, the
// way they walk; each body is laid out over its kind's hit rectangle.

#include <cmath>

#include "AssetRegistry.h"
#include "draw/Figure.h"
#include "monsters/MonsterArt.h"
#include "monsters/MonsterBeastParts.h"
#include "output/AssetOutput.h"

namespace {

constexpr Colour kMouseFur{0.56, 0.49, 0.43};
constexpr Colour kMouseSkin{0.95, 0.66, 0.68};
constexpr Colour kPigSkin{0.94, 0.6, 0.64};
constexpr Colour kTusk{0.98, 0.95, 0.84};
constexpr Colour kWolfFur{0.52, 0.56, 0.62};

constexpr int kMouseHitFrame = 5;
constexpr int kPigHitFrame = 5;
constexpr int kWolfHitFrame = 5;

// The stem names both the folder and the frames, and the sheet names add the action to it: "mouse"
// gives mouseRun, mouseAttack and mouseDeath, all under imgs_480_800/game/mouse. The three counts
// are in the order run, attack, death.
std::vector<MonsterSeries> beastSeries(const std::string& stem, int run, int attack, int death) {
    std::string dir = "imgs_480_800/game/" + stem;
    return {
        {stem + "Run", MonsterAction::Run, {{dir, stem, run}}},
        {stem + "Attack", MonsterAction::Attack, {{dir, stem, attack}}},
        {stem + "Death", MonsterAction::Death, {{dir, stem, death}}},
    };
}

void paintMouse(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    BeastPose pose = BeastPose::of(f, kMouseHitFrame);
    // The shadow is drawn before the save and topple, so it stays flat on the ground while the
    // body slumps.
    Figure::shadow(cr, b.centreX() + 10, b.bottom + 16, 48, 6);
    cairo_save(cr);
    MonsterBeastParts::topple(cr, b, pose);
    double cx = b.centreX() + 6 + pose.lunge;
    // The bob moves the body and hips, but the paws are placed from b.bottom, so the legs stretch
    // and shorten while the feet keep their height.
    double cy = b.centreY() + 4 + pose.bob;
    // Tail: a long pink curve out to the right, waving with the stride.
    cairo_move_to(cr, cx + 24, cy + 8);
    // Both ends of the tail are fixed to the body and only the control points move, in opposite
    // directions: stride 1 puts them at cy + 28 and cy - 16, stride -1 at cy + 12 and cy - 4.
    cairo_curve_to(cr, cx + 50, cy + 20 + 8 * pose.stride, cx + 64, cy - 10 - 6 * pose.stride, cx + 82,
                   cy + 4);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept for a second stroke. The 3 pixel skin line over the 6 pixel outline leaves
    // 1.5 pixels of outline on each side, so the wide stroke has to come first.
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, kMouseSkin);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    MonsterBeastParts::legs(cr, cx - 14, cx + 16, cy + 14, b.bottom + 14, 6, kMouseFur.darker(0.15),
                            pose.stride);
    Figure::blob(cr, cx, cy, 30, 22, kMouseFur);
    Figure::blob(cr, cx + 4, cy + 8, 18, 10, kMouseFur.lighter(0.35));
    // The head hangs from the box's left edge, not from cx, so it needs the lunge added again; the
    // bob reaches it through cy. Changing the offset in cx moves the body without the head.
    double hx = b.left + 14 + pose.lunge;
    double hy = cy - 6 + pose.headDip;
    Figure::blob(cr, hx + 20, hy - 16, 9, 11, kMouseFur, -0.3);
    Figure::blob(cr, hx + 20, hy - 16, 5, 7, kMouseSkin, -0.3);
    Figure::polygon(cr, {{hx + 26, hy - 10}, {hx - 4, hy + pose.jaw * 0.3}, {hx + 24, hy + 12}}, kMouseFur);
    // A nearly closed mouth is left out. Past 2, the lower corner drops with the jaw: jaw 10 puts
    // it at hy + 14.
    if (pose.jaw > 2) {
        Figure::polygon(cr, {{hx + 2, hy + 2}, {hx + 20, hy + 4}, {hx + 6, hy + 4 + pose.jaw}},
                        kMouseSkin.darker(0.3));
    }
    // Uses the same 0.3 jaw shift as the snout's tip, which keeps the nose on it.
    Figure::blob(cr, hx - 4, hy + pose.jaw * 0.3, 4, 3.5, kMouseSkin);
    MonsterBeastParts::eyes(cr, hx + 12, hy - 3, 4.5, pose.dead);
    cairo_restore(cr);
}

void paintPig(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    BeastPose pose = BeastPose::of(f, kPigHitFrame);
    Figure::shadow(cr, b.centreX() - 10, b.bottom + 18, 58, 7);
    cairo_save(cr);
    MonsterBeastParts::topple(cr, b, pose);
    double cx = b.centreX() + pose.lunge;
    double cy = b.centreY() + 2 + pose.bob;
    // Legs come before the body blob, which then hides the tops of the legs.
    MonsterBeastParts::legs(cr, cx - 22, cx + 22, cy + 24, b.bottom + 16, 11, kPigSkin.darker(0.2),
                            pose.stride);
    // Curly tail on the rump, following the body when it lunges.
    double tailX = cx + 35;
    cairo_move_to(cr, tailX, cy - 6);
    cairo_curve_to(cr, tailX + 16, cy - 22, tailX + 22, cy + 2, tailX + 10, cy - 4);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Figure::blob(cr, cx + 2, cy, 38, 34, kPigSkin);
    // Bristly back ridge.
    for (int i = 0; i < 5; ++i) {
        // Bristles are 10 pixels apart and centred on the body blob at cx + 2. The distance from
        // the middle one flattens the row: i = 2 spans cy - 30 to cy - 42, while i = 0 and 4 span
        // cy - 26 to cy - 36, following the round back.
        double x = cx - 18 + i * 10;
        Figure::polygon(cr,
                        {{x - 5, cy - 30 + std::abs(i - 2) * 2},
                         {x, cy - 42 + std::abs(i - 2) * 3},
                         {x + 5, cy - 30 + std::abs(i - 2) * 2}},
                        kPigSkin.darker(0.35));
    }
    // The snout is centred 8 pixels outside the hit rectangle's left edge, so it sticks out in
    // front of the area that counts as a hit.
    double hx = b.left - 8 + pose.lunge;
    double hy = cy + 2 + pose.headDip;
    Figure::blob(cr, hx + 22, hy - 26, 8, 12, kPigSkin.darker(0.1), -0.6);
    Figure::blob(cr, hx + 20, hy, 22, 20, kPigSkin);
    // Snout and both nostrils share the 0.2 jaw shift and have to change together.
    Figure::blob(cr, hx, hy + 4 + pose.jaw * 0.2, 10, 11, kPigSkin.lighter(0.2));
    Figure::blob(cr, hx - 3, hy + 1 + pose.jaw * 0.2, 2, 3, Palette::kOutline);
    Figure::blob(cr, hx + 4, hy + 1 + pose.jaw * 0.2, 2, 3, Palette::kOutline);
    // Only the tusk's tip moves, upwards as the jaw opens: jaw 10 lifts it from hy - 4 to hy - 9.
    Figure::polygon(cr, {{hx + 6, hy + 12}, {hx - 6, hy - 4 - pose.jaw * 0.5}, {hx + 12, hy + 10}}, kTusk);
    MonsterBeastParts::eyes(cr, hx + 22, hy - 8, 5, pose.dead);
    cairo_restore(cr);
}

void paintWolf(cairo_t* cr, const MonsterFrame& f, const HitBox& b) {
    // The pose is a local copy, so halving its lunge affects this frame only. It shortens both the
    // body's shift and the head's extra 0.3: a lunge of 20 moves the body 10 and the head 13.
    BeastPose pose = BeastPose::of(f, kWolfHitFrame);
    // Snout to tail the wolf nearly spans its frame: a shorter lunge keeps the bite inside it.
    pose.lunge *= 0.5;
    Figure::shadow(cr, b.centreX(), b.bottom + 2, 56, 5);
    cairo_save(cr);
    MonsterBeastParts::topple(cr, b, pose);
    double cx = b.centreX() + 11 + pose.lunge;
    // The height is measured from the top of the box, and the paws stand on its bottom edge, where
    // the mouse and pig stand 14 and 16 pixels below theirs.
    double cy = b.top + 32 + pose.bob;
    MonsterBeastParts::wolfBody(cr, cx, cy, b.bottom, kWolfFur, pose);
    cairo_restore(cr);
}

// After the frame size come the left, right, top and bottom insets, which leave a hit rectangle of
// 55 x 51 pixels here.
void generateMouse(AssetOutput& out) {
    MonsterArt(140, 120, 15, 70, 34, 35).write(out, beastSeries("mouse", 11, 10, 8), paintMouse);
}

void generatePig(AssetOutput& out) {
    MonsterArt(150, 130, 50, 26, 27, 31).write(out, beastSeries("pig", 10, 5, 7), paintPig);
}

void generateWolf(AssetOutput& out) {
    MonsterArt(140, 100, 12, 20, 21, 7).write(out, beastSeries("wolf", 12, 7, 7), paintWolf);
}

}  // namespace

// The generators are local to this file, so these lines are what makes them available to the asset
// tool.
ASSETGEN_MODULE(generateMouse);
ASSETGEN_MODULE(generatePig);
ASSETGEN_MODULE(generateWolf);
