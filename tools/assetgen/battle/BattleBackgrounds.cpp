// The three battlefields (meadow, autumn desert, moonlit castle) and, for each, the defended
// wall with its two damage overlays. The wall image sits at the left edge, centred vertically;
// its battlement face is at about x = 110, where monsters stop and missiles land.

#include <cmath>
#include <string>

#include "AssetRegistry.h"
#include "draw/ArtRandom.h"
#include "draw/Canvas.h"
#include "draw/Figure.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"

namespace {

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
// Wider than the masonry, whose merlons end at x = 134, to leave room for the cast shadow.
constexpr int kWallW = 180;
constexpr double kHorizon = 190;  // pixels from the top where the field begins
const std::string kBgDir = "imgs_480_800/game/bg";

// The look of one battlefield. The painters take their shades from these colours, so the wall and
// its rubble match through the same stone.
struct Area {
    Colour skyTop;
    Colour skyBottom;
    Colour hills;
    Colour fieldNear;
    Colour fieldFar;
    Colour detail;
    Colour stone;
    // Base for several separate generators: the background uses it as is, the wall adds 7, and the
    // damage overlays use seed * 31 + level (342 and 343 for seed 11). Changing the draws of one
    // image therefore leaves the others alone.
    uint32_t seed;
};

// The position matters: drawBackground picks the scenery by index (0 meadow, 1 desert, 2 castle),
// and the same index goes into the file names.
constexpr Area kAreas[3] = {
    {{0.45, 0.7, 0.95},
     {0.78, 0.9, 0.98},
     {0.35, 0.6, 0.35},
     {0.36, 0.62, 0.26},
     {0.5, 0.74, 0.34},
     {0.24, 0.48, 0.18},
     {0.7, 0.68, 0.62},
     11},
    {{0.95, 0.6, 0.3},
     {0.99, 0.85, 0.55},
     {0.78, 0.5, 0.28},
     {0.86, 0.68, 0.4},
     {0.93, 0.8, 0.52},
     {0.7, 0.45, 0.22},
     {0.78, 0.64, 0.48},
     22},
    {{0.05, 0.07, 0.2},
     {0.2, 0.24, 0.42},
     {0.12, 0.14, 0.26},
     {0.22, 0.28, 0.36},
     {0.3, 0.36, 0.46},
     {0.15, 0.19, 0.26},
     {0.46, 0.48, 0.56},
     33},
};

// Fills the full screen width between y0 and y1. The context holds its own reference to the
// pattern after cairo_set_source, so the local one can be dropped at the end.
void verticalGradient(cairo_t* cr, double y0, double y1, const Colour& top, const Colour& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, y0, kScreenW, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Two ridges, the back one first: lighter, taller and based at y = 196, then the front one at 192.
// Both close 10 pixels below their base, at 206 and 202, where the field, painted later from 198,
// covers their lower edge.
void hills(cairo_t* cr, const Area& area, ArtRandom& rng) {
    for (int layer = 0; layer < 2; ++layer) {
        Colour c = layer == 0 ? area.hills.lighter(0.2) : area.hills;
        double base = kHorizon + 6 - layer * 4;
        cairo_move_to(cr, 0, base);
        // Each step adds one 64 pixel hump. The last one starts at the right border and ends
        // beyond it, so the ridge fills the whole width.
        for (int x = 0; x <= kScreenW; x += 64) {
            double h = rng.range(20, 60) * (layer == 0 ? 1.3 : 0.8);
            cairo_curve_to(cr, x + 16, base - h, x + 48, base - h, x + 64, base - rng.range(0, 10));
        }
        cairo_line_to(cr, kScreenW, base + 10);
        cairo_line_to(cr, 0, base + 10);
        cairo_close_path(cr);
        Palette::paintShape(cr, c, 1.5);
    }
}

// Needs the field already painted: the trunks end between y = 180 and 210, across the horizon, and
// the grass lies wholly on the field.
void meadowDetails(cairo_t* cr, const Area& area, ArtRandom& rng) {
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(120, 1000);
        double y = kHorizon - rng.range(10, 40);
        Figure::limb(cr, x, y, x, y + 30, 8, Palette::kWood);
        Figure::blob(cr, x, y - 10, 26, 22, area.hills.darker(0.1));
    }
    for (int i = 0; i < 260; ++i) {
        double x = rng.range(0, kScreenW);
        double y = rng.range(kHorizon + 10, kScreenH);
        // Perspective scale: about 0.51 at the top of the grass (y = 200) and 1.25 at the bottom
        // edge, applied to blade size, line width and flowers.
        double s = 0.5 + (y - kHorizon) / kScreenH;
        Palette::setColour(cr, area.detail, 0.8);
        cairo_set_line_width(cr, 2 * s);
        // Three blades fan out from one root, to the left, straight up and to the right, and are
        // stroked together.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + k * 5 * s, y - 9 * s);
        }
        cairo_stroke(cr);
        // Every ninth tuft gets a flower. Multiples of 9 alternate between even and odd, so the
        // two petal colours take turns: tuft 0 yellow, tuft 9 pink.
        if (i % 9 == 0) {
            Colour petal = i % 2 == 0 ? Colour{1, 0.95, 0.4} : Colour{1, 0.6, 0.75};
            Figure::blob(cr, x + 6, y - 4, 3 * s, 3 * s, petal);
        }
    }
}

