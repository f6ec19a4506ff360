/*
 * Shows the levels of one map on pages the player can swipe, and starts the level chosen. init
 * puts the popup together, and buildPages has to run before the opening page can be set.
 * touchBegan and touchEnd tell a tap from a swipe and hand the tapped tile's level to chooseLevel,
 * which sets Param::playstage and changes the scene. The level is worked out from the tile's place
 * in tiles, so the order of that list matters. Closing is left to the parent MapScene.
 */
#include "menus/LevelSelect.h"

#include "SceneManage/SceneManage.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/Language.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "menus/LevelNode.h"
#include "menus/MapScene.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"
#include "vh/ui/Layout.h"

namespace {

// Indexed by the map number, so the range 0 to 2 that init accepts must match the entries here.
const char* const MAP_NAME_KEYS[] = {"GeLanXiaoZhen", "LanDeCheng", "YueLiangWanZhuCheng"};
constexpr int COLUMNS = 4;
constexpr int ROWS = 2;
constexpr float PAGE_WIDTH = 832.0f;   // design units, times mScaleY
constexpr float PAGE_HEIGHT = 500.0f;  // design units, times mScaleY
// The column centres fall at 101, 311, 521 and 731 in a page 832 wide, which leaves 101 at both
// sides. The rows at 370 and 130 leave 130 above and below in a height of 500.
constexpr float TILE_X0 = 101.0f;      // design units inside the page, times mScaleY: the columns are centred
constexpr float TILE_DX = 210.0f;
constexpr float TILE_Y0 = 370.0f;
constexpr float TILE_DY = 240.0f;
constexpr float TITLE_X = 512.0f;  // design units
constexpr float TITLE_Y = 675.0f;  // design units, times mScaleY
constexpr float TITLE_SIZE = 24.0f;
constexpr float PAGE_LABEL_DROP = 260.0f;  // design units below the centre, times mScaleY
constexpr float CLOSE_INSET = 95.0f;       // design units from the background's corner
constexpr float SWIPE_DISTANCE = 10.0f;    // design units: a touch that moved this far was a swipe
constexpr int LEVELS_PER_PAGE = COLUMNS * ROWS;

}  // namespace

LevelSelect* LevelSelect::create(int mapIndex) {
    auto* popup = new LevelSelect();
    if (!popup->init(mapIndex)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// Turns the stage into its place m within its own map, then into a page counted from 0. A stage
// beyond the third map gives an m above LEVELS_PER_MAP and so opens the last page.
int LevelSelect::initialPage(int stage) {
    int m = stage;
    // The comparisons are strict, so the last level of a map still belongs to that map: stage
    // LEVELS_PER_MAP keeps m = LEVELS_PER_MAP instead of falling to 0.
    if (stage > 2 * LEVELS_PER_MAP) {
        m = stage - 2 * LEVELS_PER_MAP;
    } else if (stage > LEVELS_PER_MAP) {
        m = stage - LEVELS_PER_MAP;
    }
    if (m < LEVELS_PER_PAGE + 1) {
        return 0;
    }
    if (m > LEVELS_PER_MAP - LEVELS_PER_PAGE) {
        return PAGE_COUNT - 1;
    }
    // Taking off 1 keeps a page's last level on that page: m = 9 to 16 gives 1, m = 17 to 24 gives
    // 2.
    return (m - 1) / LEVELS_PER_PAGE;
}

bool LevelSelect::init(int map) {
    if (!vh::Layer::init() || map < 0 || map > 2) {
        return false;
    }
    mapIndex = map;
    setFocusScope(true);  // while it shows, keys move only between its own tiles and buttons
    const float s = VisRect::mScaleY;
    const vh::Vec2 centre = VisRect::center();

    vh::Size backgroundSize;
    if (vh::Sprite* background = ASprite::create("mappopbg.png")) {
        backgroundSize = background->getContentSize();
        background->setPosition(centre);
        background->setScale(s);
        addChild(background);
    }
    vh::Label* title = vh::Label::createWithSystemFont(
        Language::getInstance()->getStringByKey(MAP_NAME_KEYS[map]), "Arial", TITLE_SIZE);
    title->setColor(vh::Color3B::WHITE);
    title->setPosition(TITLE_X, TITLE_Y * s);
    title->setScale(s);
    addChild(title);

    buildPages();
    const int page = initialPage(Param::stage);
    pageView->setCurrentPageIndex(page);
    // The label made below already starts with the opening page, so the listener matters for later
    // turns only.
    pageView->addEventListener(
        [this](vh::Ref* sender, vh::ui::PageView::EventType type) { pageViewEvent(sender, type); });

    // The label names the page the popup opens on (not always the first).
    pageLabel = vh::Label::createWithBMFont("pagenums.fnt", std::to_string(page + 1) + "/10");
    // The label may be null when it cannot be created; pageViewEvent and getPageText allow for
    // that too.
    if (pageLabel) {
        pageLabel->setPosition(centre - vh::Vec2(0, PAGE_LABEL_DROP * s));
        addChild(pageLabel);
    }

    ASprite::pushImage("closebtn_up.png");  // loads the sheet holding the close button
    auto* close =
        vh::ui::Button::create("closebtn_up.png", "closebtn_down.png", "", vh::ui::TextureResType::PLIST);
    close->setName("closeBtn");
    // Measured from the background's upper right corner: for a picture 1000 by 600 the offset from
    // the centre is 405 and 205, times s.
    close->setPosition(centre + vh::Vec2((backgroundSize.width / 2 - CLOSE_INSET) * s,
                                         (backgroundSize.height / 2 - CLOSE_INSET) * s));
    close->setScale(s);
    close->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_colseBtn(sender, type); });
    addChild(close);
    return true;
}

