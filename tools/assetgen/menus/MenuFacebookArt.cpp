// The title screen's Facebook buttons ("imgs_480_800/facebook"): sign in and share. The
// service's name is shown as it is in every language, so there is no Chinese variant.

#include <string>

#include "AssetRegistry.h"
#include "draw/Canvas.h"
#include "output/AssetOutput.h"
#include "ui/UiPainter.h"

namespace {

constexpr const char* kDir = "imgs_480_800/facebook";
constexpr Colour kFacebookBlue{0.23, 0.35, 0.6};

Canvas facebookButton(const std::string& label) {
    Canvas canvas(380, 90);
    cairo_t* cr = canvas.cr();
    UiPainter::buttonBody(cr, 3, 3, 374, 84, kFacebookBlue, false);
    // The white "f" tile at the left.
    Palette::roundedRect(cr, 16, 14, 54, 54, 8);
    Palette::setColour(cr, Palette::kWhite);
    cairo_fill(cr);
    UiPainter::text(cr, "f", 47, 44, 48, kFacebookBlue, Palette::kWhite, 0, 0);
    UiPainter::text(cr, label, 222, 41, 28, Palette::kWhite, Palette::kOutline, 2, 280);
    return canvas;
}

void generateFacebookArt(AssetOutput& out) {
    out.writeImage(kDir, "btnSignintoFacebook.png", facebookButton("Sign in with Facebook"));
    out.writeImage(kDir, "btnShareFacebook.png", facebookButton("Share on Facebook"));
}

}  // namespace

ASSETGEN_MODULE(generateFacebookArt);