void desertDetails(cairo_t* cr, const Area& area, ArtRandom& rng) {
    Figure::blob(cr, 820, 70, 44, 44, Colour{1, 0.93, 0.6});
    for (int i = 0; i < 6; ++i) {
        double x = rng.range(150, 1000);
        double y = rng.range(kHorizon + 30, kScreenH - 30);
        double h = rng.range(30, 60);
        // A cactus: the trunk rises h from y, and the arm leaves it at half height, bends at 0.7 h
        // and ends at 0.95 h. For h = 40 that is 20, 28 and 38 pixels up, just below the top.
        Figure::limb(cr, x, y, x, y - h, 12, Colour{0.35, 0.55, 0.3});
        Figure::limb(cr, x, y - h * 0.5, x + 16, y - h * 0.7, 8, Colour{0.35, 0.55, 0.3});
        Figure::limb(cr, x + 16, y - h * 0.7, x + 16, y - h * 0.95, 8, Colour{0.35, 0.55, 0.3});
    }
    for (int i = 0; i < 140; ++i) {
        double x = rng.range(0, kScreenW);
        double y = rng.range(kHorizon + 10, kScreenH);
        Palette::setColour(cr, area.detail, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 10, y - 4, x + 20, y - 4, x + 30, y);
        cairo_stroke(cr);
        if (i % 7 == 0) {
            Figure::blob(cr, x, y, rng.range(4, 9), rng.range(3, 6), area.stone);
        }
    }
}

