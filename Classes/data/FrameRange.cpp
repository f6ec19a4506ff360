/*
 * Expands a numbered run into image names, and loads those names into lists that own a reference
 * to each frame. A list filled here should be emptied through releaseAll, which gives those
 * references back.
 */
#include "data/FrameRange.h"

#include <cstdio>

#include "core/ASprite.h"
#include "vh/base/Log.h"
#include "vh/scene/Director.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/scene/TextureCache.h"

std::vector<std::string> FrameRange::getNames() const {
    std::vector<std::string> names;
    // A step of 0 would never get past last, and the loop below would not end.
    if (step < 1) {
        return names;
    }
    // From 1 to 8 in steps of 3 gives 1, 4, 7; last itself need not be hit.
    for (int number = first; number <= last; number += step) {
        char digitsText[16];
        // The width is a minimum: with 2 digits, 7 becomes "07" and 123 stays "123".
        std::snprintf(digitsText, sizeof digitsText, "%0*d", digits, number);
        names.push_back(std::string(prefix) + digitsText + ".png");
    }
    return names;
}

void FrameRange::appendTo(std::vector<vh::SpriteFrame*>& list) const {
    for (const std::string& name : getNames()) {
        append(list, name);
    }
}

namespace {

// True when the missing frame `name` follows from a failure already logged once: a damaged image index
// loses every frame, a damaged sheet image every frame on it.
bool isExplained(const std::string& name) {
    ASprite* index = ASprite::getInstance();
    if (index->isIndexDamaged()) {
        return true;
    }
    const std::string sheet = index->getTextureImage(name);
    return !sheet.empty() && vh::Director::getInstance()->getTextureCache()->hasFailed(sheet);
}

}  // namespace

vh::SpriteFrame* FrameRange::load(const std::string& name) {
    vh::SpriteFrame* frame = ASprite::pushImage(name);
    if (!frame && !isExplained(name)) {
        vh::logError("FRAMES: [%s] not found", name.c_str());
    }
    return frame;
}

void FrameRange::append(std::vector<vh::SpriteFrame*>& list, const std::string& name) {
    vh::SpriteFrame* frame = load(name);
    if (frame) {
        // Keeps the frame alive for as long as the list holds it.
        frame->retain();
    }
    list.push_back(frame);
}

void FrameRange::releaseAll(std::vector<vh::SpriteFrame*>& list) {
    for (vh::SpriteFrame* frame : list) {
        if (frame) {
            frame->release();
        }
    }
    // Leaves no released pointers behind, so a second call does nothing.
    list.clear();
}
