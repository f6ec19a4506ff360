#include "monsters/MonsterArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "draw/Canvas.h"
#include "output/SheetBuilder.h"

namespace {

// Alpha (0..255) from which a pixel counts as part of a falling figure; fainter edges of
// shadows and dust may be cut by the frame.
constexpr int kSolidAlpha = 48;

}  // namespace

MonsterArt::MonsterArt(int width, int height, double insetLeft, double insetRight, double insetTop,
                       double insetBottom)
    : width(width), height(height), hit{insetLeft, insetTop, width - insetRight, height - insetBottom} {}

void MonsterArt::write(AssetOutput& out, const std::vector<MonsterSeries>& series,
                       const Painter& painter) const {
    std::map<std::string, std::unique_ptr<SheetBuilder>> sheets;
    for (const MonsterSeries& s : series) {
        int total = 0;
        for (const MonsterSeries::Part& part : s.parts) {
            total += part.count;
        }
        int index = 0;
        for (const MonsterSeries::Part& part : s.parts) {
            std::unique_ptr<SheetBuilder>& sheet = sheets[part.sheet];
            if (!sheet) {
                sheet = std::make_unique<SheetBuilder>(out, part.dir, part.sheet);
            }
            for (int i = 0; i < part.count; ++i, ++index) {
                Canvas canvas(width, height);
                MonsterFrame frame{s.action, index, total};
                if (frame.action == MonsterAction::Death) {
                    fitInside(canvas.cr(), painter, frame);
                }
                painter(canvas.cr(), frame, hit);
                char name[64];
                std::snprintf(name, sizeof name, "%s%02d.png", s.prefix.c_str(), index + 1);
                sheet->add(name, std::move(canvas));
            }
        }
    }
}

void MonsterArt::fitInside(cairo_t* cr, const Painter& painter, const MonsterFrame& f) const {
    // Draw once on a canvas with room all round to see where the figure really goes.
    int pad = std::max(width, height);
    Canvas scratch(width + 2 * pad, height + 2 * pad);
    cairo_translate(scratch.cr(), pad, pad);
    painter(scratch.cr(), f, hit);
    Canvas::Box drawn = scratch.opaqueBox(kSolidAlpha);
    if (drawn.width == 0) {
        return;
    }
    double left = drawn.x - pad;
    double top = drawn.y - pad;
    double right = left + drawn.width;
    double bottom = top + drawn.height;
    double scale = std::min({1.0, width / (right - left), height / (bottom - top)});
    // Scale about the middle of the figure's base, then shift the least that brings it inside.
    double baseX = (left + right) / 2;
    double scaledLeft = baseX - (baseX - left) * scale;
    double scaledRight = baseX + (right - baseX) * scale;
    double scaledTop = bottom - (bottom - top) * scale;
    double dx = scaledLeft < 0 ? -scaledLeft : std::min(0.0, width - scaledRight);
    double dy = bottom > height ? height - bottom : std::max(0.0, -scaledTop);
    cairo_translate(cr, baseX + dx, bottom + dy);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -baseX, -bottom);
}
