// The world map ("imgs_480_800/map"): the big map picture and the level popup's panel (loose
// files), the sheet "mappak" with the back, map-area and close buttons, and the sheet
// "mappak2" with the current-area marker's eight frames, the level tile, its stars and the
// newest-level badge.
//
// The map's three areas sit where the map buttons go: the village at (188, 341), the city at
// (428, 563) and the moon-bay citadel at (795, 368), in pixels from the top left.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "AssetRegistry.h"
#include "draw/Figure.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"
#include "ui/UiIcons.h"
#include "ui/UiPainter.h"

namespace {

constexpr const char* kDir = "imgs_480_800/map";
constexpr int kMapW = 1024;
constexpr int kMapH = 768;
// These centres place both the buildings and the ends of the roads. Moving one carries those
// along, but the control points inside roads are fixed numbers and have to be adjusted separately.
constexpr Figure::Point kVillage{188, 341};
constexpr Figure::Point kCity{428, 563};
constexpr Figure::Point kCitadel{795, 368};
constexpr Colour kLand{0.78, 0.82, 0.55};
constexpr Colour kSea{0.35, 0.6, 0.78};
constexpr Colour kRoof{0.78, 0.3, 0.2};
constexpr int kMarkerFrames = 8;

// x, y is the foot of the trunk. The crown is drawn second so that it covers the trunk's upper
// end.
void tree(cairo_t* cr, double x, double y, double size) {
    Figure::limb(cr, x, y, x, y - size * 0.5, size * 0.18, Palette::kWood);
    Figure::blob(cr, x, y - size * 0.75, size * 0.45, size * 0.5, Palette::kLeaf);
}

// Spreads count trees over a field 160 wide and 80 high around cx, cy, with sizes from 26 to just
// under 40. The lambda holds state by reference, so each call moves the sequence on.
void forest(cairo_t* cr, double cx, double cy, int count, uint32_t seed) {
    uint32_t state = seed;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    };
    for (int i = 0; i < count; ++i) {
        tree(cr, cx + (next() - 0.5) * 160, cy + (next() - 0.5) * 80, 26 + next() * 14);
    }
}

void mountain(cairo_t* cr, double x, double baseY, double w, double h) {
    Figure::polygon(cr, {{x - w / 2, baseY}, {x, baseY - h}, {x + w / 2, baseY}}, Colour{0.55, 0.5, 0.45});
    // At 72 percent of the height the mountain's half-width is 0.28 of w / 2, that is 0.14 of w,
    // so the snow's lower corners lie exactly on the slopes. For w 120 and h 110 they are 16.8
    // pixels from the middle and 79.2 above the base. Change one factor and the other must follow.
    Figure::polygon(cr,
                    {{x - w * 0.14, baseY - h * 0.72},
                     {x, baseY - h},
                     {x + w * 0.14, baseY - h * 0.72},
                     {x, baseY - h * 0.62}},
                    Palette::kWhite);
}

// x, y is the middle of the ground line. At size 40 the walls are 40 by 24 and the roof runs from
// 22 to 44 above the ground, 6 past the walls on each side. Its lower edge overlaps the walls, so
// no gap shows.
void house(cairo_t* cr, double x, double y, double size) {
    cairo_rectangle(cr, x - size / 2, y - size * 0.6, size, size * 0.6);
    Palette::paintShape(cr, Colour{0.95, 0.88, 0.7}, 2.5);
    Figure::polygon(
        cr, {{x - size * 0.65, y - size * 0.55}, {x, y - size * 1.1}, {x + size * 0.65, y - size * 0.55}},
        kRoof);
    Palette::roundedRect(cr, x - size * 0.12, y - size * 0.35, size * 0.24, size * 0.35, 2);
    Palette::paintShape(cr, Palette::kWood.darker(0.2), 1.5);
}

void village(cairo_t* cr) {
    const auto [x, y] = kVillage;
    house(cr, x - 40, y + 10, 40);
    house(cr, x + 30, y + 18, 36);
    house(cr, x, y - 22, 46);
    house(cr, x - 10, y + 42, 30);
}

