/*
 * Turns the rows of a campaign into four PNG charts. drawAll reduces the rows to series of (stage,
 * value) points, and plot paints one chart per call on a cairo surface of its own. Frame does the
 * conversion from data to pixels that bars, lines, ticks and map borders share. The four charts
 * get the same stage range, so a stage sits at the same x in each.
 */
#include "CampaignPlots.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr int WIDTH = 1200;  // pixels
constexpr int HEIGHT = 480;
constexpr double LEFT = 80;  // plot margins, pixels
constexpr double RIGHT = 30;
constexpr double TOP = 50;
constexpr double BOTTOM = 60;
constexpr int STAGES_PER_MAP = 80;
constexpr int BOSS_EVERY = 10;

// One data set of a chart, drawn as bars or as a line with dots. The colour parts run from 0 to 1,
// as cairo takes them. The name is not owned, so it must outlive the series; drawAll passes
// literals.
struct Series {
    std::vector<std::pair<double, double>> points;  // (stage, value)
    double r, g, b;
    bool bars;
    const char* name;
};

// Maps data to pixels inside the margins. With stages 1 to 80 the x range is 0.5 to 80.5 over 1090
// pixels, so stage 1 lands at about 86.8. py subtracts from the bottom edge because cairo's y
// grows downwards. Both ranges must be wider than zero, since they are divisors.
struct Frame {
    double x0, x1, y0, y1;  // data range
    double px(double x) const { return LEFT + (x - x0) / (x1 - x0) * (WIDTH - LEFT - RIGHT); }
    double py(double y) const { return HEIGHT - BOTTOM - (y - y0) / (y1 - y0) * (HEIGHT - TOP - BOTTOM); }
};

void text(cairo_t* cr, double x, double y, const std::string& s, double size = 13) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

