#include "menus/WeaponItemZone.h"

#include <algorithm>

#include "core/GameSaveManage.h"
#include "core/VisRect.h"
#include "menus/WeaponItem.h"
#include "vh/ui/Layout.h"
#include "vh/ui/ListView.h"

namespace {

// Design units; heights times mScaleY.
constexpr float LIST_X = 25;
constexpr float LIST_Y = 70;
constexpr float LIST_WIDTH = 866;  // the most room; the list takes the whole cells that fit
constexpr float LIST_SLACK = 10;   // how far a last cell may reach past LIST_WIDTH
constexpr float LIST_HEIGHT = 560;
constexpr float CELL_WIDTH = 290;  // times mScaleY as well

// Horizontal scroll percentages of the initial scroll, by the kind at level 8 exactly.
constexpr int FOCUS_LEVEL = 8;
// At mScaleY 1 the six cells span 1740 units in a view of 866, which leaves 874 to scroll, about
// three cells. A third of that is about one cell, so kind 1 or 2 lands near the left edge, and the
// end shows kinds 3 to 5.
constexpr float PERCENT_KIND_3_TO_5 = 100.0f;
constexpr float PERCENT_KIND_2 = 66.67f;
constexpr float PERCENT_KIND_1 = 33.33f;

// The width of the whole cells of `cellWidth` that fit the list's room, so the list never shows a
// panel cut at its edge when it rests.
float wholeCellsWidth(float cellWidth) {
    const int cells = std::max(1, static_cast<int>((LIST_WIDTH + LIST_SLACK) / cellWidth));
    return static_cast<float>(cells) * cellWidth;
}

}  // namespace

WeaponItemZone* WeaponItemZone::create() {
    auto* zone = new WeaponItemZone();
    if (!zone->init()) {
        delete zone;
        return nullptr;
    }
    zone->autorelease();
    return zone;
}

bool WeaponItemZone::init() {
    if (!vh::Layer::init()) {
        return false;
    }
    const float s = VisRect::mScaleY;
    list = vh::ui::ListView::create();
    list->setDirection(vh::ui::ScrollView::Direction::HORIZONTAL);
    list->setBounceEnabled(true);
    list->setClippingEnabled(true);
    // The list scrolls without keeping touches from the hub: the hub hands every touch to the spell
    // grid, whose cells lie under the list's area.
    list->setSwallowTouches(false);
    list->setPosition(LIST_X, LIST_Y * s);
    list->setContentSize(vh::Size(wholeCellsWidth(CELL_WIDTH * s), LIST_HEIGHT * s));
    for (int kind = 0; kind < KIND_COUNT; ++kind) {
        WeaponItem* item = WeaponItem::create(kind);
        if (item == nullptr) {
            return false;
        }
        vh::ui::Layout* cell = vh::ui::Layout::create();
        cell->setContentSize(vh::Size(CELL_WIDTH * s, LIST_HEIGHT * s));
        item->setPosition(CELL_WIDTH * s / 2, LIST_HEIGHT * s / 2);
        cell->addChild(item);
        list->pushBackCustomItem(cell);
        items[kind] = item;
    }
    addChild(list);
    return true;
}

void WeaponItemZone::update(float dt) {
    for (WeaponItem* item : items) {
        item->update(dt);
    }
}

void WeaponItemZone::onEnterTransitionDidFinish() {
    vh::Layer::onEnterTransitionDidFinish();
    const float s = VisRect::mScaleY;
    list->setInnerContainerSize(vh::Size(KIND_COUNT * CELL_WIDTH * s, LIST_HEIGHT * s));
    GameSaveManage* save = GameSaveManage::getInstance();
    auto atFocus = [save](int kind) {
        // Relies on the level ids of neighbouring kinds lying two apart: kind 3 reads
        // SAVE_ARROW0_LEVEL + 6.
        return save->loadData(static_cast<GAME_SAVE_ID>(SAVE_ARROW0_LEVEL + 2 * kind)) == FOCUS_LEVEL;
    };
    // Higher kinds win: with kinds 1 and 4 both at level 8 the list jumps to the end. With none of
    // kinds 1 to 5 there, no jump is made.
    if (atFocus(5) || atFocus(4) || atFocus(3)) {
        list->jumpToPercentHorizontal(PERCENT_KIND_3_TO_5);
    } else if (atFocus(2)) {
        list->jumpToPercentHorizontal(PERCENT_KIND_2);
    } else if (atFocus(1)) {
        list->jumpToPercentHorizontal(PERCENT_KIND_1);
    }
}
