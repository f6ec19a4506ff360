/*
 * Draws the parts that several monster painters share, straight onto the cairo context, keeping no
 * state between calls. A painter calls topple first, inside its own cairo_save and cairo_restore,
 * because topple leaves its transform on the context for whatever is drawn next. wolfBody then
 * builds a whole wolf from back to front, calling legs before the trunk and eyes last, so that
 * later shapes cover the joints of earlier ones.
 */
#include "monsters/MonsterBeastParts.h"

#include <cmath>

#include "draw/Figure.h"

void MonsterBeastParts::topple(cairo_t* cr, const HitBox& box, const BeastPose& pose) {
    // Living frames leave here with the transform untouched.
    if (pose.fall <= 0) {
        return;
    }
    // The front legs give way first: the head sinks to the ground and the body slumps onto it.
    double px = box.left;
    // The pivot lies at the front edge, 8 pixels below the box. Cairo applies the last call first,
    // so points are squashed towards the pivot's height, then turned, then lowered; at fall 1 that
    // is 65% height, 0.3 radians anticlockwise and 6 pixels down.
    double py = box.bottom + 8;
    cairo_translate(cr, px, py + 6 * pose.fall);
    cairo_rotate(cr, -0.3 * pose.fall);
    cairo_scale(cr, 1, 1 - 0.35 * pose.fall);
    cairo_translate(cr, -px, -py);
}

void MonsterBeastParts::legs(cairo_t* cr, double frontX, double backX, double hipY, double footY,
                             double width, const Colour& colour, double stride) {
    // Stride scales with leg length: hip 50 and foot 90 give a reach of 18, so stride 1 moves a
    // foot 18 pixels.
    double reach = (footY - hipY) * 0.45;
    // Far legs first, darker, with the opposite phase.
    for (int side = 0; side < 2; ++side) {
        double swing = (side == 0 ? -stride : stride) * reach;
        Colour c = side == 0 ? colour.darker(0.25) : colour;
        for (double x : {frontX, backX}) {
            // Front and back legs of one side swing opposite ways, and the sides are opposite too,
            // so diagonal pairs move together. The exact comparison works because x is a copy of
            // frontX.
            double phase = x == frontX ? swing : -swing;
            // The knee follows 30% of the foot's swing, plus 2 pixels towards the tail, so the leg
            // stays slightly bent at rest.
            double kneeX = x + phase * 0.3 + 2;
            double kneeY = (hipY + footY) / 2;
            Figure::limb(cr, x, hipY, kneeX, kneeY, width, c);
            Figure::limb(cr, kneeX, kneeY, x + phase, footY - width / 2, width * 0.85, c);
        }
    }
}

void MonsterBeastParts::eyes(cairo_t* cr, double x, double y, double radius, bool dead) {
    if (!dead) {
        Figure::eye(cr, x, y, radius, true);
        return;
    }
    Palette::setColour(cr, Palette::kOutline);
    // Small eyes keep a readable cross: radius 4 or less gives the 2 pixel minimum, radius 8 gives
    // 4.
    cairo_set_line_width(cr, std::max(2.0, radius * 0.5));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - radius, y - radius);
    cairo_line_to(cr, x + radius, y + radius);
    cairo_move_to(cr, x + radius, y - radius);
    cairo_line_to(cr, x - radius, y + radius);
    cairo_stroke(cr);
}

// The head adds 0.3 of the lunge to cx. A caller that already put the lunge into cx moves the head
// 1.3 times as far; one that passes a fixed cx moves the head alone.
void MonsterBeastParts::wolfBody(cairo_t* cr, double cx, double cy, double footY, const Colour& fur,
                                 const BeastPose& pose) {
    // Bushy tail, swaying with the stride.
    Figure::polygon(cr,
                    {{cx + 34, cy - 8},
                     {cx + 62, cy - 22 + 6 * pose.stride},
                     {cx + 58, cy - 6 + 4 * pose.stride},
                     {cx + 36, cy + 6}},
                    fur.darker(0.1));
    legs(cr, cx - 24, cx + 24, cy + 8, footY, 8, fur.darker(0.1), pose.stride);
    Figure::blob(cr, cx, cy, 40, 18, fur, -0.05);
    Figure::blob(cr, cx - 6, cy + 8, 24, 8, fur.lighter(0.3));
    // Head: skull, pointed ears and a long snout whose jaw opens.
    double hx = cx - 44 + pose.lunge * 0.3;
    double hy = cy - 12 + pose.headDip;
    Figure::polygon(cr, {{hx + 4, hy - 10}, {hx + 8, hy - 30}, {hx + 16, hy - 12}}, fur.darker(0.2));
    Figure::polygon(cr, {{hx + 14, hy - 10}, {hx + 20, hy - 28}, {hx + 24, hy - 8}}, fur.darker(0.1));
    Figure::blob(cr, hx + 12, hy, 16, 13, fur);
    Figure::polygon(cr, {{hx + 6, hy - 6}, {hx - 22, hy + 2}, {hx - 20, hy + 7}, {hx + 4, hy + 8}}, fur);
    // Only the two front corners drop with pose.jaw; the back corners stay put and act as the
    // hinge.
    Figure::polygon(
        cr,
        {{hx + 4, hy + 8}, {hx - 18, hy + 8 + pose.jaw}, {hx - 16, hy + 12 + pose.jaw}, {hx + 6, hy + 13}},
        fur.darker(0.15));
    Figure::blob(cr, hx - 21, hy + 3, 3.5, 3, Palette::kOutline);
    // Tooth tips reach hy + 11 and the lower jaw's front edge starts at hy + 8 + jaw, so above 3
    // the gap at the front is longer than the teeth.
    if (pose.jaw > 3) {
        for (int i = 0; i < 3; ++i) {
            double tx = hx - 14 + i * 6;
            Figure::polygon(cr, {{tx, hy + 7}, {tx + 2, hy + 11}, {tx + 4, hy + 7}}, Palette::kWhite);
        }
    }
    eyes(cr, hx + 8, hy - 3, 4, pose.dead);
}
