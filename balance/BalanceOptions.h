#pragma once

#include <cstdint>
#include <string>

// Everything the command line of `volleyhold-balance` can choose. Both modes are headless and play every
// battle in a worker process of this program, or with --process-per-battle in a child process of the
// game `volleyhold` installed beside it.
struct BalanceOptions {
    enum class Mode { NONE, CAMPAIGN, SWEEP };
    Mode mode = Mode::NONE;
    int rangeFirst = 1;  // stages FIRST..LAST
    int rangeLast = 1;
    std::string levelsFile;                     // --levels: the sweep's upgrade levels
    int jobs = 1;                               // battles of a sweep at a time
    int tries = 3;                              // tries at a stage in a campaign, the first included
    std::string reportDir = "campaign-report";  // campaign.csv and the plots
    std::string resourcesDir;                   // "" = the game's own default resource root
    uint32_t seed = 1;                          // a balance run repeats unless asked otherwise
    bool processPerBattle = false;              // start the game for each battle instead of a worker
    bool verbose = false;
    bool showHelp = false;
    bool showVersion = false;
};
