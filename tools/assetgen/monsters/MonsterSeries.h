#pragma once

#include <string>
#include <vector>

#include "monsters/MonsterAction.h"

// One series of frames (e.g. "mouseRun01.png" .. "mouseRun11.png"), split over sheets in order.
struct MonsterSeries {
    struct Part {
        std::string dir;
        std::string sheet;
        int count = 0;  // frames of the series in this sheet, following the previous part's
    };
    std::string prefix;  // frame name before the two-digit number, e.g. "boss1Attack0_"
    MonsterAction action = MonsterAction::Run;
    std::vector<Part> parts;
};
