#pragma once

#include <string>
#include <vector>

#include "BalanceOptions.h"
#include "CampaignRow.h"

// `volleyhold-balance --campaign FIRST..LAST` and `--sweep FIRST..LAST --levels FILE`: headless balance
// runs. Every battle is a whole headless run of the game (`--headless --script`) in a battle worker, a
// process of this program that plays battle after battle with the game linked in (one a job), so each
// one starts from what the save folder holds, exactly as a player's next launch would. With
// --process-per-battle each runs in a child process of the game `volleyhold` found beside this program
// instead, to the same CSV.
// Campaign: one fresh save folder; the stages in order, a lost stage tried again up to --tries times
// in all; before each battle the hub upgrade policy spends gold and stones through touches.
// Sweep: every stage once, in its own scratch save folder holding the upgrade levels of --levels,
// up to --jobs at a time; rows come out in stage order, so the CSV does not depend on --jobs.
// Both write REPORT/campaign.csv and the PNG plots beside it.
class Campaign {
  public:
    // Runs the mode chosen in options; returns the exit code (0 done, 1 a battle could not run, 2 bad
    // input such as an unreadable levels file).
    static int run(const BalanceOptions& options);

    // "A..B" with 1 <= A <= B <= LAST_STAGE; false otherwise.
    static bool parseRange(const std::string& text, int& first, int& last);
    // A levels file: one "KEY VALUE" a line (KEY a save key such as arrow0_level, strength or
    // fallingstone_level, VALUE an integer 0..MAX_LEVEL_VALUE), "#" starts a comment. False with
    // "line N: reason" in error for the first bad line.
    static bool parseLevels(const std::string& text, std::vector<std::pair<std::string, int>>& levels,
                            std::string& error);
    // The purchases made between two state dumps (JSON text): the spell and arrow levels gained, one a
    // purchase; not the research levels an arrow level brings with it.
    static int upgradesBought(const std::string& before, const std::string& after);
    // The CSV text of rows, header first.
    static std::string toCsv(const std::vector<CampaignRow>& rows);

    static constexpr int LAST_STAGE = 240;
    static constexpr int MAX_LEVEL_VALUE = 1000;
};
