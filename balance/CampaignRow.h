#pragma once

// One battle of a campaign or sweep run: one line of campaign.csv.
struct CampaignRow {
    int stage = 0;
    int attempt = 1;  // 1 = the first try at the stage
    bool won = false;
    int stars = 0;
    int wallLife = 0;  // wall life left at the end
    int kills = 0;
    int goldEarned = 0;
    int goldSpent = 0;
    int stonesEarned = 0;
    int stonesSpent = 0;
    double seconds = 0;  // battle length, game seconds
    int spellsCast = 0;
    int upgrades = 0;     // upgrade levels bought in the hub before the battle
    bool replay = false;  // a won stage played again for gold; attempt then counts the replays
};
