/*
 * Paints one frame of the archer from a handful of pose numbers, back to front, with later shapes
 * covering the joints and ends of earlier ones. The cape, quiver, legs, body and head go down
 * first, then the bow, its arm, the string, the arrows and the string arm. Breath and wind shift
 * outline points inside the part painters, while the bow and arm positions are blended in draw.
 * The bow's tips come back from its painter and fix both the string and the place where the string
 * hand meets it, so the bow must be painted before them.
 */
#include "menus/MenuHeroine.h"

#include <cmath>

#include "draw/Figure.h"
#include "draw/Palette.h"

namespace {

using Point = Figure::Point;

constexpr Colour kTunic{0.24, 0.56, 0.3};
constexpr Colour kCape{0.74, 0.16, 0.15};
constexpr Colour kHair{0.62, 0.27, 0.1};
constexpr Colour kLeather{0.5, 0.32, 0.17};
constexpr Colour kTrousers{0.32, 0.27, 0.22};
constexpr Colour kBoots{0.36, 0.22, 0.12};

// Positions are frame pixels with y growing downwards, so a smaller y is higher on the figure.
constexpr Point kHip{180, 300};
constexpr Point kAimHand{268, 196};   // bow hand with the bow raised
constexpr Point kLowHand{224, 292};   // bow hand with the bow at her side
constexpr Point kRestHand{152, 282};  // string hand resting on her hip
constexpr Point kCheek{198, 184};     // string hand at full draw
// Distance from the tail to the base mark of the tip; the steel point reaches 10 pixels further.
constexpr double kArrowLength = 104;

Point lerp(Point a, Point b, double t) {
    return Figure::lerp(a, b, t);
}

// Sideways sway of the wind at depth y (pixels down the figure).
double sway(const HeroinePose& pose, double y, double amount) {
    // The phase shifts with y, so one full wave spans about 251 pixels (2 pi / 0.025). Raising
    // wind by 2 pi gives the same value again, which lets a cycle of frames close without a jump.
    return amount * std::sin(pose.wind + y * 0.025);
}

void cape(cairo_t* cr, const HeroinePose& pose) {
    const double lift = pose.breath * 3;
    cairo_move_to(cr, 200, 194 - lift);
    // The sway amount grows from 6 here to 20 at the hem, so the cloth hangs still at the
    // shoulders and swings most at its free end.
    cairo_curve_to(cr, 170, 200, 138 + sway(pose, 250, 6), 250, 118 + sway(pose, 320, 12), 330);
    cairo_curve_to(cr, 104 + sway(pose, 380, 16), 380, 96 + sway(pose, 410, 18), 410,
                   108 + sway(pose, 420, 20), 416);
    cairo_curve_to(cr, 130 + sway(pose, 410, 12), 404, 150, 396, 168, 392);
    // The front edge has no sway, and it must end at the starting point with the same lift for the
    // outline to close cleanly.
    cairo_curve_to(cr, 160, 320, 168, 250, 200, 194 - lift);
    cairo_close_path(cr);
    Palette::paintShape(cr, kCape);
    // The hood lies folded on her shoulders.
    Figure::blob(cr, 164, 184 - lift, 26, 18, kCape.darker(0.1), -0.3);
}

void ponytail(cairo_t* cr, const HeroinePose& pose, Point root) {
    Point previous = root;
    for (int i = 1; i <= 6; ++i) {
        // Each step goes 20 pixels back and 16 down, and the wave advances one radian (40 *
        // 0.025). With wind 0 the third joint lies 60 back and 48 + 10 * sin(3), about 49.4, down.
        // The root itself never sways, so the hair stays attached to the head.
        const Point next{root.first - 20.0 * i, root.second + 16.0 * i + sway(pose, i * 40.0, 4.0 + i * 2)};
        Figure::limb(cr, previous.first, previous.second, next.first, next.second, 22 - i * 2.5, kHair);
        previous = next;
    }
}

void quiver(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 150, 236);
    cairo_rotate(cr, -0.45);
    // The shafts start at -40, just inside the case whose top is at -44, so the case painted
    // afterwards hides their lower ends.
    for (int i = 0; i < 3; ++i) {
        const double x = -8 + i * 8;
        Figure::limb(cr, x, -40, x, -62, 3, Palette::kWood.lighter(0.3));
        Figure::polygon(cr, {{x - 5, -62}, {x, -74}, {x + 5, -62}}, Palette::kWhite);
    }
    Palette::roundedRect(cr, -16, -44, 32, 92, 10);
    Palette::paintShape(cr, kLeather);
    Palette::roundedRect(cr, -17, -44, 34, 10, 4);
    Palette::paintShape(cr, Palette::kGold, 2);
    cairo_restore(cr);
}

void leg(cairo_t* cr, Point hip, Point knee, Point foot) {
    Figure::limb(cr, hip.first, hip.second, knee.first, knee.second, 22, kTrousers);
    Figure::limb(cr, knee.first, knee.second, foot.first, foot.second - 4, 24, kBoots);
    Figure::blob(cr, foot.first + 10, foot.second, 18, 8, kBoots.darker(0.1));
}

