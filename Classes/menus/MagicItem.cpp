/*
 * Stacks a cell from a background, an optional icon and a hidden overlay, then records and shows
 * whether it is pressed; it can tell whether a point hits it, but the caller decides what to press
 * or release.
 */
#include "menus/MagicItem.h"

#include "core/ASprite.h"
#include "data/SpellLook.h"
#include "data/SpellTable.h"
#include "vh/scene/Sprite.h"

namespace {
constexpr float ICON_SCALE = 0.8f;
}

MagicItem* MagicItem::create(SpellKind kind) {
    auto* item = new MagicItem();
    if (!item->init(kind)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MagicItem::init(SpellKind kindId) {
    if (!vh::Node::init()) {
        return false;
    }
    // A number outside the table becomes NONE here, so the SpellLook lookup below runs for table
    // kinds only.
    kind = spellKindOf(toInt(kindId));
    setFocusKind("spell");
    background = ASprite::create("itemunselectbg.png");
    // Required, unlike the icon and the overlay, because contains() reads its size without a null
    // check.
    if (background == nullptr) {
        return false;
    }
    addChild(background);
    if (kind != SpellKind::NONE) {
        if (vh::Sprite* icon = ASprite::create(SpellLook::of(kind).icon)) {
            icon->setScale(ICON_SCALE);
            addChild(icon, 1);
        }
    }
    overlay = ASprite::create("itemselectedbg.png");
    if (overlay) {
        overlay->setVisible(false);
        addChild(overlay, 2);
    }
    return true;
}

bool MagicItem::contains(float x, float y) const {
    const vh::Size size = background->getContentSize();
    const vh::Vec2 at = getPosition();
    return x >= at.x - size.width / 2 && x <= at.x + size.width / 2 && y >= at.y - size.height / 2 &&
           y <= at.y + size.height / 2;
}

void MagicItem::btnPress() {
    pressed = true;
    if (overlay) {
        overlay->setVisible(true);
    }
}

void MagicItem::btnRelease() {
    pressed = false;
    if (overlay) {
        overlay->setVisible(false);
    }
}
