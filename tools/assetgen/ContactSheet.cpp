/*
 * Collects named images by group and renders each group to a labelled PNG grid. add takes over the
 * image, and write asks layout for one sheet per group, encodes it and saves it. The groups sit in
 * a std::map, so files are written in order of group name.
 */
#include "ContactSheet.h"

#include "ImageEncoder.h"
#include "ShippedFonts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kColumns = 8;
constexpr int kLabelHeight = 18;
constexpr int kGap = 8;
constexpr int kChecker = 8;

void paintChecker(cairo_t* cr, int x, int y, int w, int h) {
    cairo_save(cr);
    // Squares are painted whole, so the clip trims those overhanging an image whose side is no
    // multiple of kChecker; the restore lifts it again.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int cy = 0; cy < h; cy += kChecker) {
        for (int cx = 0; cx < w; cx += kChecker) {
            bool dark = ((cx + cy) / kChecker) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.55 : 0.7, dark ? 0.55 : 0.7, dark ? 0.58 : 0.73);
            cairo_rectangle(cr, x + cx, y + cy, kChecker, kChecker);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

void ContactSheet::add(const std::string& group, const std::string& name, Canvas image) {
    groups[group].push_back(Entry{name, std::move(image)});
}

Canvas ContactSheet::layout(const std::vector<Entry>& entries) const {
    int cellW = 1;
    int cellH = 1;
    for (const Entry& e : entries) {
        cellW = std::max(cellW, e.image.width());
        cellH = std::max(cellH, e.image.height());
    }
    // Keeps a minimum width for the label under narrow images.
    cellW = std::max(cellW, 120);
    int columns = std::min<int>(kColumns, int(entries.size()));
    // Rounds up: 9 entries give (9 + 7) / 8 = 2 rows.
    int rows = int((entries.size() + kColumns - 1) / kColumns);
    Canvas sheet(columns * (cellW + kGap) + kGap, rows * (cellH + kLabelHeight + kGap) + kGap);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
    cairo_paint(cr);
    for (size_t i = 0; i < entries.size(); ++i) {
        int x = kGap + int(i % kColumns) * (cellW + kGap);
        int y = kGap + int(i / kColumns) * (cellH + kLabelHeight + kGap);
        const Canvas& image = entries[i].image;
        paintChecker(cr, x, y, image.width(), image.height());
        cairo_set_source_surface(cr, image.surface(), x, y);
        cairo_paint(cr);
        PangoLayout* label = ShippedFonts::createLayout(cr, entries[i].name, 11, false);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Placed below the tallest image of the sheet, so the labels of a row line up.
        cairo_move_to(cr, x, y + cellH + 2);
        pango_cairo_show_layout(cr, label);
        g_object_unref(label);
    }
    return sheet;
}

bool ContactSheet::write(const std::string& dir) const {
    std::error_code error;
    // The error is not checked here: without the folder the files below fail to open, which clears
    // ok.
    std::filesystem::create_directories(dir, error);
    bool ok = true;
    for (const auto& [group, entries] : groups) {
        std::string fileName = group;
        // A slash in the group name would otherwise point into a subfolder.
        std::replace(fileName.begin(), fileName.end(), '/', '_');
        std::ofstream file(std::filesystem::path(dir) / (fileName + ".png"), std::ios::binary | std::ios::trunc);
        std::string bytes = ImageEncoder::encodePng(layout(entries));
        file.write(bytes.data(), std::streamsize(bytes.size()));
        // One failure makes the result false, but the remaining groups are still written.
        ok = ok && bool(file);
    }
    return ok;
}