void body(cairo_t* cr, const HeroinePose& pose) {
    // Up to 3 pixels. The cape and both shoulders in draw use the same factor; changing it in one
    // place would pull the arms or cape off the torso.
    const double lift = pose.breath * 3;
    // Skirt of the tunic.
    cairo_move_to(cr, 152, 262);
    cairo_line_to(cr, 210, 262);
    cairo_line_to(cr, 228, 326);
    cairo_curve_to(cr, 200, 336, 164, 336, 136, 326);
    cairo_close_path(cr);
    Palette::paintShape(cr, kTunic.darker(0.08));
    // Torso: shoulders rise a little with each breath.
    cairo_move_to(cr, 156, 200 - lift);
    cairo_curve_to(cr, 180, 192 - lift, 196, 192 - lift, 210, 200 - lift);
    // The chest also swells forward by up to 5 pixels, while the waist below stays fixed so the
    // belt and skirt need no movement.
    cairo_curve_to(cr, 212 + 5 * pose.breath, 232, 210, 252, 208, 268);
    cairo_line_to(cr, 156, 268);
    cairo_curve_to(cr, 150, 250, 150, 226, 156, 200 - lift);
    cairo_close_path(cr);
    Palette::paintShape(cr, kTunic);
    // Leather bodice and belt.
    cairo_move_to(cr, 170, 214 - lift);
    cairo_line_to(cr, 204, 214 - lift);
    cairo_line_to(cr, 204, 262);
    cairo_line_to(cr, 166, 262);
    cairo_close_path(cr);
    Palette::paintShape(cr, kLeather, 2);
    Palette::roundedRect(cr, 150, 258, 64, 12, 4);
    Palette::paintShape(cr, kLeather.darker(0.25), 2);
    Palette::roundedRect(cr, 184, 256, 14, 16, 3);
    Palette::paintShape(cr, Palette::kGold, 2);
    Figure::limb(cr, 176, 194 - lift, 184, 174 - lift, 16, Palette::kSkin);
}

void head(cairo_t* cr, const HeroinePose& pose) {
    // The head rises 2 pixels against 3 for the shoulders, so it sinks slightly towards them on a
    // full breath.
    const double lift = pose.breath * 2;
    const double cx = 186;
    const double cy = 140 - lift;
    // Painted before the face and hair cap so that they cover its root.
    ponytail(cr, pose, {cx - 28, cy - 12});
    Figure::blob(cr, cx, cy, 36, 38, Palette::kSkin);
    // Hair cap over the top and back of the head, fringe swept to the front.
    cairo_move_to(cr, cx - 38, cy + 8);
    cairo_curve_to(cr, cx - 44, cy - 40, cx + 10, cy - 58, cx + 34, cy - 20);
    cairo_curve_to(cr, cx + 38, cy - 8, cx + 30, cy - 6, cx + 22, cy - 14);
    cairo_curve_to(cr, cx + 10, cy - 22, cx - 4, cy - 16, cx - 14, cy - 10);
    cairo_curve_to(cr, cx - 18, cy, cx - 22, cy + 14, cx - 38, cy + 8);
    cairo_close_path(cr);
    Palette::paintShape(cr, kHair);
    Figure::blob(cr, cx - 20, cy + 6, 5, 7, Palette::kSkin.darker(0.08));
    // Eye looking ahead (right), brow, cheek and mouth.
    Palette::ellipse(cr, cx + 16, cy + 2, 7.5, 9);
    Palette::setColour(cr, Palette::kWhite);
    cairo_fill_preserve(cr);
    Palette::outline(cr, 1.8);
    // The outline needs the preserved ellipse; clearing it here keeps the eye white out of the
    // pupil's fill.
    cairo_new_path(cr);
    Palette::ellipse(cr, cx + 19, cy + 3, 4.5, 6);
    Palette::setColour(cr, Colour{0.25, 0.4, 0.2});
    cairo_fill(cr);
    Palette::ellipse(cr, cx + 20, cy + 1, 1.6, 1.8);
    Palette::setColour(cr, Palette::kWhite);
    cairo_fill(cr);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx + 8, cy - 11);
    cairo_line_to(cr, cx + 24, cy - 12);
    cairo_move_to(cr, cx + 20, cy + 22);
    cairo_line_to(cr, cx + 28, cy + 20);
    cairo_stroke(cr);
    Palette::ellipse(cr, cx + 6, cy + 14, 6, 3.5);
    Palette::setColour(cr, Colour{0.95, 0.5, 0.5}, 0.5);
    cairo_fill(cr);
}

void arm(cairo_t* cr, Point shoulder, Point elbow, Point hand, const Colour& sleeve) {
    Figure::limb(cr, shoulder.first, shoulder.second, elbow.first, elbow.second, 15, sleeve);
    Figure::limb(cr, elbow.first, elbow.second, hand.first, hand.second, 12, Palette::kSkin);
    Figure::blob(cr, hand.first, hand.second, 8, 8, Palette::kSkin);
}

