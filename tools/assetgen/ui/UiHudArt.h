#pragma once

class SheetBuilder;

// The battle HUD's pictures that live in the shared battle sheet "maingamepk1": gold coin,
// mana crystal, critical-hit and combo marks in both languages, wave progress bar and marker,
// wall life panel and bar, music and sound switches, and the spell button frame.
class UiHudArt {
  public:
    // Draws every HUD frame and adds it to sheet under its frame name; the sheet's owner
    // finishes the sheet.
    static void addFrames(SheetBuilder& sheet);
};
