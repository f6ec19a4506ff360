/*
 * Paints an orc in layers from back to front, taking sizes from the hit box and look and joint
 * positions from the pose. The standing and riding entry points draw the legs, then hand over to
 * upperBody, which adds the back arm, torso, head, weapon and weapon arm. No state is kept between
 * calls. The drawing code does not read pose.fall: a caller that wants the body to tip must apply
 * fallBack to the context before drawing.
 */
#include "monsters/OrcFigure.h"

#include <algorithm>
#include <cmath>

#include "draw/Figure.h"
#include "monsters/MonsterBeastParts.h"

namespace {

constexpr Colour kTuskColour{0.98, 0.95, 0.84};
constexpr Colour kBoot{0.3, 0.2, 0.14};

}  // namespace

void OrcFigure::fallBack(cairo_t* cr, double pivotX, double pivotY, double fall, double maxAngle) {
    if (fall <= 0) {
        return;
    }
    double eased = fall * fall * (3 - 2 * fall);
    cairo_translate(cr, pivotX, pivotY);
    cairo_rotate(cr, maxAngle * eased);
    cairo_scale(cr, 1 - 0.2 * eased, 1 - 0.2 * eased);
    cairo_translate(cr, -pivotX, -pivotY);
}

void OrcFigure::head(cairo_t* cr, double cx, double cy, double r, const OrcLook& look, bool dead) {
    Figure::polygon(
        cr, {{cx + r * 0.6, cy - r * 0.2}, {cx + r * 1.5, cy - r * 0.9}, {cx + r * 0.9, cy + r * 0.2}},
        look.skin.darker(0.1));
    Figure::blob(cr, cx, cy, r, r * 0.95, look.skin);
    Figure::blob(cr, cx - r * 0.55, cy + r * 0.35, r * 0.5, r * 0.4, look.skin.lighter(0.1));
    Figure::polygon(
        cr, {{cx - r * 0.75, cy + r * 0.5}, {cx - r * 0.95, cy + r * 0.05}, {cx - r * 0.55, cy + r * 0.45}},
        kTuskColour);
    if (look.helmet) {
        // Starts a fresh subpath, so that no line is drawn from an earlier current point to the
        // start of the arc.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + r * 0.05, cy - r * 0.1, r * 1.05, M_PI * 1.02, M_PI * 1.98);
        cairo_close_path(cr);
        Palette::paintShape(cr, look.helmetColour);
        Figure::polygon(cr,
                        {{cx - r * 1.15, cy - r * 0.2},
                         {cx + r * 1.15, cy - r * 0.2},
                         {cx + r * 1.1, cy},
                         {cx - r * 1.1, cy}},
                        look.helmetColour.darker(0.2));
    }
    // Comes after the helmet because the brim spans the height of the eyes and would cover them.
    MonsterBeastParts::eyes(cr, cx - r * 0.4, cy - r * 0.05, r * 0.22, dead);
}

