/*
 * Holds one page index, _current, and derives the container offset from it: page i shows at x = -i
 * * page width. Adding, removing or resizing pages keeps that index, clamps it to the pages left
 * and jumps to its offset again. A finger release picks a target index and glides there; the end
 * of that glide, through onAutoScrollEnded, reports TURNING.
 */
#include "vh/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace vh::ui {

namespace {

constexpr float kTurnSeconds = 0.3f;
constexpr float kTurnShare = 0.25f;  // share of a page the finger must drag to turn it

}  // namespace

PageView* PageView::create() {
    auto* view = new PageView();
    view->init();
    view->autorelease();
    return view;
}

bool PageView::init() {
    if (!ListView::init()) {
        return false;
    }
    setDirection(Direction::HORIZONTAL);
    setInertiaScrollEnabled(false);
    return true;
}

int PageView::clampPage(int index) const {
    // The inner max keeps the upper bound at 0 for an empty view, since std::clamp needs low <=
    // high.
    return std::clamp(index, 0, std::max(0, getPageCount() - 1));
}

void PageView::addPage(Widget* page) {
    insertPage(page, getPageCount());
}

void PageView::insertPage(Widget* page, int index) {
    if (!page) {
        return;
    }
    page->setContentSize(getContentSize());
    insertCustomItem(page, index);
    setCurrentPageIndex(_current);
}

void PageView::removePageAtIndex(int index) {
    removeItem(index);
    setCurrentPageIndex(_current);
}

void PageView::removeAllPages() {
    removeAllItems();
    setCurrentPageIndex(0);
}

void PageView::setContentSize(const Size& size) {
    for (Widget* page : getItems()) {
        page->setContentSize(size);
    }
    ListView::setContentSize(size);
    setCurrentPageIndex(_current);
}

void PageView::setCurrentPageIndex(int index) {
    _current = clampPage(index);
    startAutoScroll(Vec2(-pageWidth() * static_cast<float>(_current), 0), 0, false);
}

void PageView::scrollToShow(const Node* descendant) {
    for (int i = 0; i < getPageCount(); ++i) {
        for (const Node* up = descendant; up != nullptr; up = up->getParent()) {
            if (up != getItems()[static_cast<size_t>(i)]) {
                continue;
            }
            if (i != _current) {
                setCurrentPageIndex(i);
                // A jump of zero seconds never reaches the glide's end in update, so TURNING is
                // reported by hand here.
                onAutoScrollEnded();
            }
            return;
        }
    }
}

void PageView::scrollToPage(int index) {
    _current = clampPage(index);
    startAutoScroll(Vec2(-pageWidth() * static_cast<float>(_current), 0), kTurnSeconds, true);
}

void PageView::handleRelease() {
    if (pageWidth() <= 0) {
        return;
    }
    // Pages dragged since the page at rest: positive towards later pages.
    const float dragged = -getInnerContainerPosition().x / pageWidth() - static_cast<float>(_current);
    int target = _current;
    // Past a quarter page each further started page counts: 0.3 gives ceil(0.05) = 1 page, 1.3
    // gives ceil(1.05) = 2, while 0.2 glides back to _current.
    if (dragged > kTurnShare) {
        target = _current + static_cast<int>(std::ceil(dragged - kTurnShare));
    } else if (dragged < -kTurnShare) {
        target = _current - static_cast<int>(std::ceil(-dragged - kTurnShare));
    }
    scrollToPage(target);
}

void PageView::onAutoScrollEnded() {
    if (_pageCallback) {
        _pageCallback(this, EventType::TURNING);
    }
}

}  // namespace vh::ui
