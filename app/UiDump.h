#pragma once

#include <rapidjson/document.h>

#include <string>

#include "vh/base/Types.h"

namespace vh {
class Node;
}

// The "ui" section of the state dump: what a player reads on the current screen, one entry per shown
// text label and button, in drawing order:
//   labels:  {"text", "lines" (as drawn, after wrapping), "box", "container"}
//   buttons: {"button": its name ("" when it has none), "box", "container"}
// A box is [x, y, w, h] in window pixels, origin at the window's top left, y down: for a label where its
// lines are drawn, for a button its picture. The container is the box of the nearest ancestor that
// draws a background (a picture, a coloured layer, a button), or the part of the window the game is
// shown in when there is none, cut to every clipping view (a scrolling list) above the node: a label
// or button that a list cuts reaches out of its container. Nodes hidden or scrolled out of a clipping view
// are left out, and so are labels squashed to nothing (a scale of 0 while they wait to pop up).
class UiDump {
  public:
    // The section as a JSON array made with allocator (empty when no scene runs).
    static rapidjson::Value collect(rapidjson::Document::AllocatorType& allocator);
    // A design-unit rectangle as a box in window pixels ([x, y, w, h], top left origin), through the
    // viewport the frame is shown in.
    static rapidjson::Value windowBoxOf(const vh::Rect& design,
                                        rapidjson::Document::AllocatorType& allocator);
    // The shown node named `name` drawn last (the topmost of its name) in the running scene, or null.
    static const vh::Node* findShown(const std::string& name);
};
