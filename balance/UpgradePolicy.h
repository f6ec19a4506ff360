#pragma once

#include <string>
#include <vector>

#include "CampaignRow.h"

// The built-in player's spending between battles, read from state dumps. The spending itself happens in
// the research hub through touches (menus/HubPlayer); this side answers what the campaign needs to
// plan around it.
class UpgradePolicy {
  public:
    // The gold the hub policy needs for its next arrow purchase, given a state dump's upgrade levels:
    // the price of the cheapest next level of an unlocked arrow kind below the top that grants at least
    // the damage level held now (the levels HubPlayer::chooseArrow buys from); 0 when there is none
    // or the dump holds no levels.
    static int goldWanted(const std::string& dump);
    // The gold held in a state dump; 0 when it holds none.
    static int gold(const std::string& dump);
    // The won stage to replay for gold while `stuck` is lost, given the battles so far: the last boss
    // stage before it when its latest battle was won with three stars (a boss stage pays 17 gold per
    // stage number against 7, and three stars say the win was safe), else the stage before it; 0 when
    // there is none.
    static int replayStage(const std::vector<CampaignRow>& rows, int stuck);
};
