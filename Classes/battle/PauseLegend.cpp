/*
 * Wraps the legend text to fit the free strip right of the menu picture, then builds the panel
 * around the size the label really took and centres both in that strip.
 */
#include "battle/PauseLegend.h"

#include <algorithm>

#include "core/Language.h"
#include "core/VisRect.h"
#include "vh/scene/LayerColor.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"

namespace {
const vh::Color4B PANEL_COLOUR(20, 14, 10, 190);
}  // namespace

PauseLegend* PauseLegend::create(const vh::Sprite* menu) {
    auto* legend = new PauseLegend();
    if (!legend->init(menu)) {
        delete legend;
        return nullptr;
    }
    legend->autorelease();
    return legend;
}

bool PauseLegend::init(const vh::Sprite* menu) {
    if (!Node::init() || menu == nullptr) {
        return false;
    }
    const float s = VisRect::mScaleY;
    // Centred in the room between the menu's right edge and the screen's.
    const vh::Rect box = menu->getBoundingBox();
    const float roomLeft = box.getMaxX();
    const float roomRight = VisRect::getVisibleRect().getMaxX();
    // Both margins come off the room first, so that the panel still fits: at scale 1, with edges
    // at 700 and 960, the room is 260 and the text gets 236. In a room of 400 the cap of 250
    // applies instead.
    const float width = std::min(MAX_WIDTH * s, roomRight - roomLeft - 2 * MARGIN * s);
    vh::Label* text = vh::Label::createWithSystemFont(Language::getInstance()->getStringByKey("JianWeiTuLi"),
                                                      "", TEXT_SIZE * s, vh::Size(width, 0));
    if (text == nullptr || width <= 0) {
        return false;
    }
    const vh::Size size = text->getContentSize();
    vh::LayerColor* panel =
        vh::LayerColor::create(PANEL_COLOUR, size.width + 2 * MARGIN * s, size.height + 2 * MARGIN * s);
    const vh::Vec2 centre((roomLeft + roomRight) / 2, box.getMidY());
    // The panel is placed by its lower left corner and the label by its centre, so only the panel
    // is shifted by half its size.
    panel->setPosition(centre.x - panel->getContentSize().width / 2,
                       centre.y - panel->getContentSize().height / 2);
    text->setPosition(centre);
    addChild(panel);
    addChild(text);
    return true;
}
