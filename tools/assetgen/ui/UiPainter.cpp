/*
 * Paints the shared building blocks of the menus and the HUD: fitted text, frames, panels,
 * ribbons, buttons, glows and stars. Larger pieces are layered from smaller ones: a panel is
 * parchment under a wooden frame, a text button a button body with a label on top. Apart from
 * fillVertical, which fills the path it is given, the methods expect no leftover path, as their
 * own fills and strokes could pick it up. The frames leave the fill rule at winding. Gradients are
 * destroyed right after use because the context holds its own reference.
 */
#include "ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "fonts/ShippedFonts.h"

namespace {

constexpr Colour kStud = Palette::kGold;
constexpr double kStudRadiusFraction = 0.32;  // of the frame thickness

void studAt(cairo_t* cr, double cx, double cy, double radius) {
    Palette::ellipse(cr, cx, cy, radius, radius);
    Palette::paintShape(cr, kStud, 1.5);
    Palette::ellipse(cr, cx - radius * 0.3, cy - radius * 0.3, radius * 0.35, radius * 0.3);
    Palette::setColour(cr, Palette::kWhite, 0.7);
    cairo_fill(cr);
}

// The ring between the outer rounded box and the same box shrunk by thickness.
void ringPath(cairo_t* cr, double x, double y, double w, double h, double radius, double thickness) {
    // Under the even-odd rule the area inside both boxes counts as outside, so filling or clipping
    // this path touches only the ring. The rule stays set for the calling frame, which needs it
    // for both steps and resets it afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Palette::roundedRect(cr, x, y, w, h, radius);
    Palette::roundedRect(cr, x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness,
                         std::max(2.0, radius - thickness));
}

}  // namespace

void UiPainter::textPath(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                         double maxWidth, bool bold) {
    PangoLayout* layout = ShippedFonts::createLayout(cr, text, size, bold);
    PangoRectangle logical;
    // The logical box is centred rather than the ink, so labels in the same font line up whatever
    // letters they hold.
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // Text is shrunk to fit but never enlarged: 180 wide into 135 gives 0.75. A maxWidth of 0 or
    // less means no limit.
    const double scale = maxWidth > 0 && logical.width > maxWidth ? maxWidth / logical.width : 1.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, -logical.width / 2.0 - logical.x, -logical.height / 2.0 - logical.y);
    pango_cairo_layout_path(cr, layout);
    // Cairo does not save the path with the other state, so it survives the restore at its scaled
    // size, and a later stroke uses an unscaled line width.
    cairo_restore(cr);
    g_object_unref(layout);
}

