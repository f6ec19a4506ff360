/*
 * Builds one shared list of animation frames from a table of name ranges and hands them out by
 * index. The same table yields the image names, so both lists keep the same order. The instance is
 * made on first use or replaced by createInstance.
 */
#include "data/PlayerData.h"

#include "data/FrameRange.h"

namespace {

// The archer's frames in index order: aiming down 0..6 every 2 and 9..90 every 3 degrees, then
// aiming up 2..30 every 2 and 33..90 every 3 degrees.
const FrameRange ARCHER_FRAMES[] = {
    {"play", 0, 6, 2, 1},
    {"play", 9, 90, 3, 1},
    {"play_", 2, 30, 2, 1},
    {"play_", 33, 90, 3, 1},
};

}  // namespace

PlayerData* PlayerData::mCurrInstance = nullptr;

bool PlayerData::createInstance() {
    // The old instance goes first, because overwriting mCurrInstance would lose the only link to
    // its reference.
    deleteInstance();
    mCurrInstance = new PlayerData();
    return mCurrInstance->init();
}

PlayerData* PlayerData::getInstance() {
    if (!mCurrInstance) {
        createInstance();
    }
    return mCurrInstance;
}

void PlayerData::deleteInstance() {
    if (mCurrInstance) {
        // Gives back the reference that new created.
        mCurrInstance->release();
        mCurrInstance = nullptr;
    }
}

bool PlayerData::init() {
    for (const FrameRange& range : ARCHER_FRAMES) {
        range.appendTo(frames);
    }
    return true;
}

PlayerData::~PlayerData() {
    FrameRange::releaseAll(frames);
}

std::vector<std::string> PlayerData::imageNames() {
    std::vector<std::string> names;
    for (const FrameRange& range : ARCHER_FRAMES) {
        const std::vector<std::string> run = range.getNames();
        names.insert(names.end(), run.begin(), run.end());
    }
    return names;
}

vh::SpriteFrame* PlayerData::getGirlImg(int index) const {
    // With 67 frames, index 66 is the last accepted.
    if (index < 0 || index >= static_cast<int>(frames.size())) {
        return nullptr;
    }
    return frames[index];
}
