#pragma once

#include <string>

#include "vh/base/Types.h"
#include "vh/scene/Node.h"

namespace vh {

class Sprite;

namespace ui {

// The focus mark: a ring around a box, built from a corner picture (the top-left corner, turned for the
// other three) and an edge picture (the top edge's cross-section, stretched along each side), so the
// line keeps its thickness at any box size. Positioned in the space it is drawn in (design units).
class FocusRing : public Node {
  public:
    // A ring from the two pictures (file names); null with the texture cache's log line when one is
    // missing. Auto-released.
    static FocusRing* create(const std::string& corner, const std::string& edge);
    bool init(const std::string& corner, const std::string& edge);

    // Surrounds `box` (the ring lies just outside it, `MARGIN` away).
    void surround(const Rect& box);
    // Design units between the box and the ring's inner side.
    static constexpr float MARGIN = 4.0f;

  private:
    FocusRing() = default;

    Sprite* _corners[4] = {};  // children: top left, top right, bottom right, bottom left
    Sprite* _edges[4] = {};    // children: top, right, bottom, left
};

}  // namespace ui
}  // namespace vh
