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
constexpr double LEFT = 80;  // plot margins, pixels
constexpr double RIGHT = 30;
constexpr double TOP = 50;
constexpr double BOTTOM = 60;
constexpr double LEGEND_GAP = 18;  // pixels between legend entries

struct Series {
    enum class Style { BARS, LINE, DOTS };
    std::vector<std::pair<double, double>> points;  // (stage, value)
    double r, g, b;
    Style style;
    const char* name;
    bool bars() const { return style == Style::BARS; }
};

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
    double yMax = 1;
    double yMin = 0;
    for (const Series& s : series) {
        for (const auto& p : s.points) {
            yMax = std::max(yMax, p.second);
            yMin = std::min(yMin, p.second);
        }
    }
    Frame f{firstStage - 0.5, lastStage + 0.5, yMin, yMax <= 10 ? std::ceil(yMax) + 1 : yMax * 1.1};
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
        cairo_set_source_rgb(cr, s.r, s.g, s.b);
        if (s.bars()) {
            for (const auto& [x, y] : s.points) {
                // Bars of one stage side by side, centred on its tick.
                double left = f.px(x) - barWidth * barSeries / 2 + barIndex * barWidth;
                cairo_rectangle(cr, left, f.py(y), barWidth, f.py(0) - f.py(y));
            }
            cairo_fill(cr);
            ++barIndex;
        } else {
            cairo_set_line_width(cr, s.style == Series::Style::LINE ? 2 : 0);
            bool first = true;
            for (const auto& [x, y] : s.points) {
                if (first)
                    cairo_move_to(cr, f.px(x), f.py(y));
                else
                    cairo_line_to(cr, f.px(x), f.py(y));
                first = false;
            }
            if (s.style == Series::Style::LINE) {
                cairo_stroke(cr);
            } else {
                cairo_new_path(cr);
            }
            for (const auto& [x, y] : s.points) {
                cairo_new_sub_path(cr);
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
        std::snprintf(label, sizeof label, f.y1 - f.y0 < 10 ? "%.1f" : "%.0f", v);
        text(cr, 8, f.py(v) + 4, label, 11);
        // A faint line across at each labelled value, so a bar's height can be read off.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
        cairo_move_to(cr, LEFT, f.py(v));
        cairo_line_to(cr, WIDTH - RIGHT, f.py(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
    }
    const int step = std::max(1, (lastStage - firstStage + 1) / 12);
    for (int s = firstStage; s <= lastStage; s += step) {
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

}  // namespace

bool CampaignPlots::drawAll(const std::vector<CampaignRow>& rows, const std::string& folder) {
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
    Series stars{{}, 0.95, 0.7, 0.1, Style::BARS, "stars (last try)"};
    Series triesSeries{{}, 0.2, 0.35, 0.8, Style::LINE, "tries"};
    Series replaySeries{{}, 0.85, 0.1, 0.1, Style::DOTS, "replays of a won stage for gold"};
    Series wall{{}, 0.2, 0.6, 0.3, Style::BARS, "wall life left (last try)"};
    Series length{{}, 0.5, 0.3, 0.7, Style::BARS, "battle length, s (last try)"};
    Series gold{{}, 0.8, 0.6, 0.0, Style::LINE, "gold after a battle"};
    Series replayGold{{}, 0.85, 0.1, 0.1, Style::DOTS, "after a replay (at the stage it helps)"};
    for (const auto& [stage, r] : lastTry) {
        stars.points.emplace_back(stage, r.stars);
        triesSeries.points.emplace_back(stage, tries[stage]);
        if (replays[stage] > 0) {
            replaySeries.points.emplace_back(stage, replays[stage]);
        }
        wall.points.emplace_back(stage, r.wallLife);
        length.points.emplace_back(stage, r.seconds);
    }
    // Gold in the order of the battles; the battles of one stage (its tries and the replays played
    // while it was lost, which are drawn at the stage they earn gold for) share its slot evenly.
    std::vector<std::pair<int, const CampaignRow*>> battles;  // (the stage it belongs to, the battle)
    for (size_t i = 0; i < rows.size(); ++i) {
        size_t owner = i;
        while (owner < rows.size() && rows[owner].replay) {
            ++owner;
        }
        battles.emplace_back(owner < rows.size() ? rows[owner].stage : rows[i].stage, &rows[i]);
    }
    for (size_t i = 0; i < battles.size();) {
        size_t end = i;
        while (end < battles.size() && battles[end].first == battles[i].first) {
            ++end;
        }
        for (size_t k = i; k < end; ++k) {
            const double x = battles[i].first - 0.4 + 0.8 * (k - i + 0.5) / static_cast<double>(end - i);
            gold.points.emplace_back(x, battles[k].second->goldAfter);
            if (battles[k].second->replay) {
                replayGold.points.emplace_back(x, battles[k].second->goldAfter);
            }
        }
        i = end;
    }
    const std::string base = folder + "/";
    bool ok = plot(base + "stars_and_tries.png", "Stars and tries per stage", "stars / tries / replays",
                   {stars, triesSeries, replaySeries}, first, last);
    ok = plot(base + "wall_life.png", "Wall life left per stage", "wall life", {wall}, first, last) && ok;
    ok = plot(base + "gold_balance.png", "Gold balance over the campaign", "gold", {gold, replayGold}, first,
              last) &&
         ok;
    ok = plot(base + "battle_length.png", "Battle length per stage", "game seconds", {length}, first, last) &&
         ok;
    return ok;
}
