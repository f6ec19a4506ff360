#pragma once

#include "Canvas.h"

#include <map>
#include <string>
#include <vector>

// Review sheets for people: every image handed in is kept as a thumbnail under its group, and
// write() lays each group out as one PNG, images in order of arrival, each labelled with its
// name, on a checkerboard so that transparency shows.
class ContactSheet {
public:
    // Largest side of a stored thumbnail, in pixels.
    static constexpr int kThumbnailSide = 256;

    // Keeps the image (already a thumbnail) as the next entry of group.
    void add(const std::string& group, const std::string& name, Canvas image);
    // Writes dir/<group>.png for every group; false when a file cannot be written.
    bool write(const std::string& dir) const;

private:
    struct Entry {
        std::string name;
        Canvas image;
    };
    Canvas layout(const std::vector<Entry>& entries) const;

    std::map<std::string, std::vector<Entry>> groups;
};