void city(cairo_t* cr) {
    const auto [x, y] = kCity;
    // The town wall is the stone left visible between two ellipses. The inner one is smaller and 4
    // pixels higher, so the wall is 16 pixels thick at the front but only 8 at the back, as if
    // seen from above.
    Palette::ellipse(cr, x, y + 10, 92, 46);
    Palette::paintShape(cr, Palette::kStone, 3);
    Palette::ellipse(cr, x, y + 6, 74, 34);
    Palette::paintShape(cr, kLand.darker(0.1), 2);
    house(cr, x - 30, y + 20, 34);
    house(cr, x + 28, y + 22, 32);
    house(cr, x, y, 40);
    for (double dx : {-86.0, 86.0}) {
        UiIcons::tower(cr, x + dx, y - 6, 44);
    }
}

void citadel(cairo_t* cr) {
    const auto [x, y] = kCitadel;
    UiPainter::glow(cr, x + 60, y - 120, 60, Colour{1.0, 1.0, 0.85}, 0.7);
    // A crescent moon over the bay.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, x + 60, y - 120, 26, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + 72, y - 128, 22, 0, 2 * M_PI);
    Palette::paintShape(cr, Colour{1.0, 0.95, 0.6}, 2);
    // The fill rule is part of the context's state, and later drawings share this canvas, so it
    // has to go back to the default.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    UiIcons::tower(cr, x - 60, y + 10, 70);
    UiIcons::tower(cr, x + 60, y + 10, 70);
    // The middle tower comes after the side towers so that it stands in front, and its spire is
    // laid over it.
    UiIcons::tower(cr, x, y - 20, 110);
    Figure::polygon(cr, {{x - 36, y - 78}, {x, y - 130}, {x + 36, y - 78}}, Palette::kMagic.darker(0.2));
}

// Three joined curves form the coast from the top edge to the bottom edge; the path then closes
// round the map's right-hand corners.
void sea(cairo_t* cr) {
    cairo_move_to(cr, 900, 0);
    cairo_curve_to(cr, 880, 120, 960, 200, 900, 300);
    cairo_curve_to(cr, 860, 360, 900, 450, 960, 500);
    cairo_curve_to(cr, 1000, 560, 950, 660, 980, kMapH);
    cairo_line_to(cr, kMapW, kMapH);
    cairo_line_to(cr, kMapW, 0);
    cairo_close_path(cr);
    Palette::paintShape(cr, kSea, 3);
    Palette::setColour(cr, Palette::kWhite, 0.6);
    cairo_set_line_width(cr, 2);
    for (double y = 60; y < kMapH; y += 90) {
        cairo_move_to(cr, 975, y);
        cairo_curve_to(cr, 985, y - 6, 995, y + 6, 1005, y);
    }
    cairo_stroke(cr);
}

void river(cairo_t* cr) {
    cairo_move_to(cr, 560, 0);
    cairo_curve_to(cr, 520, 140, 640, 260, 580, 380);
    cairo_curve_to(cr, 540, 460, 620, 520, 640, kMapH);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 22);
    // The same curve is stroked twice, so the path must survive the first pass. Width 22 under
    // width 16 leaves a dark bank of 3 pixels on each side.
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, kSea.lighter(0.15));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
}

void roads(cairo_t* cr) {
    // Round caps add half the line width of 6 to both ends of a dash, so 14 on and 10 off show as
    // marks about 20 long with gaps of 4.
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    Palette::setColour(cr, Colour{0.55, 0.38, 0.2});
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, kVillage.first + 40, kVillage.second + 40);
    cairo_curve_to(cr, 260, 520, 330, 560, kCity.first - 90, kCity.second);
    cairo_move_to(cr, kCity.first + 90, kCity.second - 10);
    cairo_curve_to(cr, 600, 520, 700, 470, kCitadel.first - 40, kCitadel.second + 40);
    cairo_stroke(cr);
    // Dashes also stay set in the context; without this reset, later outlines on the map would be
    // dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void compass(cairo_t* cr, double cx, double cy) {
    Palette::ellipse(cr, cx, cy, 44, 44);
    Palette::paintShape(cr, UiPainter::kParchment, 2.5);
    for (int i = 0; i < 4; ++i) {
        // With y downwards, minus a quarter turn points up, so needle 0, the red one, marks north
        // and the others follow clockwise.
        const double a = i * M_PI / 2 - M_PI / 2;
        Figure::polygon(cr,
                        {{cx + 40 * std::cos(a), cy + 40 * std::sin(a)},
                         {cx + 9 * std::cos(a + M_PI / 2), cy + 9 * std::sin(a + M_PI / 2)},
                         {cx + 9 * std::cos(a - M_PI / 2), cy + 9 * std::sin(a - M_PI / 2)}},
                        i == 0 ? UiPainter::kRibbonRed : UiPainter::kDarkWood);
    }
}

