// The title screen's Facebook buttons ("imgs_480_800/facebook"): sign in and share. The
// service's name is shown as it is in every language, so there is no Chinese variant.
// Also the desktop social service's demo friends' pictures ("fbfriend0.png" ..): 50 x 50, the "small"
// picture size, each a head in its own colour with the friend's initial.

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

struct FriendPicture {
    const char* name;
    const char* initial;
    Colour colour;
};

// The demo profile's friends, in the order of the host's demo profile.
constexpr FriendPicture kFriends[] = {
    {"fbfriend0.png", "A", {0.78, 0.36, 0.3}},
    {"fbfriend1.png", "B", {0.3, 0.6, 0.38}},
    {"fbfriend2.png", "C", {0.55, 0.4, 0.72}},
    {"fbfriend3.png", "D", {0.85, 0.62, 0.25}},
};

Canvas friendPicture(const FriendPicture& person) {
    Canvas canvas(50, 50);
    cairo_t* cr = canvas.cr();
    Palette::roundedRect(cr, 0, 0, 50, 50, 6);
    Palette::setColour(cr, person.colour);
    cairo_fill(cr);
    // Shoulders, then the head above them.
    Palette::ellipse(cr, 25, 50, 19, 14);
    Palette::setColour(cr, Palette::kWhite, 0.85);
    cairo_fill(cr);
    Palette::ellipse(cr, 25, 21, 11, 12);
    cairo_fill(cr);
    UiPainter::text(cr, person.initial, 25, 22, 14, person.colour, Palette::kWhite, 0, 0);
    return canvas;
}

void generateFacebookArt(AssetOutput& out) {
    for (const FriendPicture& person : kFriends) {
        out.writeImage(kDir, person.name, friendPicture(person));
    }
    out.writeImage(kDir, "btnSignintoFacebook.png", facebookButton("Sign in with Facebook"));
    out.writeImage(kDir, "btnShareFacebook.png", facebookButton("Share on Facebook"));
    // The Chinese screens' variants (the "cn" names the game asks for under --lang zh).
    out.writeImage(kDir, "btnSignintoFacebookcn.png", facebookButton("用 Facebook 登录"));
    out.writeImage(kDir, "btnShareFacebookcn.png", facebookButton("分享到 Facebook"));
}

}  // namespace

ASSETGEN_MODULE(generateFacebookArt);
