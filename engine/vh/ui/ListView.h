#pragma once

#include <functional>
#include <vector>

#include "vh/ui/ScrollView.h"

namespace vh::ui {

// A scroll view whose children are items laid out in a row (horizontal) or a column (vertical, from the
// top), with a margin between them; the inner container is sized to hold them all. A touch that ends on
// an item without dragging selects it. Items are retained while in the list.
class ListView : public ScrollView {
  public:
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    using ListViewCallback = std::function<void(Ref*, EventType)>;

    // A vertical list of size zero; auto-released.
    static ListView* create();

    // Appends / inserts an item (null is ignored) and lays the list out again.
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeAllItems();
    const std::vector<Widget*>& getItems() const { return _items; }
    // The item at `index`, or null.
    Widget* getItem(int index) const;
    // Position of `item` in the list, or -1.
    int getIndex(const Widget* item) const;
    // Index of the item last selected, or -1.
    int getCurSelectedIndex() const { return _selected; }
    // Design units between neighbouring items.
    void setItemsMargin(float margin);
    // Placement across the list's direction (default: centred).
    void setGravity(Gravity gravity);
    void setDirection(Direction direction);
    void setContentSize(const Size& size) override;

    using ScrollView::addEventListener;
    // Called with this list when an item is pressed and when the press ends on it.
    void addEventListener(ListViewCallback callback) { _listCallback = std::move(callback); }
    // Places the items and sizes the inner container (done after every change; call it after resizing
    // an item).
    void doLayout();

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

  protected:
    ListView() = default;

  private:
    // The item `node` belongs to, or -1.
    int itemIndexOf(const Node* node) const;

    std::vector<Widget*> _items;  // plain links, in order; children of the inner container
    float _margin = 0;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    int _selected = -1;
    int _pressed = -1;  // item under the current press, or -1
    ListViewCallback _listCallback;
};

}  // namespace vh::ui
