#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vh {
class SpriteFrame;
}

// A run of numbered frame images: prefix + number + ".png" for number = first, first + step, ..
// up to last, the number zero-padded to `digits` ("mouseRun" 1..11 -> "mouseRun01.png" ..), and the
// loading of such runs into frame lists. A frame list holds one reference on each frame it stores;
// a missing image is stored as null, so the frames after it keep their indices. A literal type, so
// design tables can hold runs as constants; the prefix is a plain link to text that outlives the run.
struct FrameRange {
    std::string_view prefix;
    int first = 0;
    int last = 0;
    int step = 1;
    int digits = 2;  // 1 = no padding

    // The image names of the run, in order; empty when last < first or step < 1.
    std::vector<std::string> getNames() const;
    // Appends the run's frames to `list`, each retained.
    void appendTo(std::vector<vh::SpriteFrame*>& list) const;

    // The frame of image `name` through ASprite::pushImage; null and the log line
    // "FRAMES: [name] not found" when the resources have no such image (no line when the image index
    // or the frame's sheet image is damaged: that is one error line already).
    static vh::SpriteFrame* load(const std::string& name);
    // Appends the frame of image `name` to `list`, retained.
    static void append(std::vector<vh::SpriteFrame*>& list, const std::string& name);
    // Releases every frame of `list` and empties it.
    static void releaseAll(std::vector<vh::SpriteFrame*>& list);
};