bool plot(const std::string& file, const std::string& title, const std::string& yLabel,
          const std::vector<Series>& series, int firstStage, int lastStage) {
    // Starting from 1 and 0 keeps zero inside the range, where the bars begin, and keeps the range
    // from collapsing when the values are all zero or there are none.
    double yMax = 1;
    double yMin = 0;
    for (const Series& s : series) {
        for (const auto& p : s.points) {
            yMax = std::max(yMax, p.second);
            yMin = std::min(yMin, p.second);
        }
    }
    // Half a stage of room on each side keeps the outer bars inside the plot and gives a single
    // stage a range of 1. Small maxima get whole-number headroom (3 gives 4), larger ones a tenth
    // more (200 gives 220).
    Frame f{firstStage - 0.5, lastStage + 0.5, yMin, yMax <= 10 ? std::ceil(yMax) + 1 : yMax * 1.1};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Map borders and names.
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    for (int map = 0; map < 3; ++map) {
        const int start = map * STAGES_PER_MAP + 1;
        const int end = start + STAGES_PER_MAP - 1;
        if (end < firstStage || start > lastStage) continue;
        // A border is drawn only where a map begins inside the range, halfway between two stages:
        // 80.5 for the second map.
        if (start > firstStage) {
            const double dash[] = {6, 4};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_move_to(cr, f.px(start - 0.5), TOP);
            cairo_line_to(cr, f.px(start - 0.5), HEIGHT - BOTTOM);
            cairo_stroke(cr);
            // The dash pattern stays set in the context, so without this reset the series lines
            // and axes would be dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        // A map that begins left of the range has its label at the plot's edge instead: for stages
        // 100 to 120, "map 2" stands at 99.5.
        text(cr, f.px(std::max(start, firstStage) - 0.5) + 4, TOP + 14, "map " + std::to_string(map + 1), 12);
    }
    // Series.
    const long barSeries =
        std::count_if(series.begin(), series.end(), [](const Series& s) { return s.bars; });
    const double slot = (WIDTH - LEFT - RIGHT) / (lastStage - firstStage + 1.0) * 0.8;  // pixels per stage
    // The bar series share the slot, which is 0.8 of a stage's width: about 3.6 pixels for 240
    // stages. The inner max avoids dividing by zero in a chart with lines only, and the outer one
    // keeps crowded bars visible.
    const double barWidth = std::max(1.0, slot / std::max(1L, barSeries));
    // Counts bar series only, so a line series among them leaves no gap between the bars.
    int barIndex = 0;
    for (const Series& s : series) {
        cairo_set_source_rgb(cr, s.r, s.g, s.b);
        if (s.bars) {
            for (const auto& [x, y] : s.points) {
                // Bars of one stage side by side, centred on its tick.
                double left = f.px(x) - barWidth * barSeries / 2 + barIndex * barWidth;
                // The bar runs from the value to the zero line, which lies above the bottom axis
                // when the chart has negative values.
                cairo_rectangle(cr, left, f.py(y), barWidth, f.py(0) - f.py(y));
            }
            cairo_fill(cr);
            ++barIndex;
        } else {
            cairo_set_line_width(cr, 2);
            bool first = true;
            for (const auto& [x, y] : s.points) {
                if (first)
                    cairo_move_to(cr, f.px(x), f.py(y));
                else
                    cairo_line_to(cr, f.px(x), f.py(y));
                first = false;
            }
            cairo_stroke(cr);
            // The dots also make a series of a single point visible, as its line has no length.
            for (const auto& [x, y] : s.points) {
                cairo_arc(cr, f.px(x), f.py(y), 3, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
    }
    // Axes, ticks, boss marks.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, LEFT, TOP);
    cairo_line_to(cr, LEFT, HEIGHT - BOTTOM);
    cairo_line_to(cr, WIDTH - RIGHT, HEIGHT - BOTTOM);
    cairo_stroke(cr);
    for (int i = 0; i <= 4; ++i) {
        double v = f.y0 + (f.y1 - f.y0) * i / 4;
        char label[32];
        // A narrow range needs the decimal, or neighbouring labels could round to the same number.
        std::snprintf(label, sizeof label, f.y1 - f.y0 < 10 ? "%.1f" : "%.0f", v);
        text(cr, 8, f.py(v) + 4, label, 11);
    }
    // Aims at about twelve labels: 240 stages give a step of 20. Under twelve stages the division
    // yields 0, and the max keeps the loop below moving.
    const int step = std::max(1, (lastStage - firstStage + 1) / 12);
    for (int s = firstStage; s <= lastStage; s += step) {
        text(cr, f.px(s) - 6, HEIGHT - BOTTOM + 16, std::to_string(s), 11);
    }
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    for (int s = firstStage; s <= lastStage; ++s) {
        if (s % BOSS_EVERY == 0) {
            cairo_move_to(cr, f.px(s), HEIGHT - BOTTOM + 20);
            cairo_line_to(cr, f.px(s) - 4, HEIGHT - BOTTOM + 28);
            cairo_line_to(cr, f.px(s) + 4, HEIGHT - BOTTOM + 28);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
    text(cr, WIDTH - RIGHT - 150, HEIGHT - 10, "\xe2\x96\xb2 boss stage", 12);
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, LEFT, 30, title, 17);
    text(cr, LEFT + 8, HEIGHT - 10, "stage   |   y: " + yLabel, 12);
    double legendX = WIDTH - RIGHT - 320;
    for (const Series& s : series) {
        cairo_set_source_rgb(cr, s.r, s.g, s.b);
        cairo_rectangle(cr, legendX, 20, 12, 12);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, legendX + 16, 31, s.name, 12);
        legendX += 150;
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

bool CampaignPlots::drawAll(const std::vector<CampaignRow>& rows, const std::string& folder) {
    // Nothing to draw counts as success, and front() below needs at least one row.
    if (rows.empty()) {
        return true;
    }
    int first = rows.front().stage;
    int last = rows.front().stage;
    std::map<int, CampaignRow> lastTry;  // stage -> its last try
    std::map<int, int> tries;
    for (const CampaignRow& r : rows) {
        first = std::min(first, r.stage);
        last = std::max(last, r.stage);
        // A later row replaces an earlier one of the same stage, so the last try is the last in
        // row order, while tries keeps the highest attempt number.
        lastTry[r.stage] = r;
        tries[r.stage] = std::max(tries[r.stage], r.attempt);
    }
    Series stars{{}, 0.95, 0.7, 0.1, true, "stars (last try)"};
    Series triesSeries{{}, 0.2, 0.35, 0.8, false, "tries"};
    Series wall{{}, 0.2, 0.6, 0.3, true, "wall life left"};
    Series length{{}, 0.5, 0.3, 0.7, true, "battle length, s"};
    Series gold{{}, 0.8, 0.6, 0.0, false, "gold after battle"};
    for (const auto& [stage, r] : lastTry) {
        stars.points.emplace_back(stage, r.stars);
        triesSeries.points.emplace_back(stage, tries[stage]);
        wall.points.emplace_back(stage, r.wallLife);
        length.points.emplace_back(stage, r.seconds);
    }
    for (const CampaignRow& r : rows) {
        // Retries are set a tenth of a stage apart so that each has its own point: the third
        // attempt at stage 12 lies at 12.2. The line joins the points in row order.
        gold.points.emplace_back(r.stage + (r.attempt - 1) * 0.1, r.goldAfter);
    }
    const std::string base = folder + "/";
    bool ok = plot(base + "stars_and_tries.png", "Stars and tries per stage", "stars / tries",
                   {stars, triesSeries}, first, last);
    // plot stands left of && so that it runs even after an earlier chart failed; one bad file does
    // not stop the others.
    ok = plot(base + "wall_life.png", "Wall life left per stage", "wall life", {wall}, first, last) && ok;
    ok = plot(base + "gold_balance.png", "Gold balance over the campaign", "gold", {gold}, first, last) && ok;
    ok = plot(base + "battle_length.png", "Battle length per stage", "game seconds", {length}, first, last) &&
         ok;
    return ok;
}
