#pragma once

namespace vh {
class Node;
}

// What the built-in menu walker sees of the world map and its open level popup. The map implements it.
// Nodes are plain links owned by the map, null where the map shows no such thing.
class MapView {
  public:
    virtual ~MapView() = default;
    // The map area (0-based) holding `stage`, and the button that opens its popup.
    virtual int getAreaOf(int stage) const = 0;
    virtual const vh::Node* getAreaButton(int area) const = 0;
    // The area of the open popup; -1 when none is open.
    virtual int getOpenArea() const = 0;
    // The open popup's close button, its pages and the tile of `stage` on them.
    virtual const vh::Node* getPopupCloseButton() const = 0;
    virtual const vh::Node* getPopupPages() const = 0;
    virtual const vh::Node* getPopupTile(int stage) const = 0;
};
