/*
 * Gathers frames in memory, then packs, draws and writes them in one go. add() sends a frame to
 * the review output and stores it. finish() runs pack() to fix positions and size, copies the
 * frames onto one canvas, writes the image and plist, and finally registers the frames. The
 * destructor calls finish() too, so the AssetOutput must outlive the builder, and frames must be
 * added before finish().
 */
#include "output/SheetBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "output/AssetOutput.h"
#include "output/ImageEncoder.h"

SheetBuilder::SheetBuilder(AssetOutput& out, std::string dir, std::string name, std::string group)
    : output(out), folder(std::move(dir)), sheetName(std::move(name)), reviewGroup(std::move(group)) {
    if (reviewGroup.empty()) {
        // Uses the member, because dir has already been moved from.
        reviewGroup = AssetOutput::defaultGroup(folder);
    }
}

SheetBuilder::~SheetBuilder() {
    finish();
}

void SheetBuilder::add(const std::string& frameName, Canvas frame) {
    // The review call comes first, as the next line moves the frame away.
    output.review(reviewGroup, frameName, frame);
    frames.push_back(Placed{frameName, std::move(frame)});
}

std::pair<int, int> SheetBuilder::pack() {
    // Shelf packing: tallest frames first (ties by name), rows filled left to right.
    std::vector<size_t> order(frames.size());
    // Sorts indices rather than the frames, which keeps the order in which they were added.
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (frames[a].image.height() != frames[b].image.height()) {
            return frames[a].image.height() > frames[b].image.height();
        }
        return frames[a].name < frames[b].name;
    });
    double area = 0;
    int widest = 1;
    for (const Placed& f : frames) {
        area += double(f.image.width() + kPadding) * (f.image.height() + kPadding);
        widest = std::max(widest, f.image.width() + kPadding);
    }
    // Aims for a roughly square sheet with a tenth to spare. Four 100x100 frames give an area of 4
    // * 102 * 102 = 41616, root 204, so width 225: two frames fit per row and the result is
    // 202x202.
    int width = std::min(kMaxWidth, std::max(widest, int(std::ceil(std::sqrt(area) * 1.1))));
    int x = 0;
    int y = 0;
    int shelf = 0;
    int usedWidth = 1;
    for (size_t i : order) {
        Placed& f = frames[i];
        // The x > 0 test keeps a frame wider than the limit on its current empty row.
        if (x > 0 && x + f.image.width() > width) {
            x = 0;
            y += shelf + kPadding;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.image.width() + kPadding;
        shelf = std::max(shelf, f.image.height());
        usedWidth = std::max(usedWidth, f.x + f.image.width());
    }
    // The floor of 1 in both directions gives a sheet without frames a 1x1 canvas.
    return {usedWidth, std::max(1, y + shelf)};
}

// Reads the x and y that pack() assigned, so it must run after it. A 100x100 frame at x 102, y 0
// is written as {{102,0},{100,100}}.
std::string SheetBuilder::plistText(int width, int height) const {
    auto pair = [](int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; };
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    std::vector<const Placed*> byName;
    for (const Placed& f : frames) {
        byName.push_back(&f);
    }
    std::sort(byName.begin(), byName.end(),
              [](const Placed* a, const Placed* b) { return a->name < b->name; });
    for (const Placed* f : byName) {
        int w = f->image.width();
        int h = f->image.height();
        text += "<key>" + f->name +
                "</key>\n<dict>\n"
                "<key>frame</key><string>{" +
                pair(f->x, f->y) + "," + pair(w, h) +
                "}</string>\n"
                "<key>offset</key><string>{0,0}</string>\n"
                "<key>rotated</key><false/>\n"
                "<key>sourceSize</key><string>" +
                pair(w, h) + "</string>\n</dict>\n";
    }
    text +=
        "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
        "<key>textureFileName</key><string>" +
        sheetName +
        ".png</string>\n"
        "<key>size</key><string>" +
        pair(width, height) + "</string>\n</dict>\n</dict>\n</plist>\n";
    return text;
}

void SheetBuilder::finish() {
    if (finished) {
        return;
    }
    // Set before the work starts, so a failure part way does not make the destructor try again.
    finished = true;
    auto [width, height] = pack();
    // kMaxWidth bounds the height as well; pack() itself limits only the row width.
    if (width > kMaxWidth || height > kMaxWidth) {
        output.fail("sheet " + sheetName + " is " + std::to_string(width) + "x" + std::to_string(height) +
                    ", larger than " + std::to_string(kMaxWidth));
    }
    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    // SOURCE copies pixels with their alpha instead of blending them, and the rectangle confines
    // the copy to the frame's own area.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const Placed& f : frames) {
        cairo_set_source_surface(cr, f.image.surface(), f.x, f.y);
        cairo_rectangle(cr, f.x, f.y, f.image.width(), f.image.height());
        cairo_fill(cr);
    }
    std::string plist = sheetName + ".plist";
    std::string image = sheetName + ".png";
    output.writeFile(folder, image, ImageEncoder::encodePng(sheet));
    output.writeFile(folder, plist, plistText(width, height));
    for (const Placed& f : frames) {
        output.addFrame(f.name, plist, image);
    }
}
