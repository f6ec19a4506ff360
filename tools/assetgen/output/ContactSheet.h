#pragma once

#include <string>
#include <vector>

#include "draw/Canvas.h"

// Review sheets for people. Every image handed in is kept as a thumbnail, and write() lays the
// images out on the sheets a reviewer asks for:
//   monster-NN-<kind>.png   one per monster kind (NN its id): a row per action, frames in order
//   archer.png              the archer's frames in frame-list order
//   icons.png               the spell icons in spell order, the arrow icons, the small icons
//   buttons.png             a row per button: normal, pressed, each beside its Chinese variant
//   <folder group>.png      every other image, on the sheet of the group it was added under
// Each image is labelled with its name and drawn on a checkerboard so that transparency shows.
// The layout depends only on the names, never on the order the images arrive in.
class ContactSheet {
  public:
    // Largest side of a stored thumbnail, in pixels.
    static constexpr int kThumbnailSide = 256;

    // Keeps the image (already a thumbnail). folderGroup is the sheet for an image that belongs
    // to none of the review sheets above; a '/' in it becomes '_' in the file name.
    void add(const std::string& folderGroup, const std::string& name, Canvas image);
    // Writes every sheet as dir/<sheet>.png; false when a file cannot be written.
    bool write(const std::string& dir) const;

  private:
    struct Entry {
        std::string folderGroup;
        std::string name;
        Canvas image;
    };

    std::vector<Entry> entries;
};