void castleDetails(cairo_t* cr, const Area& area, ArtRandom& rng) {
    for (int i = 0; i < 80; ++i) {
        Palette::setColour(cr, Palette::kWhite, rng.range(0.3, 0.9));
        cairo_arc(cr, rng.range(0, kScreenW), rng.range(0, kHorizon - 60), rng.range(0.8, 2), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    Figure::blob(cr, 860, 60, 36, 36, Colour{0.96, 0.95, 0.85});
    // A sky-coloured disc, shifted right and up, covers most of the moon and leaves a crescent.
    Figure::blob(cr, 874, 52, 30, 30, area.skyTop.mix(area.skyBottom, 0.2));
    // Castle silhouette on the horizon: towers with battlements and lit windows.
    Colour castle = area.hills.darker(0.3);
    double base = kHorizon + 2;
    for (int t = 0; t < 5; ++t) {
        double x = 360 + t * 90;
        // Tall and short towers alternate. Each is 60 wide on a 90 pitch, leaving gaps of 30.
        double h = t % 2 == 0 ? 120 : 80;
        Figure::polygon(cr, {{x, base}, {x, base - h}, {x + 60, base - h}, {x + 60, base}}, castle);
        // Three merlons, 14 wide and 22 apart, span 58 of the tower's 60 pixels.
        for (int m = 0; m < 3; ++m) {
            Figure::polygon(cr,
                            {{x + m * 22, base - h},
                             {x + m * 22, base - h - 12},
                             {x + m * 22 + 14, base - h - 12},
                             {x + m * 22 + 14, base - h}},
                            castle);
        }
        Figure::blob(cr, x + 30, base - h * 0.6, 5, 8, Colour{1, 0.85, 0.4});
    }
    for (int i = 0; i < 220; ++i) {
        double x = rng.range(0, kScreenW);
        double y = rng.range(kHorizon + 10, kScreenH);
        Palette::setColour(cr, area.detail, 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_rectangle(cr, x, y, rng.range(14, 30), rng.range(8, 14));
        cairo_stroke(cr);
    }
}

Canvas drawBackground(int index) {
    const Area& area = kAreas[index];
    // One generator serves the hills and the details drawn with it, so an extra draw early on
    // shifts everything placed after it.
    ArtRandom rng(area.seed);
    Canvas canvas(kScreenW, kScreenH);
    cairo_t* cr = canvas.cr();
    // Reaches y = 200 while the field starts at 198; the overlap leaves no unpainted strip between
    // them.
    verticalGradient(cr, 0, kHorizon + 10, area.skyTop, area.skyBottom);
    if (index == 2) {
        castleDetails(cr, area, rng);
    }
    hills(cr, area, rng);
    verticalGradient(cr, kHorizon + 8, kScreenH, area.fieldFar, area.fieldNear);
    if (index == 0) {
        meadowDetails(cr, area, rng);
    } else if (index == 1) {
        desertDetails(cr, area, rng);
    } else {
        // The field has covered the paving of the first pass, so the details are drawn again on
        // top. This pass has its own seed and also repaints the sky objects and puts the castle in
        // front of the hills.
        ArtRandom ground(area.seed + 1);
        castleDetails(cr, area, ground);
    }
    return canvas;
}

// The wall: a vertical rampart seen from above at the left edge, battlements on its right face.
Canvas drawWall(const Area& area) {
    Canvas canvas(kWallW, kScreenH);
    cairo_t* cr = canvas.cr();
    ArtRandom rng(area.seed + 7);
    Colour stone = area.stone;
    cairo_rectangle(cr, 0, 0, 96, kScreenH);
    Palette::shadeFill(cr, stone.darker(0.15), 0, 0, 96, kScreenH);
    // Starts an empty path, so the rampart rectangle cannot be painted again with the first
    // flagstone.
    cairo_new_path(cr);
    // Walkway flagstones.
    for (int y = 0; y < kScreenH; y += 34) {
        // Odd rows start at -20, half the 40 pixel pitch, so the joints are staggered like
        // brickwork.
        for (int x = (y / 34) % 2 * -20; x < 96; x += 40) {
            Palette::roundedRect(cr, x + 2, y + 2, 36, 30, 5);
            Palette::paintShape(cr, stone.mix(Palette::kStone, rng.range(0, 0.5)), 1.5);
        }
    }
    // Parapet and merlons on the field side.
    cairo_rectangle(cr, 96, 0, 16, kScreenH);
    Palette::paintShape(cr, stone.darker(0.05));
    // Merlons 40 high every 64 pixels leave gaps of 24; they reach 22 pixels beyond the parapet's
    // edge at x = 112.
    for (int y = 8; y < kScreenH; y += 64) {
        Palette::roundedRect(cr, 104, y, 30, 40, 4);
        Palette::paintShape(cr, stone.lighter(0.1));
    }
    // Shadow the wall casts onto the field.
    cairo_pattern_t* shade = cairo_pattern_create_linear(112, 0, kWallW, 0);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, 112, 0, kWallW - 112, kScreenH);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    return canvas;
}

// Draws a random walk of five equal steps, so length is measured along the crack: 60 gives five
// strokes of 12. It sets out roughly left or right, and each step may turn by up to 0.7 radians.
void crack(cairo_t* cr, ArtRandom& rng, double x, double y, double length, double width) {
    cairo_move_to(cr, x, y);
    double a = rng.range(-0.6, 0.6) + (rng.unit() < 0.5 ? 0 : M_PI);
    for (int i = 0; i < 5; ++i) {
        a += rng.range(-0.7, 0.7);
        x += std::cos(a) * length / 5;
        y += std::sin(a) * length / 5;
        cairo_line_to(cr, x, y);
    }
    Palette::setColour(cr, Palette::kOutline, 0.85);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Damage overlays: transparent except cracks (level 1) or breaches and rubble (level 2).
Canvas drawDamage(const Area& area, int level) {
    Canvas canvas(kWallW, kScreenH);
    cairo_t* cr = canvas.cr();
    ArtRandom rng(area.seed * 31 + level);
    int cracks = level == 1 ? 14 : 10;
    for (int i = 0; i < cracks; ++i) {
        crack(cr, rng, rng.range(20, 125), rng.range(20, kScreenH - 20), rng.range(40, 90),
              level == 1 ? 2.5 : 3.5);
    }
    if (level == 2) {
        for (int i = 0; i < 6; ++i) {
            double x = rng.range(60, 120);
            // One breach per 120 pixel band. With at most 20 of jitter, centres stay at least 80
            // apart, more than the 60 pixel height of a breach, so the holes never overlap.
            double y = 60 + i * 120 + rng.range(-20, 20);
            Figure::polygon(
                cr, {{x - 20, y - 24}, {x + 18, y - 30}, {x + 26, y + 8}, {x + 4, y + 30}, {x - 24, y + 12}},
                Palette::kOutline.lighter(0.15));
            // Rubble lies 30 to 60 pixels to the right of the breach, on the field side.
            for (int r = 0; r < 5; ++r) {
                Figure::blob(cr, x + 30 + rng.range(0, 30), y + rng.range(-30, 30), rng.range(5, 11),
                             rng.range(4, 8), area.stone.darker(rng.range(0, 0.3)));
            }
        }
    }
    return canvas;
}

// Backgrounds go out as single JPEGs, while the wall pictures need transparency and share one PNG
// sheet. The suffix is one above the damage level: break1 is the intact wall, break2 and break3
// are the overlays for levels 1 and 2.
void generateBattleBackgrounds(AssetOutput& out) {
    SheetBuilder walls(out, kBgDir, "bgbreak");
    for (int i = 0; i < 3; ++i) {
        std::string stem = "maingamebg" + std::to_string(i);
        out.writeImage(kBgDir, stem + ".jpg", drawBackground(i));
        walls.add(stem + "break1.png", drawWall(kAreas[i]));
        walls.add(stem + "break2.png", drawDamage(kAreas[i], 1));
        walls.add(stem + "break3.png", drawDamage(kAreas[i], 2));
    }
    // Comes after the loop because the sheet takes all nine wall pictures.
    walls.finish();
}

}  // namespace

// The module may run beside others on another thread, so the code above keeps its changing state
// in locals and shares only constants.
ASSETGEN_MODULE(generateBattleBackgrounds);
