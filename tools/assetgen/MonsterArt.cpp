/*
 * Renders monster animations frame by frame and files them into sprite sheets. write gives the
 * painter a blank canvas, the frame's place in its action and the hit box; MonsterFrame's methods
 * turn that place into motion phases.
 */
#include "MonsterArt.h"

#include "Canvas.h"
#include "SheetBuilder.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

// The last frame stops one step short of a full turn, so a loop does not show the same pose twice.
double MonsterFrame::cycle() const { return 2 * M_PI * index / (count > 0 ? count : 1); }

double MonsterFrame::progress() const { return count > 1 ? double(index) / (count - 1) : 1.0; }

// hitFrame counts from 1. Wind-up rises to 1, the hit is -1, recovery climbs back to 0: with 6
// frames and hitFrame 4 the values are 1/3, 2/3, 1, -1, -0.5, 0.
double MonsterFrame::strike(int hitFrame) const {
    int hit = hitFrame - 1;
    if (index < hit) {
        return hit > 0 ? double(index + 1) / hit : 1.0;
    }
    if (index == hit) {
        return -1;
    }
    int after = count - 1 - hit;
    return after > 0 ? -1.0 + double(index - hit) / after : 0.0;
}

MonsterArt::MonsterArt(int width, int height, double insetLeft, double insetRight, double insetTop,
                       double insetBottom)
    : width(width), height(height), hit{insetLeft, insetTop, width - insetRight, height - insetBottom} {}

void MonsterArt::write(AssetOutput& out, const std::vector<MonsterSeries>& series, const Painter& painter) const {
    std::map<std::string, std::unique_ptr<SheetBuilder>> sheets;
    for (const MonsterSeries& s : series) {
        int total = 0;
        for (const MonsterSeries::Part& part : s.parts) {
            total += part.count;
        }
        // Runs on across parts, so an action split over two sheets keeps one numbering and one
        // motion.
        int index = 0;
        for (const MonsterSeries::Part& part : s.parts) {
            // Parts naming the same sheet share one builder, even across series; the first part's
            // dir is used.
            std::unique_ptr<SheetBuilder>& sheet = sheets[part.sheet];
            if (!sheet) {
                sheet = std::make_unique<SheetBuilder>(out, part.dir, part.sheet);
            }
            for (int i = 0; i < part.count; ++i, ++index) {
                Canvas canvas(width, height);
                painter(canvas.cr(), MonsterFrame{s.action, index, total}, hit);
                char name[64];
                std::snprintf(name, sizeof name, "%s%02d.png", s.prefix.c_str(), index + 1);
                sheet->add(name, std::move(canvas));
            }
        }
    }
}
