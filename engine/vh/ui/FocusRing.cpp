#include "vh/ui/FocusRing.h"

#include <algorithm>

#include "vh/scene/Sprite.h"

namespace vh::ui {

FocusRing* FocusRing::create(const std::string& corner, const std::string& edge) {
    auto* ring = new FocusRing();
    if (!ring->init(corner, edge)) {
        delete ring;
        return nullptr;
    }
    ring->autorelease();
    return ring;
}

bool FocusRing::init(const std::string& corner, const std::string& edge) {
    if (!Node::init()) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        _corners[i] = Sprite::create(corner);
        _edges[i] = Sprite::create(edge);
        if (_corners[i] == nullptr || _edges[i] == nullptr) {
            return false;
        }
        // Clockwise from the top left: each piece is the top-left one turned a quarter further.
        _corners[i]->setRotation(90.0f * static_cast<float>(i));
        _edges[i]->setRotation(90.0f * static_cast<float>(i));
        addChild(_corners[i]);
        addChild(_edges[i]);
    }
    return true;
}

void FocusRing::surround(const Rect& box) {
    const float c = _corners[0]->getContentSize().width;  // the corner's side, design units
    const float edgeWidth = std::max(1.0f, _edges[0]->getContentSize().width);
    // The ring's outer rectangle; its inner side lies MARGIN outside the box.
    const float left = box.getMinX() - MARGIN - c / 2;
    const float right = box.getMaxX() + MARGIN + c / 2;
    const float bottom = box.getMinY() - MARGIN - c / 2;
    const float top = box.getMaxY() + MARGIN + c / 2;
    const float h = c / 2;  // corner centres lie half a corner inside the outer rectangle
    const Vec2 corners[4] = {
        {left + h, top - h}, {right - h, top - h}, {right - h, bottom + h}, {left + h, bottom + h}};
    for (int i = 0; i < 4; ++i) {
        _corners[i]->setPosition(corners[i]);
    }
    const float across = std::max(0.0f, right - left - 2 * c);
    const float down = std::max(0.0f, top - bottom - 2 * c);
    _edges[0]->setPosition((left + right) / 2, top - h);
    _edges[1]->setPosition(right - h, (top + bottom) / 2);
    _edges[2]->setPosition((left + right) / 2, bottom + h);
    _edges[3]->setPosition(left + h, (top + bottom) / 2);
    // Each edge is stretched along its own (unturned) x axis.
    _edges[0]->setScaleX(across / edgeWidth);
    _edges[2]->setScaleX(across / edgeWidth);
    _edges[1]->setScaleX(down / edgeWidth);
    _edges[3]->setScaleX(down / edgeWidth);
}

}  // namespace vh::ui
