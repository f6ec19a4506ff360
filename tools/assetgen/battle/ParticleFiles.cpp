// The particle description of the arrows' shot trail, "particle/game_item.plist", and its
// texture "particle/game_item.png" (a soft white dot). The trail tints the start colour per
// arrow kind, fades to transparent black, draws the system at half scale and emits for 0.04 s
// per burst, so particles here live about 0.3 s and start around 26 px (13 px on screen).
//
// Keys written (a gravity-mode emitter; times in seconds, sizes and positions in pixels,
// angles in degrees counter-clockwise from the right, colours 0..1):
//   maxParticles                      live particles at most
//   emissionRate                      particles per second while emitting (maxParticles / particleLifespan)
//   duration                          emission time (-1 for ever)
//   emitterType                       0 gravity mode
//   angle, angleVariance              direction of launch
//   speed, speedVariance              launch speed in pixels per second
//   gravityx, gravityy                constant acceleration
//   radialAcceleration, radialAccelVariance, tangentialAcceleration, tangentialAccelVariance
//   sourcePositionx/y, sourcePositionVariancex/y   spawn point and its spread
//   particleLifespan, particleLifespanVariance
//   startParticleSize(+Variance), finishParticleSize(+Variance)
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha
//   finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha
//   rotationStart(+Variance), rotationEnd(+Variance), rotationIsDir
//   blendFuncSource, blendFuncDestination   GL blend factors: 770 source alpha, 1 one (additive glow)
//   textureFileName                   the particle image, found through the resource search paths

#include <cstdio>
#include <string>

#include "AssetRegistry.h"
#include "draw/Canvas.h"
#include "output/AssetOutput.h"

namespace {

constexpr const char* kParticleDir = "particle";
constexpr int kTextureSide = 32;  // pixels

struct Entry {
    const char* key;
    double value;
    bool integer = false;  // written as <integer>, else <real>
};

constexpr Entry kTrail[] = {
    {"maxParticles", 60, true},
    {"emissionRate", 200},
    {"duration", 0.04},
    {"emitterType", 0, true},
    {"angle", 180},
    {"angleVariance", 180},
    {"speed", 25},
    {"speedVariance", 15},
    {"gravityx", 0},
    {"gravityy", -20},
    {"radialAcceleration", 0},
    {"radialAccelVariance", 0},
    {"tangentialAcceleration", 0},
    {"tangentialAccelVariance", 0},
    {"sourcePositionx", 0},
    {"sourcePositiony", 0},
    {"sourcePositionVariancex", 5},
    {"sourcePositionVariancey", 5},
    {"particleLifespan", 0.3},
    {"particleLifespanVariance", 0.08},
    {"startParticleSize", 26},
    {"startParticleSizeVariance", 6},
    {"finishParticleSize", 6},
    {"finishParticleSizeVariance", 2},
    {"startColorRed", 1},
    {"startColorGreen", 0.9},
    {"startColorBlue", 0.6},
    {"startColorAlpha", 1},
    {"startColorVarianceRed", 0},
    {"startColorVarianceGreen", 0},
    {"startColorVarianceBlue", 0},
    {"startColorVarianceAlpha", 0},
    {"finishColorRed", 0},
    {"finishColorGreen", 0},
    {"finishColorBlue", 0},
    {"finishColorAlpha", 0},
    {"finishColorVarianceRed", 0},
    {"finishColorVarianceGreen", 0},
    {"finishColorVarianceBlue", 0},
    {"finishColorVarianceAlpha", 0},
    {"rotationStart", 0},
    {"rotationStartVariance", 0},
    {"rotationEnd", 0},
    {"rotationEndVariance", 0},
    {"rotationIsDir", 0, true},
    {"blendFuncSource", 770, true},
    {"blendFuncDestination", 1, true},
};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string plistText() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const Entry& entry : kTrail) {
        const char* type = entry.integer ? "integer" : "real";
        text += std::string("    <key>") + entry.key + "</key>\n";
        text += std::string("    <") + type + ">" + number(entry.value) + "</" + type + ">\n";
    }
    text += "    <key>textureFileName</key>\n    <string>game_item.png</string>\n";
    text += "</dict>\n</plist>\n";
    return text;
}

// White dot whose opacity falls off smoothly from the centre to nothing at the edge.
Canvas softDot() {
    Canvas dot(kTextureSide, kTextureSide);
    const double centre = kTextureSide / 2.0;
    cairo_pattern_t* glow = cairo_pattern_create_radial(centre, centre, 0, centre, centre, centre);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(glow, 0.7, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(dot.cr(), glow);
    cairo_paint(dot.cr());
    cairo_pattern_destroy(glow);
    return dot;
}

void generateParticles(AssetOutput& out) {
    out.writeFile(kParticleDir, "game_item.plist", plistText());
    out.writeImage(kParticleDir, "game_item.png", softDot());
}

}  // namespace

ASSETGEN_MODULE(generateParticles);
