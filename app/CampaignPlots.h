#pragma once

#include <string>
#include <vector>

#include "Campaign.h"

// The PNG plots of a campaign or sweep, drawn with cairo into `folder`: stars_and_tries.png,
// wall_life.png, gold_balance.png, battle_length.png. Each has the stage on its x axis, the borders of
// the three maps (stages 1-80, 81-160, 161-240) as dashed lines and the boss stages (every tenth) as
// red ticks under the axis.
class CampaignPlots {
  public:
    // False when a file could not be written.
    static bool drawAll(const std::vector<CampaignRow>& rows, const std::string& folder);
};
