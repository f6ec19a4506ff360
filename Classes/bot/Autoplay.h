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
    // The level whose battle the built-in player walks to through the menus, by touches, while it is
    // enabled; 0: none (it leaves the menus alone). Cleared once it presses the button that opens it.
    static void setWantedStage(int stage);
    static int getWantedStage();
    // Whether the built-in player buys in the research hub (on when the program starts); off, it passes
    // through the hub with the levels it holds.
    static void setShops(bool shops);
    static bool shops();
    // What the built-in battle player plays with: touches (at start), or keys only (the arrow keys steer
    // the aim mark, Space shoots, Enter presses start), or a gamepad's left stick instead of the arrows.
    enum class Hand { TOUCH, KEYS, STICK };
    static void setHand(Hand hand);
    static Hand getHand();
    // Everything back to how the program starts (a launch that follows another in the same process).
    static void reset();

  private:
    static bool mEnabled;
    static bool mPicksSpells;
    static int mWantedStage;
    static bool mShops;
    static Hand mHand;
};
