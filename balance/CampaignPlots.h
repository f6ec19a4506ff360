#pragma once

#include <string>
#include <vector>

#include "Campaign.h"

// The PNG plots of a campaign or sweep, drawn with cairo into `folder`: stars_and_tries.png,
// wall_life.png, gold_balance.png, battle_length.png. Each has the stage on its x axis, the borders of
// the three maps (stages 1-80, 81-160, 161-240) as dashed lines and the boss stages (every tenth) as
// red ticks under the axis. The per-stage series show a stage's last try on the way through; the
// replays of won stages for gold are counted at the stage they were played for (stars_and_tries) and
// drawn as red dots on the gold line (gold_balance).
class CampaignPlots {
  public:
    // False when a file could not be written.
    static bool drawAll(const std::vector<CampaignRow>& rows, const std::string& folder);
};
