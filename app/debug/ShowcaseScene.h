#pragma once

#include <array>
#include <string>
#include <vector>

#include "vh/scene/Scene.h"
#include "vh/text/Label.h"

class TrackBeginEffect;

// A debug scene of the shell that shows the engine's text and particle drawing with the game's own
// assets, on a plain dark background laid out for 1024 x 768 design units, top to bottom: a system-font
// line in English, one in Chinese, the names of four spells in the game's language (through Language),
// a number and a fraction in each of the game's four bitmap fonts, and the shot-trail burst of four
// arrow kinds, restarted whenever its particles have died out, as the battle's trails are.
class ShowcaseScene : public vh::Scene {
  public:
    // Layout, design units (origin bottom left). Text rows are centred on their y.
    static constexpr float LATIN_Y = 710;
    static constexpr float CJK_Y = 645;
    static constexpr float SPELLS_Y = 580;
    static constexpr std::array<const char*, 4> BITMAP_FONTS = {"upgradenums.fnt", "combo.fnt",
                                                                "pagenums.fnt", "redlevelnums.fnt"};
    static constexpr float FIRST_BITMAP_Y = 490;
    static constexpr float BITMAP_STEP_Y = 90;  // between bitmap-font rows, downwards
    static constexpr float BITMAP_X = 300;      // left edge of the bitmap-font numbers
    static constexpr int BURST_KINDS = 4;       // arrow kinds 0 .. BURST_KINDS - 1
    static constexpr float BURST_Y = 120;
    static constexpr float FIRST_BURST_X = 200;
    static constexpr float BURST_STEP_X = 200;

    // A new scene (auto-released); null when a bitmap font or the particle description cannot be loaded.
    static ShowcaseScene* create();
    // Builds everything; false (with a log line) when a bitmap font or the trail particles are missing.
    bool init() override;
    // Restarts every burst whose particles have all died out; `dt` is the engine frame's, seconds.
    void update(float dt) override;

  private:
    ShowcaseScene() = default;
    void addTextLines();
    bool addBitmapNumbers();
    bool addBursts();
    // A caption in small grey system-font text, centred on y, with its left edge (LEFT) or its centre
    // (CENTER) at x.
    void addCaption(const std::string& text, float x, float y, vh::TextHAlignment alignment);

    std::vector<TrackBeginEffect*> _bursts;  // plain links; children of this scene
};
