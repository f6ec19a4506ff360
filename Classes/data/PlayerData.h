#pragma once

#include <string>
#include <vector>

#include "vh/base/Ref.h"

namespace vh {
class SpriteFrame;
}

// The archer's 67 frames, one per aiming angle: 0..3 "play0/2/4/6.png", 4..31 "play9.png" ..
// "play90.png" (every 3), 32..46 "play_2.png" .. "play_30.png" (every 2), 47..66 "play_33.png" ..
// "play_90.png" (every 3). "play" frames aim down by the degrees in the name, "play_" frames up.
// Built once before the first battle, read-only afterwards.
class PlayerData : public vh::Ref {
  public:
    static constexpr int FRAME_COUNT = 67;

    // Replaces any existing instance with a new one holding the frame list; returns init's result.
    static bool createInstance();
    // The instance, created first when there is none.
    static PlayerData* getInstance();
    // Destroys the instance, releasing its frames.
    static void deleteInstance();

    // Builds the frame list; always true (a missing image leaves a null frame and a log line).
    bool init();
    // Frame `index` (plain link, retained by this object); null when index is outside the list.
    vh::SpriteFrame* getGirlImg(int index) const;
    // The image names of the 67 frames, in index order. Reads no picture.
    static std::vector<std::string> imageNames();

    ~PlayerData() override;

  private:
    PlayerData() = default;

    static PlayerData* mCurrInstance;  // owning: the singleton's one reference, null when there is none

    std::vector<vh::SpriteFrame*> frames;  // each retained
};
