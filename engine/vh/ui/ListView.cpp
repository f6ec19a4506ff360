/*
 * Keeps an ordered list of item widgets and places them one after another inside the scroll view's
 * inner container. Changes to the items, margin, gravity, direction or size end in doLayout, which
 * measures the items, sizes the container and then positions each one. Touches arrive through
 * interceptTouchEvent, which lets the scroll view handle dragging first and then works out which
 * item was pressed. The _items vector holds plain links, so it has to stay in step with the
 * container's children.
 */
#include "vh/ui/ListView.h"

#include <algorithm>

namespace vh::ui {

ListView* ListView::create() {
    auto* list = new ListView();
    list->init();
    list->autorelease();
    return list;
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<int>(_items.size()));
}

void ListView::insertCustomItem(Widget* item, int index) {
    if (!item) {
        return;
    }
    // An index out of range is moved to the nearest end: -5 inserts at the front, 99 in a list of
    // three appends.
    index = std::clamp(index, 0, static_cast<int>(_items.size()));
    _items.insert(_items.begin() + index, item);
    addChild(item);
    doLayout();
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (!item) {
        return;
    }
    // The link is dropped before the child is removed, as the removal may destroy the item.
    _items.erase(_items.begin() + index);
    removeChild(item, true);
    doLayout();
}

void ListView::removeAllItems() {
    for (Widget* item : _items) {
        removeChild(item, true);
    }
    _items.clear();
    _selected = -1;
    doLayout();
}

Widget* ListView::getItem(int index) const {
    return index >= 0 && index < static_cast<int>(_items.size()) ? _items[static_cast<size_t>(index)]
                                                                 : nullptr;
}

int ListView::getIndex(const Widget* item) const {
    const auto found = std::find(_items.begin(), _items.end(), item);
    return found == _items.end() ? -1 : static_cast<int>(found - _items.begin());
}

void ListView::setItemsMargin(float margin) {
    _margin = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    doLayout();
}

void ListView::doLayout() {
    // The size can be set before init has made the inner container; there is nothing to lay out
    // then.
    if (!getInnerContainer()) {
        return;
    }
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float length = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        const Rect box = _items[i]->getBoundingBox();
        // The margin counts between items but not before the first: three items 40 high with a
        // margin of 10 need 140.
        length += (horizontal ? box.size.width : box.size.height) + (i > 0 ? _margin : 0);
    }
    const Size& view = getContentSize();
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    const Size inner = getInnerContainerSize();
    // Starts from the container's height rather than from length, because the container is at
    // least as large as the view. With length 140 in a view 200 high, the first item's top is at
    // 200 and the free space stays at the bottom.
    float pen = horizontal ? 0 : inner.height;  // horizontal: left edge of the next item; vertical: top edge
    for (Widget* item : _items) {
        const Rect box = item->getBoundingBox();
        // Offset from the item's bounding box corner to its position.
        const Vec2 toPosition = item->getPosition() - box.origin;
        Vec2 corner;
        if (horizontal) {
            float y = (inner.height - box.size.height) / 2;
            if (_gravity == Gravity::TOP) {
                y = inner.height - box.size.height;
            } else if (_gravity == Gravity::BOTTOM) {
                y = 0;
            }
            corner = Vec2(pen, y);
            pen += box.size.width + _margin;
        } else {
            // Gravity values meant for the other direction fall through to this centred position:
            // an item 100 wide in a container 300 wide gets x = 100.
            float x = (inner.width - box.size.width) / 2;
            if (_gravity == Gravity::LEFT) {
                x = 0;
            } else if (_gravity == Gravity::RIGHT) {
                x = inner.width - box.size.width;
            }
            pen -= box.size.height;
            corner = Vec2(x, pen);
            pen -= _margin;
        }
        item->setPosition(corner + toPosition);
    }
}

// Climbs from the touched node to the item that holds it, so a press on a button inside an item
// counts for that item. A parent that is no Widget casts to null, which is not found because null
// items are not accepted.
int ListView::itemIndexOf(const Node* node) const {
    for (; node && node != getInnerContainer(); node = node->getParent()) {
        const int index = getIndex(dynamic_cast<const Widget*>(node));
        if (index >= 0) {
            return index;
        }
    }
    return -1;
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    ScrollView::interceptTouchEvent(type, sender, touch);
    // The view's own touches come with itself as sender and belong to no item.
    if (sender == this) {
        return;
    }
    if (type == TouchEventType::BEGAN) {
        _pressed = itemIndexOf(sender);
        if (_pressed >= 0 && _listCallback) {
            _listCallback(this, EventType::ON_SELECTED_ITEM_START);
        }
    } else if (type == TouchEventType::ENDED || type == TouchEventType::CANCELED) {
        // The selection is updated before the callback, so getCurSelectedIndex already gives the
        // new item there. A cancelled press reports its end too but leaves the selection alone.
        if (_pressed >= 0 && type == TouchEventType::ENDED) {
            _selected = _pressed;
        }
        if (_pressed >= 0 && _listCallback) {
            _listCallback(this, EventType::ON_SELECTED_ITEM_END);
        }
        _pressed = -1;
    }
}

}  // namespace vh::ui
