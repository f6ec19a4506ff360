#include "bot/MenuPlayer.h"

#include "bot/Autoplay.h"
#include "bot/HubPlayer.h"
#include "bot/ScreenPoint.h"
#include "core/Param.h"
#include "menus/Cover.h"
#include "menus/LevelNode.h"
#include "menus/LevelSelect.h"
#include "menus/MapScene.h"
#include "menus/Research.h"
#include "vh/base/Log.h"
#include "vh/ui/Button.h"
#include "vh/ui/PageView.h"

namespace {

constexpr int TAP_SETTLE_FRAMES = 2;  // after a tap, so the screen shows what it opened
constexpr int SWIPE_MOVES = 6;        // frames over which the finger travels
// Of the page width: more than the quarter page that turns a page, and the finger stays on the pages.
constexpr float SWIPE_REACH = 0.4f;
constexpr int LAST_STAGE = MapScene::MAP_COUNT * LevelSelect::LEVELS_PER_MAP;

}  // namespace

MenuPlayer* MenuPlayer::create() {
    auto* player = new MenuPlayer();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool MenuPlayer::init() {
    if (!Node::init()) {
        return false;
    }
    scheduleUpdate();
    return true;
}

void MenuPlayer::update(float /*dt*/) {
    if (finger.step()) {
        return;
    }
    const int stage = Autoplay::getWantedStage();
    if (!Autoplay::isEnabled() || stage <= 0) {
        return;
    }
    if (stage > LAST_STAGE) {
        giveUp(stage, "there is no such level");
        return;
    }
    if (stage > Param::stage) {
        giveUp(stage, "the level is locked");
        return;
    }
    vh::Node* screen = getParent();
    if (auto* cover = dynamic_cast<Cover*>(screen)) {
        tapNode(cover->getChildByName("startBtn"));
    } else if (auto* map = dynamic_cast<MapScene*>(screen)) {
        stepMap(map, stage);
    } else if (auto* hub = dynamic_cast<Research*>(screen)) {
        stepHub(hub, stage);
    }
}

void MenuPlayer::stepMap(MapScene* map, int stage) {
    const int area = MapScene::currentMap(stage);
    LevelSelect* popup = map->getOpenPopup();
    if (popup == nullptr) {
        tapNode(map->getMapButton(area));
    } else if (popup->getMapIndex() != area) {
        tapNode(popup->getChildByName("closeBtn"));
    } else {
        stepPopup(popup, stage);
    }
}

void MenuPlayer::stepPopup(LevelSelect* popup, int stage) {
    const size_t index = static_cast<size_t>(stage - 1) % LevelSelect::LEVELS_PER_MAP;
    if (index >= popup->getTiles().size()) {
        giveUp(stage, "its tile is missing");
        return;
    }
    const LevelNode* tile = popup->getTiles()[index];
    const vh::Vec2 at = tile->getParent()->convertToWorldSpace(tile->getPosition());
    // The pages come to rest after a turn: the tile is chosen only where it stays, as the eye sees it.
    const bool resting = tileSeen && at.x == lastTileAt.x && at.y == lastTileAt.y;
    lastTileAt = at;
    tileSeen = true;
    if (!resting) {
        return;
    }
    const vh::ui::PageView* pages = popup->getPageView();
    if (ScreenPoint::inside(at, pages->convertToWorldSpace(vh::Vec2::ZERO), pages->getContentSize())) {
        finger.tap(at, TAP_SETTLE_FRAMES);
        if (stage < Param::stage) {
            Autoplay::setWantedStage(0);  // a won level's battle opens at once
        }
    } else if (swipesLeft > 0) {
        --swipesLeft;
        swipeTowards(popup, at);
    } else {
        giveUp(stage, "the pages do not turn to its tile");
    }
}

void MenuPlayer::stepHub(Research* hub, int stage) {
    if (stage != Param::stage) {
        tapNode(hub->getChildByName("backBtn"));  // an older level is chosen on the map
    } else if (hub->getHubPlayer()->isDone() && tapNode(hub->getChildByName("continueBtn"))) {
        Autoplay::setWantedStage(0);
    }
}

bool MenuPlayer::tapNode(const vh::Node* node) {
    vh::Vec2 point;
    if (node == nullptr || !ScreenPoint::onScreen(node, point)) {
        return false;
    }
    finger.tap(point, TAP_SETTLE_FRAMES);
    return true;
}

void MenuPlayer::swipeTowards(const LevelSelect* popup, const vh::Vec2& tile) {
    const vh::ui::PageView* pages = popup->getPageView();
    const vh::Vec2 from = ScreenPoint::centreOf(pages);
    // The pages follow the finger: it moves left to bring a page on the right into view.
    const float travel = (tile.x > from.x ? -1.0f : 1.0f) * pages->getContentSize().width * SWIPE_REACH;
    finger.dragAcross(from, travel, SWIPE_MOVES, 0, 0);
    tileSeen = false;
}

void MenuPlayer::giveUp(int stage, const char* reason) {
    vh::logWarn("MENUPLAYER: stage %d cannot be reached: %s", stage, reason);
    Autoplay::setWantedStage(0);
}
