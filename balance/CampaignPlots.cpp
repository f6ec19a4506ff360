#include "CampaignPlots.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "data/StageRules.h"
#include "vh/platform/FileUtils.h"

namespace {

// cairo's PNG writer hands its bytes here, piece by piece.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

constexpr int WIDTH = 1200;  // pixels
constexpr int HEIGHT = 480;
constexpr double LEFT = 80;   // plot margins, pixels
constexpr double RIGHT = 60;  // room for the labels of a right-hand axis
constexpr double TOP = 50;
constexpr double BOTTOM = 60;
constexpr double LEGEND_GAP = 18;  // pixels between legend entries

constexpr int TICKS_WANTED = 5;  // about this many labelled values up an axis
constexpr int STAGE_TICKS_WANTED = 12;
constexpr int MAX_STARS = 3;
constexpr double FULL_WALL = 100;  // a new wall's life

struct Series {
    enum class Style { BARS, LINE, DOTS };
    std::vector<std::pair<double, double>> points;  // (stage, value)
    double r, g, b;
    Style style;
    const char* name;
    bool starsAxis = false;  // drawn against the right-hand axis of stars 0..3
    bool bars() const { return style == Style::BARS; }
};

// A round step between labelled values: 1, 2 or 5 times a power of ten, the smallest that covers
// `range` in at most `wanted` steps.
double roundStep(double range, int wanted) {
    const double raw = std::max(range, 1e-9) / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10 * power;
}

struct Axis {
    double low, high, step;  // from low to high in round steps; low and high are multiples of step
    static Axis around(double low, double high, int wanted) {
        const double step = roundStep(high - low, wanted);
        return {std::floor(low / step) * step,
                std::max(std::ceil(high / step), std::floor(low / step) + 1) * step, step};
    }
};

struct Frame {
    double x0, x1;  // stages
    Axis y;
    double px(double x) const { return LEFT + (x - x0) / (x1 - x0) * (WIDTH - LEFT - RIGHT); }
    double py(double v) const {
        return HEIGHT - BOTTOM - (v - y.low) / (y.high - y.low) * (HEIGHT - TOP - BOTTOM);
    }
};

// A tick value, a multiple of `step`, with no more decimals than the step has.
std::string tickLabel(double value, double step) {
    char label[32];
    std::snprintf(label, sizeof label, step >= 1 ? "%.0f" : step >= 0.1 ? "%.1f" : "%.2f", value);
    return label;
}

void text(cairo_t* cr, double x, double y, const std::string& s, double size = 13) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

// The left-hand axis over the values of the series drawn against it, from 0 (or below, for negative
// values) to at least `atLeast`.
Axis leftAxis(const std::vector<Series>& series, double atLeast) {
    double high = atLeast;
    double low = 0;
    for (const Series& s : series) {
        for (const auto& p : s.points) {
            if (!s.starsAxis) {
                high = std::max(high, p.second);
                low = std::min(low, p.second);
            }
        }
    }
    return Axis::around(low, high, TICKS_WANTED);
}

void drawValueTicks(cairo_t* cr, const Frame& f, double labelX, bool gridLines) {
    for (double v = f.y.low; v <= f.y.high + f.y.step / 2; v += f.y.step) {
        text(cr, labelX, f.py(v) + 4, tickLabel(v, f.y.step), 11);
        if (gridLines) {
            // A faint line across at each labelled value, so a bar's height can be read off.
            cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
            cairo_move_to(cr, LEFT, f.py(v));
            cairo_line_to(cr, WIDTH - RIGHT, f.py(v));
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
        }
    }
}

// `atLeast`: the left axis reaches at least this value (100 for the wall's life, so a whole wall is
// the top of the plot).
bool plot(const std::string& file, const std::string& title, const std::string& yLabel,
          const std::vector<Series>& series, int firstStage, int lastStage, double atLeast = 1) {
    const Frame f{firstStage - 0.5, lastStage + 0.5, leftAxis(series, atLeast)};
    const Frame stars{f.x0, f.x1, Axis{0, MAX_STARS, 1}};
    const bool starsAxis =
        std::any_of(series.begin(), series.end(), [](const Series& s) { return s.starsAxis; });
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Map borders and names.
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    for (int map = 0; map < StageRules::MAP_COUNT; ++map) {
        const int start = StageRules::firstStageOfMap(map);
        const int end = start + StageRules::STAGES_PER_MAP - 1;
        if (end < firstStage || start > lastStage) continue;
        if (start > firstStage) {
            const double dash[] = {6, 4};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_move_to(cr, f.px(start - 0.5), TOP);
            cairo_line_to(cr, f.px(start - 0.5), HEIGHT - BOTTOM);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        text(cr, f.px(std::max(start, firstStage) - 0.5) + 4, TOP + 14, "map " + std::to_string(map + 1), 12);
    }
    // Series.
    const long barSeries =
        std::count_if(series.begin(), series.end(), [](const Series& s) { return s.bars(); });
    const double slot = (WIDTH - LEFT - RIGHT) / (lastStage - firstStage + 1.0) * 0.8;  // pixels per stage
    const double barWidth = std::max(1.0, slot / std::max(1L, barSeries));
    int barIndex = 0;
    for (const Series& s : series) {
        const Frame& own = s.starsAxis ? stars : f;
        cairo_set_source_rgb(cr, s.r, s.g, s.b);
        if (s.bars()) {
            for (const auto& [x, y] : s.points) {
                // Bars of one stage side by side, centred on its tick.
                double left = own.px(x) - barWidth * barSeries / 2 + barIndex * barWidth;
                cairo_rectangle(cr, left, own.py(y), barWidth, own.py(0) - own.py(y));
            }
            cairo_fill(cr);
            ++barIndex;
        } else {
            cairo_set_line_width(cr, s.style == Series::Style::LINE ? 2 : 0);
            bool first = true;
            for (const auto& [x, y] : s.points) {
                if (first)
                    cairo_move_to(cr, own.px(x), own.py(y));
                else
                    cairo_line_to(cr, own.px(x), own.py(y));
                first = false;
            }
            if (s.style == Series::Style::LINE) {
                cairo_stroke(cr);
            } else {
                cairo_new_path(cr);
            }
            for (const auto& [x, y] : s.points) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, own.px(x), own.py(y), 3, 0, 2 * M_PI);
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
    drawValueTicks(cr, f, 8, true);
    if (starsAxis) {
        cairo_move_to(cr, WIDTH - RIGHT, TOP);
        cairo_line_to(cr, WIDTH - RIGHT, HEIGHT - BOTTOM);
        cairo_stroke(cr);
        drawValueTicks(cr, stars, WIDTH - RIGHT + 8, false);
        text(cr, WIDTH - RIGHT + 8, TOP - 6, "stars", 11);
    }
    // Stage ticks at round stage numbers.
    const int step = std::max(1, static_cast<int>(roundStep(lastStage - firstStage + 1, STAGE_TICKS_WANTED)));
    for (int s = (firstStage + step - 1) / step * step; s <= lastStage; s += step) {
        text(cr, f.px(s) - 6, HEIGHT - BOTTOM + 16, std::to_string(s), 11);
    }
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    for (int s = firstStage; s <= lastStage; ++s) {
        if (StageRules::isBossStage(s)) {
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
    // The legend, right-aligned on the title's line: a swatch and the name of each series.
    cairo_set_font_size(cr, 12);
    double legendWidth = 0;
    for (const Series& s : series) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, s.name, &extents);
        legendWidth += 16 + extents.x_advance + LEGEND_GAP;
    }
    double legendX = WIDTH - RIGHT - legendWidth;
    for (const Series& s : series) {
        cairo_set_source_rgb(cr, s.r, s.g, s.b);
        cairo_rectangle(cr, legendX, 20, 12, 12);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, legendX + 16, 31, s.name, 12);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, s.name, &extents);
        legendX += 16 + extents.x_advance + LEGEND_GAP;
    }
    cairo_destroy(cr);
    // Encoded in memory first, so the file is replaced whole: a kill while writing leaves no half picture.
    std::string png;
    bool ok = cairo_surface_write_to_png_stream(surface, appendToString, &png) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok && vh::FileUtils::replaceFile(png, file) == 0;
}

// The gold plot, from the CSV's gold_earned and gold_spent columns: per stage the gold its battles
// earned and the gold spent in the hub before them (a replay's counted at the stage it was played for);
// in a campaign, whose battles share one save, also the balance since the first battle, battle by
// battle, with the replays marked. A sweep's stages each start from their own save, so no line joins them.
std::vector<Series> goldSeries(const std::vector<CampaignRow>& rows, bool oneSave) {
    using Style = Series::Style;
    Series earned{{}, 0.8, 0.6, 0.0, Style::BARS, "earned"};
    Series spent{{}, 0.55, 0.55, 0.6, Style::BARS, "spent in the hub"};
    Series balance{{}, 0.1, 0.3, 0.7, Style::LINE, "balance since the first battle"};
    Series replayBalance{{}, 0.85, 0.1, 0.1, Style::DOTS, "after a replay"};
    // (the stage a battle belongs to, the battle): a replay belongs to the stage after it.
    std::vector<std::pair<int, const CampaignRow*>> battles;
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t owner = i;
        while (owner < rows.size() && rows[owner].replay) {
            ++owner;
        }
        battles.emplace_back(owner < rows.size() ? rows[owner].stage : rows[i].stage, &rows[i]);
    }
    long total = 0;
    for (size_t i = 0; i < battles.size();) {
        size_t end = i;
        long stageEarned = 0;
        long stageSpent = 0;
        while (end < battles.size() && battles[end].first == battles[i].first) {
            ++end;
        }
        // The battles of one stage share its slot evenly, in the order they were played.
        for (size_t k = i; k < end; ++k) {
            const CampaignRow& r = *battles[k].second;
            stageEarned += r.goldEarned;
            stageSpent += r.goldSpent;
            total += r.goldEarned - r.goldSpent;
            const double x = battles[i].first - 0.4 + 0.8 * (k - i + 0.5) / static_cast<double>(end - i);
            balance.points.emplace_back(x, static_cast<double>(total));
            if (r.replay) {
                replayBalance.points.emplace_back(x, static_cast<double>(total));
            }
        }
        earned.points.emplace_back(battles[i].first, static_cast<double>(stageEarned));
        spent.points.emplace_back(battles[i].first, static_cast<double>(stageSpent));
        i = end;
    }
    if (!oneSave) {
        return {earned, spent};
    }
    return {earned, spent, balance, replayBalance};
}

}  // namespace

