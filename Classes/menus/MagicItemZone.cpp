/*
 * Lays out the spell cells and the detail panel and keeps both on the same selection. A touch is
 * converted to this layer's space and tested against the cells in kind order; the first one hit
 * has its kind passed to the panel and becomes the pressed cell. Selection happens as the touch
 * begins, so moves and ends do nothing. The panel's per-frame update is run from this layer's
 * update.
 */
#include "menus/MagicItemZone.h"

#include "core/ASprite.h"
#include "core/VisRect.h"
#include "menus/MagicItem.h"
#include "menus/MagicItemDetail.h"
#include "vh/scene/Sprite.h"

namespace {

// The grid, design units (y times mScaleY): 3 rows from the top, 4 columns.
constexpr int ROWS = 3;
constexpr int COLUMNS = 4;
constexpr float GRID_X = 380;
constexpr float GRID_STEP_X = 135;
constexpr float GRID_TOP_Y = 500;
constexpr float GRID_STEP_Y = -150;
constexpr float BACKGROUND_X = 18;
constexpr float BACKGROUND_Y = 70;
constexpr float DETAIL_X = 165;
constexpr float DETAIL_Y = 347;

}  // namespace

MagicItemZone* MagicItemZone::create() {
    auto* zone = new MagicItemZone();
    if (!zone->init()) {
        delete zone;
        return nullptr;
    }
    zone->autorelease();
    return zone;
}

bool MagicItemZone::init() {
    if (!vh::Layer::init()) {
        return false;
    }
    const float s = VisRect::mScaleY;
    if (vh::Sprite* background = ASprite::create("researchcenterbg.png")) {
        background->setAnchorPoint(vh::Vec2(0, 0));
        background->setPosition(BACKGROUND_X, BACKGROUND_Y * s);
        background->setScaleY(s);
        addChild(background);
    }
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            // Cells are numbered row by row and kinds start at 1: row 1, column 2 is cell 6, which
            // holds kind 7 at x 650 and y 350 times s.
            const int cell = r * COLUMNS + c;
            // The cells after the last kind are empty: drawn, never in the list, never selected.
            MagicItem* item = MagicItem::create(spellKindOf(cell + 1));
            if (item == nullptr) {
                return false;
            }
            item->setPosition(GRID_X + GRID_STEP_X * c, (GRID_TOP_Y + GRID_STEP_Y * r) * s);
            item->setScale(s);
            addChild(item, 1);
            if (cell < KIND_COUNT) {
                cells[cell] = item;
            }
        }
    }
    detail = MagicItemDetail::creat();
    if (detail == nullptr) {
        return false;
    }
    detail->setPosition(DETAIL_X, DETAIL_Y * s);
    addChild(detail, 1);
    // Only the cell needs marking: the panel already chose the falling stone in its own init, and
    // that is the kind in cell 0.
    cells[0]->btnPress();
    targetId = SpellKind::FALLING_STONE;
    return true;
}

void MagicItemZone::update(float dt) {
    detail->update(dt);
}

MagicItem* MagicItemZone::getCell(SpellKind kind) const {
    const SpellKind known = spellKindOf(toInt(kind));
    return known != SpellKind::NONE ? cells[toInt(known) - 1] : nullptr;
}

void MagicItemZone::setTargetId(SpellKind kind) {
    targetId = kind;
    detail->setType(kind);
}

void MagicItemZone::touchBegan(const vh::Vec2& location) {
    const vh::Vec2 local = convertToNodeSpace(location);
    for (MagicItem* cell : cells) {
        if (!cell->contains(local.x, local.y)) {
            continue;
        }
        // Released before the press below, so touching the cell that is already selected still
        // leaves it pressed.
        for (MagicItem* other : cells) {
            if (other->isPressed()) {
                other->btnRelease();
            }
        }
        setTargetId(cell->getKind());
        cell->btnPress();
        return;
    }
}

void MagicItemZone::touchMoved(const vh::Vec2&) {}

void MagicItemZone::touchEnded(const vh::Vec2&) {}
