#pragma once

// Whether the battle should play itself: the desktop shell's --autoplay option and the automation
// script's "autoplay on|off" set it; the battle's built-in player reads it every frame it runs.
// Off when the program starts. Main thread only.
class Autoplay {
  public:
    // Turns the built-in player on or off.
    static void setEnabled(bool enabled);
    // True while the built-in player should play.
    static bool isEnabled();
    // Whether the built-in player also picks its spells in the selection window before it presses start
    // (the campaign's policy); off: it plays with the spells the save store holds.
    static void setPicksSpells(bool picks);
    static bool picksSpells();

  private:
    static bool mEnabled;
    static bool mPicksSpells;
};