bool CampaignPlots::drawAll(const std::vector<CampaignRow>& rows, const std::string& folder, bool oneSave) {
    if (rows.empty()) {
        return true;
    }
    int first = rows.front().stage;
    int last = rows.front().stage;
    std::map<int, CampaignRow> lastTry;  // stage -> its last try on the way through the campaign
    std::map<int, int> tries;
    std::map<int, int> replays;  // stage -> replays of earlier stages played while it was lost
    int pendingReplays = 0;
    for (const CampaignRow& r : rows) {
        first = std::min(first, r.stage);
        last = std::max(last, r.stage);
        if (r.replay) {
            ++pendingReplays;
            continue;
        }
        lastTry[r.stage] = r;
        tries[r.stage] = std::max(tries[r.stage], r.attempt);
        replays[r.stage] += pendingReplays;
        pendingReplays = 0;
    }
    using Style = Series::Style;
    Series stars{{}, 0.95, 0.7, 0.1, Style::BARS, "stars (last try, right axis)", true};
    Series triesSeries{{}, 0.2, 0.35, 0.8, Style::LINE, "tries"};
    Series replaySeries{{}, 0.85, 0.1, 0.1, Style::DOTS, "replays of a won stage for gold"};
    Series wall{{}, 0.2, 0.6, 0.3, Style::BARS, "wall life left (last try)"};
    Series length{{}, 0.5, 0.3, 0.7, Style::BARS, "battle length, s (last try)"};
    for (const auto& [stage, r] : lastTry) {
        stars.points.emplace_back(stage, r.stars);
        triesSeries.points.emplace_back(stage, tries[stage]);
        if (replays[stage] > 0) {
            replaySeries.points.emplace_back(stage, replays[stage]);
        }
        wall.points.emplace_back(stage, r.wallLife);
        length.points.emplace_back(stage, r.seconds);
    }
    const std::string base = folder + "/";
    bool ok = plot(base + "stars_and_tries.png", "Stars and tries per stage",
                   "tries / replays (stars: right)", {stars, triesSeries, replaySeries}, first, last);
    ok = plot(base + "wall_life.png", "Wall life left per stage", "wall life (a whole wall: 100)", {wall},
              first, last, FULL_WALL) &&
         ok;
    ok = plot(base + "gold_balance.png", oneSave ? "Gold balance over the campaign" : "Gold per stage",
              "gold", goldSeries(rows, oneSave), first, last) &&
         ok;
    ok = plot(base + "battle_length.png", "Battle length per stage", "game seconds", {length}, first, last) &&
         ok;
    return ok;
}