// The order decides what covers what: the roads cross over the river, the settlements hide the
// road ends near them, and the frame comes last to cover whatever reaches the map's edges.
Canvas mapPicture() {
    Canvas canvas(kMapW, kMapH);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, kMapW, kMapH);
    UiPainter::fillVertical(cr, 0, kMapH, kLand.lighter(0.15), kLand.darker(0.1));
    sea(cr);
    river(cr);
    for (int i = 0; i < 5; ++i) {
        // Peaks stand 70 apart but are 120 wide, so neighbours overlap. The remainders vary them:
        // bases alternate between y 200 and 220, and heights run 110, 130, 150, 110, 130.
        mountain(cr, 330 + i * 70, 200 + (i % 2) * 20, 120, 110 + (i % 3) * 20);
    }
    roads(cr);
    forest(cr, 130, 560, 9, 3);
    forest(cr, 330, 300, 7, 5);
    forest(cr, 700, 640, 8, 9);
    forest(cr, 720, 200, 6, 13);
    village(cr);
    city(cr);
    citadel(cr);
    compass(cr, 90, 680);
    UiPainter::woodFrame(cr, 0, 0, kMapW, kMapH, 20, 18);
    return canvas;
}

Canvas popupPanel() {
    Canvas canvas(920, 700);
    cairo_t* cr = canvas.cr();
    // Panel, ribbon and page plate are all centred on x 460, half the canvas width, so a new width
    // means changing all three.
    UiPainter::panel(cr, 0, 24, 920, 676);
    UiPainter::ribbon(cr, 460, 59, 440, 62, UiPainter::kRibbonRed);
    // Plate under the page number.
    Palette::roundedRect(cr, 380, 588, 160, 46, 20);
    Palette::paintShape(cr, UiPainter::kDarkWood, 2.5);
    return canvas;
}

Canvas backButton(bool pressed) {
    Canvas canvas(100, 100);
    UiPainter::roundButton(canvas.cr(), 50, 48, 44, UiPainter::kButtonBlue, pressed);
    // The arrow drops 4 pixels when pressed, to follow the face; closeButton does the same with 3.
    UiIcons::backArrow(canvas.cr(), 52, pressed ? 50 : 46, 56);
    return canvas;
}

Canvas closeButton(bool pressed) {
    Canvas canvas(80, 80);
    UiPainter::roundButton(canvas.cr(), 40, 38, 35, UiPainter::kButtonRed, pressed);
    UiIcons::cross(canvas.cr(), 40, pressed ? 40 : 37, 44);
    return canvas;
}

// The map-area button: a gold and wood ring, open in the middle so the area's picture shows.
Canvas areaButton() {
    Canvas canvas(200, 200);
    cairo_t* cr = canvas.cr();
    UiPainter::glow(cr, 100, 100, 96, Colour{1.0, 0.95, 0.7}, 0.45);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Even-odd filling turns each pair of circles into a band: gold from radius 80 to 96, then a
    // darker groove from 84 to 88 on top. Inside radius 80 there is only the faint glow.
    cairo_arc(cr, 100, 100, 96, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 100, 100, 80, 0, 2 * M_PI);
    Palette::paintShape(cr, Palette::kGold, 3);
    cairo_arc(cr, 100, 100, 88, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 100, 100, 84, 0, 2 * M_PI);
    Palette::setColour(cr, Palette::kGold.darker(0.3));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        Palette::ellipse(cr, 100 + 88 * std::cos(a), 100 + 88 * std::sin(a), 5, 5);
        Palette::paintShape(cr, UiPainter::kRibbonRed, 1.5);
    }
    return canvas;
}

