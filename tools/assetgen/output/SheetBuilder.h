#pragma once

#include <string>
#include <vector>

#include "draw/Canvas.h"

class AssetOutput;

// Packs frames into one sheet: "<name>.png" holding every frame and "<name>.plist", the
// property list the engine's sprite-frame cache reads (frames dictionary with each frame's
// rectangle, untrimmed and unrotated, plus metadata with the image name and size). Frames keep
// their full size, so a frame's source size is its canvas size. Packing is deterministic.
class SheetBuilder {
  public:
    // A sheet written to dir as name + ".png" / name + ".plist"; group is its frames' fallback
    // review sheet (default: the folder's group, see AssetOutput::defaultGroup).
    SheetBuilder(AssetOutput& out, std::string dir, std::string name, std::string group = "");
    // Writes the sheet if finish() was not called.
    ~SheetBuilder();
    SheetBuilder(const SheetBuilder&) = delete;
    SheetBuilder& operator=(const SheetBuilder&) = delete;

    // Adds a frame under its bare frame name (e.g. "mouseRun01.png"); order is kept for review.
    void add(const std::string& frameName, Canvas frame);
    // Packs, writes both files and lists sheet and frames in the index. Only the first call acts.
    void finish();

    // Pixels left empty between packed frames, so filtering never bleeds a neighbour in.
    static constexpr int kPadding = 2;
    // Widest sheet the packer makes, in pixels.
    static constexpr int kMaxWidth = 4096;

  private:
    struct Placed {
        std::string name;
        Canvas image;
        int x = 0;
        int y = 0;
    };
    // Assigns x/y to every frame; returns the sheet's width and height.
    std::pair<int, int> pack();
    std::string plistText(int width, int height) const;

    AssetOutput& output;
    std::string folder;
    std::string sheetName;
    std::string reviewGroup;
    std::vector<Placed> frames;
    bool finished = false;
};
