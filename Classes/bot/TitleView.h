#pragma once

namespace vh {
class Node;
}

// What the built-in menu walker sees of the title screen. The title implements it.
class TitleView {
  public:
    virtual ~TitleView() = default;
    // The start button, on to the world map (a plain link; null when the title has none).
    virtual const vh::Node* getStartButton() const = 0;
};