void UiPainter::text(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                     const Colour& fill, const Colour& outline, double outlineWidth, double maxWidth,
                     bool bold) {
    // The outline sticks out on both sides, so it is taken off the limit: 140 with an outline of 3
    // leaves 134. The floor of 1 matters because 0 would switch the limit off.
    textPath(cr, text, cx, cy, size, maxWidth > 0 ? std::max(1.0, maxWidth - 2 * outlineWidth) : 0, bold);
    if (outlineWidth > 0) {
        Palette::setColour(cr, outline);
        // The stroke is centred on the letter's edge and the fill then covers its inner half, so
        // twice the width leaves outlineWidth visible outside.
        cairo_set_line_width(cr, 2 * outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    Palette::setColour(cr, fill);
    cairo_fill(cr);
}

void UiPainter::parchment(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_save(cr);
    Palette::roundedRect(cr, x, y, w, h, radius);
    cairo_clip_preserve(cr);
    fillVertical(cr, y, h, kParchment.lighter(0.25), kParchment.darker(0.05));
    cairo_new_path(cr);
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    // Half the diagonal, so the brown edge reaches full strength at the corners. On a 380 x 128
    // plate that is 200 pixels and the shading starts 90 from the centre, so the middles of the
    // long sides, 64 away, stay clear.
    const double reach = std::hypot(w, h) / 2;
    cairo_pattern_t* edge = cairo_pattern_create_radial(cx, cy, reach * 0.45, cx, cy, reach);
    cairo_pattern_add_color_stop_rgba(edge, 0, 0.55, 0.36, 0.15, 0.0);
    cairo_pattern_add_color_stop_rgba(edge, 1, 0.55, 0.36, 0.15, 0.45);
    cairo_set_source(cr, edge);
    cairo_paint(cr);
    cairo_pattern_destroy(edge);
    cairo_restore(cr);
    // The border is drawn after the restore because the clip would cut off the outer half of its
    // line.
    Palette::roundedRect(cr, x, y, w, h, radius);
    Palette::outline(cr, 1.5);
    cairo_new_path(cr);
}

void UiPainter::woodFrame(cairo_t* cr, double x, double y, double w, double h, double radius,
                          double thickness) {
    cairo_save(cr);
    ringPath(cr, x, y, w, h, radius, thickness);
    Palette::shadeFill(cr, Palette::kWood, x, y, w, h);
    // The clip needs the ring path to be still in place after shadeFill; it keeps the grain lines
    // inside the wood.
    cairo_clip(cr);
    // Grain: thin darker lines running round the ring.
    Palette::setColour(cr, kDarkWood, 0.5);
    cairo_set_line_width(cr, 1.2);
    for (double inset : {thickness * 0.3, thickness * 0.62}) {
        Palette::roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset,
                             std::max(2.0, radius - inset));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Palette::roundedRect(cr, x, y, w, h, radius);
    Palette::outline(cr);
    cairo_new_path(cr);
    Palette::roundedRect(cr, x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness,
                         std::max(2.0, radius - thickness));
    Palette::outline(cr, 2.0);
    cairo_new_path(cr);
    // The studs sit in the middle of the frame's width at the corners. A 22 pixel frame gets a
    // radius of 7.04; thin frames stop at 2.5.
    const double stud = std::max(2.5, thickness * kStudRadiusFraction);
    const double in = thickness / 2;
    studAt(cr, x + in, y + in, stud);
    studAt(cr, x + w - in, y + in, stud);
    studAt(cr, x + in, y + h - in, stud);
    studAt(cr, x + w - in, y + h - in, stud);
}

void UiPainter::stoneFrame(cairo_t* cr, double x, double y, double w, double h, double radius,
                           double thickness) {
    cairo_save(cr);
    ringPath(cr, x, y, w, h, radius, thickness);
    Palette::shadeFill(cr, Palette::kStone, x, y, w, h);
    cairo_clip(cr);
    Palette::setColour(cr, Palette::kStone.darker(0.45), 0.8);
    cairo_set_line_width(cr, 1.5);
    // Bottom and right joints are shifted by half a block against those opposite. At thickness 14
    // the top joints start 30.8 from the left and the bottom ones 15.4. Thickness has to be above
    // 0, or the loops below never advance.
    const double block = thickness * 2.2;
    for (double bx = x + block; bx < x + w; bx += block) {
        cairo_move_to(cr, bx, y);
        cairo_line_to(cr, bx, y + thickness);
        cairo_move_to(cr, bx - block / 2, y + h - thickness);
        cairo_line_to(cr, bx - block / 2, y + h);
    }
    for (double by = y + block; by < y + h; by += block) {
        cairo_move_to(cr, x, by);
        cairo_line_to(cr, x + thickness, by);
        cairo_move_to(cr, x + w - thickness, by - block / 2);
        cairo_line_to(cr, x + w, by - block / 2);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Palette::roundedRect(cr, x, y, w, h, radius);
    Palette::outline(cr);
    cairo_new_path(cr);
    Palette::roundedRect(cr, x + thickness, y + thickness, w - 2 * thickness, h - 2 * thickness,
                         std::max(2.0, radius - thickness));
    Palette::outline(cr, 2.0);
    cairo_new_path(cr);
}

void UiPainter::panel(cairo_t* cr, double x, double y, double w, double h) {
    // Six percent of the shorter side, held between 8 and 22: a 600 x 420 panel works out at 25.2
    // and gets 22.
    const double frame = std::clamp(std::min(w, h) * 0.06, 8.0, 22.0);
    const double radius = frame * 1.4;
    // The parchment's edge lies hidden under the wood: with a frame of 22 it is inset by 13.2
    // pixels, while the wood's inner edge is at 23.5.
    parchment(cr, x + frame * 0.6, y + frame * 0.6, w - frame * 1.2, h - frame * 1.2, radius * 0.6);
    woodFrame(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius, frame);
}

void UiPainter::ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Colour& colour) {
    // The tails come on top of w: a 300 x 54 ribbon spans 375.6 pixels. They also hang a quarter
    // of h below the band, so the caller has to leave that room.
    const double tail = h * 0.7;
    const double x0 = cx - w / 2;
    const double x1 = cx + w / 2;
    const double top = cy - h / 2;
    const double bottom = cy + h / 2;
    // Tails behind the band, dropped a little and notched.
    for (int side : {-1, 1}) {
        const double edge = side < 0 ? x0 : x1;
        const double outer = edge + side * tail;
        cairo_move_to(cr, edge, top + h * 0.25);
        cairo_line_to(cr, outer, top + h * 0.25);
        cairo_line_to(cr, outer - side * tail * 0.35, cy + h * 0.25);
        cairo_line_to(cr, outer, bottom + h * 0.25);
        cairo_line_to(cr, edge, bottom + h * 0.25);
        cairo_close_path(cr);
        Palette::paintShape(cr, colour.darker(0.3), 2.0);
    }
    cairo_move_to(cr, x0, top);
    // Top and bottom edges bow upwards by the same amount, so the band keeps its height. The rise
    // is 0.09 of h, three quarters of the control points' offset.
    cairo_curve_to(cr, cx - w / 4, top - h * 0.12, cx + w / 4, top - h * 0.12, x1, top);
    cairo_line_to(cr, x1, bottom);
    cairo_curve_to(cr, cx + w / 4, bottom - h * 0.12, cx - w / 4, bottom - h * 0.12, x0, bottom);
    cairo_close_path(cr);
    Palette::paintShape(cr, colour, 2.5);
}

void UiPainter::buttonBody(cairo_t* cr, double x, double y, double w, double h, const Colour& colour,
                           bool pressed) {
    // Only one of lip and drop is above zero. At height 66 the raised face ends 5.28 above the
    // bottom edge; pressed, it starts 3.3 lower and reaches that edge, covering the lip.
    const double lip = pressed ? 0.0 : std::max(3.0, h * 0.08);
    const double drop = pressed ? std::max(2.0, h * 0.05) : 0.0;
    const double radius = std::min(h * 0.32, 18.0);
    const Colour face = pressed ? colour.darker(0.18) : colour;
    // The darker lip under the face makes the button stand up; pressed, it sinks onto it.
    Palette::roundedRect(cr, x, y + drop + lip, w, h - drop - lip, radius);
    Palette::setColour(cr, colour.darker(0.45));
    cairo_fill_preserve(cr);
    Palette::outline(cr, 2.5);
    cairo_new_path(cr);
    Palette::roundedRect(cr, x, y + drop, w, h - drop - lip, radius);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y + drop, 0, y + h - lip);
    const Colour top = face.lighter(0.3);
    const Colour bottom = face.darker(0.15);
    cairo_pattern_add_color_stop_rgb(shade, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.5, face.r, face.g, face.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    Palette::outline(cr, 2.5);
    cairo_new_path(cr);
    // Gloss on the upper half.
    const double inset = std::max(4.0, radius * 0.4);
    Palette::roundedRect(cr, x + inset, y + drop + 3, w - 2 * inset, (h - drop - lip) * 0.38, radius * 0.6);
    Palette::setColour(cr, Palette::kWhite, 0.28);
    cairo_fill(cr);
}

Canvas UiPainter::textButton(int width, int height, const std::string& label, const Colour& colour,
                             bool pressed) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    const double margin = 3.0;
    buttonBody(cr, margin, margin, width - 2 * margin, height - 2 * margin, colour, pressed);
    // These repeat buttonBody's sums for the same inner height so that the label stays centred on
    // the face; change both together. At height 72 the label is centred at 33.36, or 37.65 when
    // pressed.
    const double lip = pressed ? 0.0 : std::max(3.0, (height - 2 * margin) * 0.08);
    const double drop = pressed ? std::max(2.0, (height - 2 * margin) * 0.05) : 0.0;
    const double centreY = margin + drop + (height - 2 * margin - drop - lip) / 2;
    text(cr, label, width / 2.0, centreY, height * 0.42, Palette::kWhite, Palette::kOutline, 2.5,
         width - 24.0);
    return canvas;
}

void UiPainter::roundButton(cairo_t* cr, double cx, double cy, double r, const Colour& colour, bool pressed) {
    const double drop = pressed ? r * 0.05 : 0.0;
    const double lip = pressed ? 0.0 : r * 0.08;
    // The base keeps its lowest point at cy + r while the face is smaller by lip, so a dark rim
    // shows below it. Pressed, the face moves down and reaches 1.8 pixels past cy + r at radius
    // 36.
    Palette::ellipse(cr, cx, cy + lip, r, r - lip);
    Palette::setColour(cr, colour.darker(0.45));
    cairo_fill_preserve(cr);
    Palette::outline(cr, 2.5);
    cairo_new_path(cr);
    const Colour face = pressed ? colour.darker(0.18) : colour;
    Palette::ellipse(cr, cx, cy + drop, r - lip, r - lip);
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    const Colour light = face.lighter(0.35);
    const Colour dark = face.darker(0.25);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.6, face.r, face.g, face.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    Palette::outline(cr, 2.5);
    cairo_new_path(cr);
    Palette::ellipse(cr, cx, cy + drop - r * 0.45, r * 0.6, r * 0.3);
    Palette::setColour(cr, Palette::kWhite, 0.25);
    cairo_fill(cr);
}

void UiPainter::glow(cairo_t* cr, double cx, double cy, double radius, const Colour& colour, double alpha) {
    cairo_pattern_t* light = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(light, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(light, 0.5, colour.r, colour.g, colour.b, alpha * 0.45);
    // Fading to nothing at the radius where the circle ends leaves no visible edge.
    cairo_pattern_add_color_stop_rgba(light, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, light);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
}

void UiPainter::star(cairo_t* cr, double cx, double cy, double radius, bool filled) {
    for (int i = 0; i < 10; ++i) {
        // The points lie 36 degrees apart, starting at the top; even ones are tips and odd ones
        // the notches between them.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const double px = cx + r * std::cos(angle);
        const double py = cy + r * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
    if (filled) {
        Palette::paintShape(cr, Palette::kGold, 3.0);
        Palette::ellipse(cr, cx - radius * 0.2, cy - radius * 0.25, radius * 0.18, radius * 0.12);
        Palette::setColour(cr, Palette::kWhite, 0.8);
        cairo_fill(cr);
    } else {
        Palette::paintShape(cr, Colour{0.3, 0.25, 0.22}, 3.0);
    }
}

void UiPainter::groove(cairo_t* cr, double x, double y, double w, double h) {
    Palette::roundedRect(cr, x, y, w, h, h / 2);
    fillVertical(cr, y, h, Colour{0.08, 0.06, 0.05}, Colour{0.25, 0.2, 0.17});
    // fillVertical used up the path, so the outline needs it again. The radius of h / 2 rounds the
    // ends fully.
    Palette::roundedRect(cr, x, y, w, h, h / 2);
    Palette::outline(cr, 2.0);
    cairo_new_path(cr);
}

void UiPainter::fillVertical(cairo_t* cr, double y, double h, const Colour& top, const Colour& bottom) {
    // The caller sets the path first, and the fill consumes it. Where the path reaches beyond y or
    // y + h, the end colours simply continue.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}
