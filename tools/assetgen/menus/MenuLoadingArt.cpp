// The loading screens ("imgs_480_800/Loading"): the start-up splash logo, the progress bar's
// groove and fill (loose files) and the sheet "loadingpk" with the nine frames of the little
// archer who runs while the battle loads (80 ms a frame, looping).

#include <cmath>
#include <string>

#include "AssetRegistry.h"
#include "draw/Figure.h"
#include "output/AssetOutput.h"
#include "output/SheetBuilder.h"
#include "ui/UiIcons.h"
#include "ui/UiPainter.h"

namespace {

constexpr const char* kDir = "imgs_480_800/Loading";
constexpr int kRunnerFrames = 9;
constexpr Colour kTunic{0.2, 0.55, 0.3};
constexpr Colour kHair{0.55, 0.3, 0.12};
constexpr Colour kBoots{0.35, 0.22, 0.12};

Canvas splashLogo() {
    Canvas canvas(400, 200);
    cairo_t* cr = canvas.cr();
    // Emblem: a shield-shaped tower with a bow across it.
    UiPainter::glow(cr, 200, 70, 90, Palette::kGold, 0.5);
    UiIcons::tower(cr, 200, 66, 96);
    UiIcons::bow(cr, 200, 66, 100);
    UiPainter::text(cr, "Volleyhold", 200, 160, 50, Palette::kGold, Palette::kOutline, 4, 380);
    return canvas;
}

Canvas progressGroove() {
    Canvas canvas(600, 40);
    cairo_t* cr = canvas.cr();
    Palette::roundedRect(cr, 1.5, 1.5, 597, 37, 18);
    Palette::paintShape(cr, Palette::kWood, 2.5);
    UiPainter::groove(cr, 7, 7, 586, 26);
    return canvas;
}

Canvas progressFill() {
    Canvas canvas(590, 30);
    cairo_t* cr = canvas.cr();
    Palette::roundedRect(cr, 4, 4, 582, 22, 11);
    UiPainter::fillVertical(cr, 4, 22, Colour{1.0, 0.92, 0.45}, Colour{0.92, 0.55, 0.1});
    Palette::roundedRect(cr, 10, 7, 570, 6, 3);
    Palette::setColour(cr, Palette::kWhite, 0.45);
    cairo_fill(cr);
    return canvas;
}

// Frame f of the run cycle: legs and arms swing opposite, the body bobs twice a cycle.
Canvas runner(int frame) {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    const double phase = 2 * M_PI * frame / kRunnerFrames;
    const double swing = std::sin(phase);
    const double bob = -3 * std::abs(std::cos(phase));
    const double hipX = 62;
    const double hipY = 84 + bob;
    Figure::shadow(cr, 64, 118, 30, 6);
    // Far leg and arm first, then the body, then the near ones.
    const double stride = 16;
    auto leg = [&](double s, const Colour& colour) {
        const double kneeX = hipX + s * stride * 0.8;
        const double kneeY = hipY + 15 - std::max(0.0, s) * 4;
        const double footX = hipX + s * stride * 1.3 - (s < 0 ? 4 : 0);
        const double footY = std::min(116.0, hipY + 30 - std::max(0.0, -s) * 8);
        Figure::limb(cr, hipX, hipY, kneeX, kneeY, 9, colour);
        Figure::limb(cr, kneeX, kneeY, footX, footY, 8, kBoots);
    };
    auto arm = [&](double s, const Colour& colour) {
        const double shoulderX = hipX + 4;
        const double shoulderY = hipY - 26;
        Figure::limb(cr, shoulderX, shoulderY, shoulderX + s * 14, shoulderY + 16, 7, colour);
    };
    leg(-swing, kTunic.darker(0.3));
    arm(swing, Palette::kSkin.darker(0.15));
    // Quiver on the back.
    Figure::polygon(
        cr, {{hipX - 18, hipY - 36}, {hipX - 8, hipY - 40}, {hipX - 2, hipY - 12}, {hipX - 12, hipY - 8}},
        Palette::kWood);
    Figure::limb(cr, hipX - 14, hipY - 40, hipX - 20, hipY - 50, 3, Palette::kWhite);
    Figure::blob(cr, hipX + 2, hipY - 14, 15, 20, kTunic, 0.15);
    leg(swing, kTunic.darker(0.1));
    Figure::blob(cr, hipX + 8, hipY - 46, 15, 15, Palette::kSkin);
    // Hair with a ponytail flying behind.
    Figure::blob(cr, hipX + 4, hipY - 55, 15, 9, kHair, -0.2);
    Figure::blob(cr, hipX - 12, hipY - 48 + swing * 2, 10, 5, kHair, 0.4 + swing * 0.2);
    Palette::ellipse(cr, hipX + 15, hipY - 46, 2.2, 3);
    Palette::setColour(cr, Palette::kOutline);
    cairo_fill(cr);
    arm(-swing, Palette::kSkin);
    // A short bow in the near hand.
    const double handX = hipX + 4 - swing * 14;
    const double handY = hipY - 10;
    cairo_new_path(cr);
    cairo_arc(cr, handX - 10, handY, 16, -1.1, 1.1);
    Palette::setColour(cr, Palette::kOutline);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    Palette::setColour(cr, Palette::kWood.lighter(0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return canvas;
}

void generateLoadingArt(AssetOutput& out) {
    out.writeImage(kDir, "splash_logo.png", splashLogo());
    out.writeImage(kDir, "sliderProgressbg.png", progressGroove());
    out.writeImage(kDir, "sliderProgress.png", progressFill());
    SheetBuilder sheet(out, kDir, "loadingpk");
    for (int frame = 0; frame < kRunnerFrames; ++frame) {
        sheet.add("loadman" + std::to_string(frame) + ".png", runner(frame));
    }
    sheet.finish();
}

}  // namespace

ASSETGEN_MODULE(generateLoadingArt);