void OrcFigure::upperBody(cairo_t* cr, const HitBox& box, double hipY, const OrcLook& look,
                          const OrcPose& pose, const Weapon& weapon) {
    // The tighter box side decides the head radius: a box 70 wide and 75 high gives min(21, 18) =
    // 18. Shoulders, arms and weapon reach all scale with it.
    double r = std::min(box.width() * 0.3, box.height() * 0.24);
    double headY = box.top + r + pose.bob;
    double cx = box.centreX();
    double shoulderY = headY + r * 1.2;
    double torsoW = box.width() * 0.42 * look.bulk;
    // Back arm (the one away from the viewer) hangs behind the torso.
    Figure::limb(cr, cx + torsoW * 0.6, shoulderY + 4, cx + torsoW * 0.9, shoulderY + r * 1.6, r * 0.45,
                 look.skin.darker(0.25));
    // The outline runs clockwise from the front shoulder. hipY comes in without bob, so bob is
    // added at each hip point, whereas shoulderY already has it through headY.
    cairo_move_to(cr, cx - torsoW, shoulderY);
    cairo_curve_to(cr, cx - torsoW * 0.2, shoulderY - r * 0.5, cx + torsoW * 0.6, shoulderY - r * 0.5,
                   cx + torsoW, shoulderY);
    cairo_curve_to(cr, cx + torsoW * 1.1, shoulderY + r, cx + torsoW * 0.95, hipY + pose.bob,
                   cx + torsoW * 0.8, hipY + pose.bob);
    cairo_line_to(cr, cx - torsoW * 0.8, hipY + pose.bob);
    cairo_curve_to(cr, cx - torsoW * 1.15, hipY + pose.bob - r * 0.4, cx - torsoW * 1.15, shoulderY + r * 0.6,
                   cx - torsoW, shoulderY);
    cairo_close_path(cr);
    Palette::paintShape(cr, look.armour);
    Figure::polygon(cr,
                    {{cx - torsoW * 0.9, hipY - 8 + pose.bob},
                     {cx + torsoW * 0.9, hipY - 8 + pose.bob},
                     {cx + torsoW * 0.88, hipY - 1 + pose.bob},
                     {cx - torsoW * 0.88, hipY - 1 + pose.bob}},
                    kBoot);
    head(cr, cx - r * 0.15, headY, r, look, pose.dead);
    // Weapon arm at the front; the weapon continues from the fist.
    double armLength = r * 1.9;
    double sx = cx - torsoW * 0.55;
    double sy = shoulderY + 6;
    Figure::blob(cr, sx + 2, sy - 2, r * 0.6, r * 0.5, look.armour.darker(0.15));
    double hx = sx + armLength * std::cos(pose.armAngle);
    double hy = sy + armLength * std::sin(pose.armAngle);
    // Moves the origin to the fist for the callback and undoes it afterwards. weaponAngle is
    // absolute, not relative to the arm, since only a shift comes before the rotation. The
    // callback must not be empty, or the call throws std::bad_function_call. Arm and fist follow,
    // to cover the grip.
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, pose.weaponAngle);
    weapon(cr);
    cairo_restore(cr);
    Figure::limb(cr, sx, sy, hx, hy, r * 0.5, look.skin);
    Figure::blob(cr, hx, hy, r * 0.32, r * 0.32, look.skin.darker(0.1));
}

void OrcFigure::drawStanding(cairo_t* cr, const HitBox& box, double footY, const OrcLook& look,
                             const OrcPose& pose, const Weapon& weapon) {
    double hipY = box.bottom - 4;
    double cx = box.centreX();
    double legW = box.width() * 0.16 * look.bulk;
    // With hips 40 pixels above the feet, a stride of 1 moves a foot 18 pixels; the two legs swing
    // in opposite directions.
    double swing = pose.stride * (footY - hipY) * 0.45;
    for (int side = 0; side < 2; ++side) {
        double s = side == 0 ? -swing : swing;
        double x = cx + (side == 0 ? legW * 0.4 : -legW * 0.4);
        Colour c = side == 0 ? look.trousers.darker(0.25) : look.trousers;
        double kneeY = (hipY + footY) / 2;
        // Only the hip end takes the bob, so the feet stay on the ground while the body moves.
        Figure::limb(cr, x, hipY + pose.bob, x + s * 0.5, kneeY, legW, c);
        Figure::limb(cr, x + s * 0.5, kneeY, x + s, footY - legW * 0.5, legW * 0.9, c);
        Figure::blob(cr, x + s - legW * 0.35, footY - legW * 0.35, legW * 0.8, legW * 0.45, kBoot);
    }
    upperBody(cr, box, hipY, look, pose, weapon);
}

void OrcFigure::drawRiding(cairo_t* cr, const HitBox& box, double seatY, const OrcLook& look,
                           const OrcPose& pose, const Weapon& weapon) {
    double cx = box.centreX();
    double legW = box.width() * 0.13 * look.bulk;
    // One leg is drawn, and it bobs as a whole with the rider. pose.stride has no effect here.
    Figure::limb(cr, cx - 2, seatY - legW * 0.5 + pose.bob, cx - legW * 1.5, seatY + legW * 2.2 + pose.bob,
                 legW, look.trousers);
    Figure::blob(cr, cx - legW * 1.9, seatY + legW * 2.4 + pose.bob, legW * 0.8, legW * 0.45, kBoot);
    upperBody(cr, box, seatY, look, pose, weapon);
}
