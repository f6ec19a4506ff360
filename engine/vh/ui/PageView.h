#pragma once

#include <functional>

#include "vh/ui/ListView.h"

namespace vh::ui {

// A horizontal list of pages, each the size of the view, that snaps to a whole page when the finger
// lifts: to the next or previous page after a drag of more than a quarter page, otherwise back.
// TURNING is reported each time it comes to rest on a page after a turn or a scroll.
class PageView : public ListView {
  public:
    enum class EventType { TURNING };
    using PageViewCallback = std::function<void(Ref*, EventType)>;

    // Auto-released.
    static PageView* create();
    bool init() override;

    // Appends a page (resized to the view; null is ignored).
    void addPage(Widget* page);
    void insertPage(Widget* page, int index);
    void removePageAtIndex(int index);
    void removeAllPages();
    int getPageCount() const { return static_cast<int>(getItems().size()); }
    // The page shown (or being turned to).
    int getCurrentPageIndex() const { return _current; }
    // Shows page `index` at once (clamped to the pages).
    void setCurrentPageIndex(int index);
    // Turns to page `index` in 0.3 s.
    void scrollToPage(int index);
    void setContentSize(const Size& size) override;
    // Turns at once to the page holding `descendant` (and reports TURNING when the page changes).
    void scrollToShow(const Node* descendant) override;

    using ListView::addEventListener;
    // Called with this view when it comes to rest on a page.
    void addEventListener(PageViewCallback callback) { _pageCallback = std::move(callback); }

  protected:
    PageView() = default;
    void handleRelease() override;
    void onAutoScrollEnded() override;

  private:
    float pageWidth() const { return getContentSize().width; }
    int clampPage(int index) const;

    int _current = 0;
    PageViewCallback _pageCallback;
};

}  // namespace vh::ui