void LevelSelect::buildPages() {
    const float s = VisRect::mScaleY;
    pageView = vh::ui::PageView::create();
    pageView->setContentSize(vh::Size(PAGE_WIDTH * s, PAGE_HEIGHT * s));
    pageView->setAnchorPoint(vh::Vec2(0.5f, 0.5f));
    pageView->setPosition(VisRect::center());
    // A page view that swallowed touches would keep them from other listeners, while choosing a
    // tile depends on touchBegan and touchEnd being called as well.
    pageView->setSwallowTouches(false);
    addChild(pageView);

    tiles.clear();
    for (int p = 0; p < PAGE_COUNT; ++p) {
        vh::ui::Layout* page = vh::ui::Layout::create();
        page->setContentSize(pageView->getContentSize());
        for (int r = 0; r < ROWS; ++r) {
            for (int c = 0; c < COLUMNS; ++c) {
                // Counts on across the pages, so the first tile of the second page gets 9. A tile
                // that fails is not stored and its number goes to the next place, which keeps
                // tiles[i] equal to level i + 1 of the map, as touchEnd expects.
                const int i = static_cast<int>(tiles.size()) + 1;
                LevelNode* tile = LevelNode::create(LEVELS_PER_MAP * mapIndex + i);
                if (tile == nullptr) {
                    continue;
                }
                tile->setFocusDefault(LEVELS_PER_MAP * mapIndex + i == Param::stage);
                tile->setPosition((TILE_X0 + TILE_DX * static_cast<float>(c)) * s,
                                  (TILE_Y0 - TILE_DY * static_cast<float>(r)) * s);
                page->addChild(tile);
                tiles.push_back(tile);
            }
        }
        pageView->addPage(page);
    }
}

void LevelSelect::pageViewEvent(vh::Ref*, vh::ui::PageView::EventType type) {
    if (type == vh::ui::PageView::EventType::TURNING && pageLabel) {
        // The index counts from 0, so index 2 reads "3/10". The total is fixed text here and in
        // init, and both must change along with PAGE_COUNT.
        pageLabel->setString(std::to_string(pageView->getCurrentPageIndex() + 1) + "/10");
    }
}

std::string LevelSelect::getPageText() const {
    return pageLabel ? pageLabel->getString() : "";
}

void LevelSelect::touchBegan(const vh::Vec2& point) {
    touchBeganAt = point;
}

// Nothing is tracked on the way: touchEnd compares the two end points only, so a finger that
// wanders off and comes back still counts as a tap.
void LevelSelect::touchMoved(const vh::Vec2&) {}

void LevelSelect::touchEnd(const vh::Vec2& point) {
    touchEndedAt = point;
    // A small drift is still a tap; a distance of exactly SWIPE_DISTANCE already counts as a swipe
    // and chooses nothing.
    if (Game::distance(touchBeganAt.x, touchBeganAt.y, touchEndedAt.x, touchEndedAt.y) >= SWIPE_DISTANCE) {
        return;
    }
    // Tiles of the neighbouring pages lie outside the page view, cut off by its clip; only what the
    // player sees can be chosen.
    const vh::Rect shown(pageView->convertToWorldSpace(vh::Vec2::ZERO), pageView->getContentSize());
    if (!shown.containsPoint(point)) {
        return;
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i]->press(point)) {
            chooseLevel(LEVELS_PER_MAP * mapIndex + static_cast<int>(i) + 1);
            return;
        }
    }
}

// With stage 12, level 13 is ignored without a sound, level 12 opens the research hub, and level 5
// is played again at once.
void LevelSelect::chooseLevel(int level) {
    if (level > Param::stage) {
        return;
    }
    GameSoundManage::getInstance()->playSound(SOUND_BUTTON_CLICK);
    if (level == Param::stage) {
        // The newest level is marked by 0 rather than by its number; a replay stores its own
        // number. Either value is set before the scene changes, so that the next screen can find
        // it.
        Param::playstage = 0;
        SceneManage::getInstance()->runSceneWithID(SCENE_RESEARCH);
        return;
    }
    Param::playstage = level;
    if (Param::isFirstRunMaingame) {
        // Cleared before leaving, so later replays go straight to SCENE_MAINGAME as long as the
        // flag stays false.
        Param::isFirstRunMaingame = false;
        SceneManage::getInstance()->runSceneWithID(SCENE_MAINGAME_LOADING);
    } else {
        SceneManage::getInstance()->runSceneWithID(SCENE_MAINGAME);
    }
}

void LevelSelect::TouchEvent_colseBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    GameSoundManage::getInstance()->playSound(SOUND_BUTTON_CLICK);
    // The popup does not remove itself; under a parent that is not a MapScene, the button only
    // plays its sound.
    if (auto* map = dynamic_cast<MapScene*>(getParent())) {
        map->resetWindow();
    }
}
