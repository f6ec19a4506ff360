#pragma once

#include <vector>

#include "data/StageRules.h"
#include "vh/base/Types.h"
#include "vh/scene/Layer.h"
#include "vh/ui/PageView.h"
#include "vh/ui/Widget.h"

namespace vh {
class Label;
class Ref;
namespace ui {
class PageView;
}
}  // namespace vh

class LevelNode;

// The level popup of one map area (map index 0, 1 or 2): 80 level tiles on 10 pages of the engine's
// page view (2 rows of 4), the page label "n/10" and a close button. Every popup opens on the page
// that holds the newest level's place within its own map. The map scene forwards its touches: a touch
// that ends within 10 design units of where it began chooses the visible tile under it (the newest
// level leads to the research hub, an older one replays at once, a locked one does nothing); a longer
// one was a swipe that only turned the page.
class LevelSelect : public vh::Layer {
  public:
    static constexpr int PAGE_COUNT = 10;
    static constexpr int LEVELS_PER_MAP = StageRules::STAGES_PER_MAP;

    // Auto-released popup of map `mapIndex`; null when init fails.
    static LevelSelect* create(int mapIndex);
    bool init(int mapIndex);

    // Page view callback: a page turn sets the page label to "%d/10".
    void pageViewEvent(vh::Ref* sender, vh::ui::PageView::EventType type);
    // Called by the map scene with screen coordinates (design units).
    void touchBegan(const vh::Vec2& point);
    void touchMoved(const vh::Vec2& point);
    void touchEnd(const vh::Vec2& point);
    // Close button: plays the click and closes the popup through the map scene.
    void TouchEvent_colseBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);

    int getMapIndex() const { return mapIndex; }
    const std::vector<LevelNode*>& getTiles() const { return tiles; }
    vh::ui::PageView* getPageView() const { return pageView; }
    // The page label's text.
    std::string getPageText() const;

    // The page every popup opens on when Param::stage is `stage`.
    static int initialPage(int stage);

  private:
    LevelSelect() = default;
    void buildPages();
    // What choosing tile `level` does.
    void chooseLevel(int level);

    std::vector<LevelNode*> tiles;         // plain links; children of the pages, in page/row/column order
    vh::ui::PageView* pageView = nullptr;  // plain link; a child
    vh::Label* pageLabel = nullptr;        // plain link; a child
    vh::Vec2 touchBeganAt;                 // screen coordinates, design units
    vh::Vec2 touchEndedAt;
    int mapIndex = 0;
};
