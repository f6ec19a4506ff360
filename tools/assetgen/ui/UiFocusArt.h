#pragma once

class SheetBuilder;

// The marks of play without a mouse. The focus ring's pieces are loose images ("focus_corner.png", the
// top-left corner, and "focus_edge.png", the top edge's cross-section), drawn so that the game can put a
// ring of any size together; the battle's aim mark, which keys and gamepads move over the battlefield,
// is a frame of the battle sheet, so a battle loads no picture more for it.
class UiFocusArt {
  public:
    // Adds "aim_mark.png" to the battle sheet; the sheet's owner finishes the sheet.
    static void addBattleFrames(SheetBuilder& sheet);
};