// Frame i of the marker: a gold arrow bouncing down onto the area (the frame's centre) and a
// ring spreading from it.
Canvas marker(int frame) {
    Canvas canvas(120, 160);
    cairo_t* cr = canvas.cr();
    // t runs from 0 to 7/8 and never reaches 1, because the position at 1 would repeat the arrow's
    // pose in frame 0 and make it pause when the frames loop.
    const double t = static_cast<double>(frame) / kMarkerFrames;
    cairo_save(cr);
    cairo_translate(cr, 60, 86);
    cairo_scale(cr, 1, 0.4);
    // The ring is flattened while its path is built, but stroked after the restore, so the line
    // keeps an even width of 5. At frame 4 it is 36 pixels in half-width and 14.4 in half-height.
    cairo_arc(cr, 0, 0, 18 + 36 * t, 0, 2 * M_PI);
    cairo_restore(cr);
    Palette::setColour(cr, Palette::kGold.lighter(0.3));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // One bounce spans the eight frames: the tip is at y 80 in frame 0, about 63 in frame 2 and 56
    // in frame 4, then comes down again. At the highest point the arrow's top is at y 4, still
    // inside the canvas.
    const double lift = 24 * std::abs(std::sin(M_PI * t));
    const double tipY = 80 - lift;
    Figure::polygon(cr,
                    {{60, tipY},
                     {34, tipY - 28},
                     {49, tipY - 28},
                     {49, tipY - 52},
                     {71, tipY - 52},
                     {71, tipY - 28},
                     {86, tipY - 28}},
                    Palette::kGold);
    return canvas;
}

Canvas levelTile() {
    Canvas canvas(190, 220);
    cairo_t* cr = canvas.cr();
    UiPainter::panel(cr, 0, 0, 190, 220);
    // Tray for the stars, 110 pixels from the top.
    Palette::roundedRect(cr, 24, 92, 142, 36, 16);
    Palette::setColour(cr, UiPainter::kDarkWood, 0.35);
    cairo_fill(cr);
    // A faint shield in the lower part.
    cairo_move_to(cr, 70, 142);
    cairo_line_to(cr, 120, 142);
    // The two curves mirror each other about x 95, the tile's middle, and meet in the shield's
    // point.
    cairo_curve_to(cr, 120, 176, 104, 192, 95, 198);
    cairo_curve_to(cr, 86, 192, 70, 176, 70, 142);
    cairo_close_path(cr);
    Palette::setColour(cr, UiPainter::kDarkWood, 0.18);
    cairo_fill(cr);
    return canvas;
}

Canvas mapStar(bool filled) {
    Canvas canvas(40, 40);
    UiPainter::star(canvas.cr(), 20, 21, 18, filled);
    return canvas;
}

Canvas newLevelBadge() {
    Canvas canvas(80, 60);
    cairo_t* cr = canvas.cr();
    Palette::roundedRect(cr, 4, 8, 72, 46, 18);
    Palette::paintShape(cr, UiPainter::kButtonOrange, 2.5);
    // Equal and opposite angles about the plate's centre cross the two swords.
    UiIcons::sword(cr, 40, 31, 50, 0.9);
    UiIcons::sword(cr, 40, 31, 50, -0.9);
    return canvas;
}

// Frames count from 0 but file names from 1, so frame 0 becomes mapation01.png and frame 7
// mapation08.png.
std::string markerName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "mapation%02d.png", frame + 1);
    return name;
}

// Each sheet gets all its pictures before its finish call. Marker frames are added in playing
// order, with name and picture taken from the same index.
void generateWorldMapArt(AssetOutput& out) {
    out.writeImage(kDir, "mapbigbg.jpg", mapPicture());
    out.writeImage(kDir, "mappopbg.png", popupPanel());
    SheetBuilder buttons(out, kDir, "mappak");
    buttons.add("map_backbtn_up.png", backButton(false));
    buttons.add("map_backbtn_down.png", backButton(true));
    buttons.add("mapbtnbg.png", areaButton());
    buttons.add("closebtn_up.png", closeButton(false));
    buttons.add("closebtn_down.png", closeButton(true));
    buttons.finish();
    SheetBuilder tiles(out, kDir, "mappak2");
    for (int frame = 0; frame < kMarkerFrames; ++frame) {
        tiles.add(markerName(frame), marker(frame));
    }
    tiles.add("levelnodebg.png", levelTile());
    tiles.add("mapstar0.png", mapStar(false));
    tiles.add("mapstar1.png", mapStar(true));
    tiles.add("newlevel.png", newLevelBadge());
    tiles.finish();
}

}  // namespace

// generateWorldMapArt has internal linkage, so other source files cannot call it by name; this
// line is its only use.
ASSETGEN_MODULE(generateWorldMapArt);
