#pragma once

#include <string>
#include <vector>

#include "Campaign.h"

// The PNG plots of a campaign or sweep, drawn with cairo into `folder`: stars_and_tries.png,
// wall_life.png, gold_balance.png, battle_length.png. Each has the stage on its x axis, the borders of
// the three maps (stages 1-80, 81-160, 161-240) as dashed lines and the boss stages (every tenth) as
// red ticks under the axis; the values up an axis are round (steps of 1, 2 or 5 times a power of ten).
// The per-stage series show a stage's last try on the way through; the stars have an axis of their
// own (0..3, on the right); the wall's life runs up to a whole wall at least. The gold plot is drawn
// from the CSV's gold columns: the gold earned and spent per stage, and for a campaign the balance
// since the first battle, battle by battle, the replays of won stages for gold counted at the stage
// they were played for (red dots) and in stars_and_tries.
class CampaignPlots {
  public:
    // `oneSave`: the battles follow each other in one save folder (a campaign), so their gold adds up
    // to one balance; a sweep's stages each start afresh. False when a file could not be written.
    static bool drawAll(const std::vector<CampaignRow>& rows, const std::string& folder, bool oneSave);
};
