#pragma once

#include <string>

// The built-in player's spending between battles, as automation-script touches in the research hub.
class UpgradePolicy {
  public:
    // The touches to make in the hub (one script command a line, "" for none), given the state dump
    // of the end of the last battle.
    static std::string hubTouches(const std::string& lastEndDump);
};