// The longbow in the bow hand; its limbs bend back as the string is drawn. Returns the tips.
std::pair<Point, Point> bow(cairo_t* cr, Point hand, double tilt, double draw) {
    // Drawing shortens the half height from 112 to 104 and moves the tips from 16 to 32 pixels
    // behind the hand.
    const double reach = 112 - 8 * draw;
    const double back = 16 + 16 * draw;
    cairo_save(cr);
    cairo_translate(cr, hand.first, hand.second);
    cairo_rotate(cr, tilt);
    cairo_move_to(cr, -back, -reach);
    cairo_curve_to(cr, 34, -reach * 0.6, 34, reach * 0.6, -back, reach);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The same path is stroked twice: 13 wide in outline colour, then 7 wide in wood, leaving a 3
    // pixel rim on each side.
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, Palette::kWood.lighter(0.15));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    Palette::roundedRect(cr, 12, -14, 12, 28, 4);
    Palette::paintShape(cr, kLeather.darker(0.2), 2);
    double x0 = -back, y0 = -reach, x1 = -back, y1 = reach;
    // The tips must be converted before the restore drops the shift and tilt. The caller uses them
    // as plain frame coordinates, which holds as long as the canvas has no transform of its own.
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    cairo_restore(cr);
    return {{x0, y0}, {x1, y1}};
}

// A null nock gives a straight string between the tips; otherwise it bends through that point.
void bowString(cairo_t* cr, std::pair<Point, Point> tips, const Point* nock) {
    Palette::setColour(cr, Palette::kWhite);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, tips.first.first, tips.first.second);
    if (nock) {
        cairo_line_to(cr, nock->first, nock->second);
    }
    cairo_line_to(cr, tips.second.first, tips.second.second);
    cairo_stroke(cr);
}

void arrow(cairo_t* cr, Point tail) {
    const double tipX = tail.first + kArrowLength;
    Figure::limb(cr, tail.first, tail.second, tipX - 8, tail.second, 4, Palette::kWood.lighter(0.3));
    Figure::polygon(cr, {{tipX + 10, tail.second}, {tipX - 8, tail.second - 8}, {tipX - 8, tail.second + 8}},
                    Palette::kSteel);
    // Mirrors one vane above and below the shaft.
    for (int side : {-1, 1}) {
        Figure::polygon(cr,
                        {{tail.first + 18, tail.second},
                         {tail.first + 2, tail.second + side * 9.0},
                         {tail.first - 4, tail.second + side * 9.0},
                         {tail.first, tail.second}},
                        kCape);
    }
}

}  // namespace

Canvas MenuHeroine::draw(const HeroinePose& pose) {
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    Figure::shadow(cr, 182, 430, 90, 10);
    cape(cr, pose);
    quiver(cr);
    leg(cr, {172, kHip.second}, {160, 364}, {144, 428});
    leg(cr, {192, kHip.second}, {206, 364}, {214, 428});
    body(cr, pose);
    head(cr, pose);

    const Point bowHand = lerp(kLowHand, kAimHand, pose.bowRaise);
    // The bow leans by 0.35 radians at her side and stands upright once fully raised.
    const double tilt = (1 - pose.bowRaise) * 0.35;
    const Point bowShoulder{198, 204 - pose.breath * 3};
    const Point bowElbow = lerp({214, 252}, {232, 200}, pose.bowRaise);
    const auto tips = bow(cr, bowHand, tilt, pose.draw);
    arm(cr, bowShoulder, bowElbow, bowHand, kTunic);

    // The string hand rests on her hip, moves to the string as the bow comes up, then draws.
    const Point atString{tips.first.first + 2, bowHand.second};
    // Both branches meet at atString when the raise reaches 1 with no draw, so the hand does not
    // jump. Below a full raise, draw has no effect on the hand.
    const Point stringHand =
        pose.bowRaise < 1 ? lerp(kRestHand, atString, pose.bowRaise) : lerp(atString, kCheek, pose.draw);
    // The string follows the hand only with the bow fully up and an arrow nocked or some draw;
    // otherwise the hand may move while the string stays straight.
    const bool onString = pose.bowRaise >= 1 && (pose.nocked || pose.draw > 0);
    bowString(cr, tips, onString ? &stringHand : nullptr);
    if (pose.nocked) {
        arrow(cr, stringHand);
    }
    if (pose.flight >= 0) {
        // Independent of the nocked arrow. The tail starts at x 288 and crosses the 360 pixel edge
        // at flight 0.3.
        arrow(cr, {kAimHand.first + 20 + pose.flight * 240, kAimHand.second});
    }
    const Point stringShoulder{168, 206 - pose.breath * 3};
    const Point stringElbow = pose.bowRaise < 1 ? lerp({150, 248}, {196, 214}, pose.bowRaise)
                                                : lerp({196, 214}, {150, 196}, pose.draw);
    // Painted last so that the hand covers the string and the arrow's tail.
    arm(cr, stringShoulder, stringElbow, stringHand, kTunic.darker(0.1));
    return canvas;
}
