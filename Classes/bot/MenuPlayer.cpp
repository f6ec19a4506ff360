#include "bot/MenuPlayer.h"

#include "bot/Autoplay.h"
#include "bot/HubPlayer.h"
#include "bot/HubView.h"
#include "bot/MapView.h"
#include "bot/ScreenPoint.h"
#include "bot/TitleView.h"
#include "core/Param.h"
#include "data/StageRules.h"
#include "vh/base/Log.h"

namespace {

constexpr int TAP_SETTLE_FRAMES = 2;  // after a tap, so the screen shows what it opened
constexpr int SWIPE_MOVES = 6;        // frames over which the finger travels
// Of the page width: more than the quarter page that turns a page, and the finger stays on the pages.
constexpr float SWIPE_REACH = 0.4f;
constexpr int LAST_STAGE = StageRules::MAP_COUNT * StageRules::STAGES_PER_MAP;

}  // namespace

MenuPlayer* MenuPlayer::create(const TitleView* title) {
    auto* player = new MenuPlayer();
    player->title = title;
    return createOn(player);
}

MenuPlayer* MenuPlayer::create(const MapView* map) {
    auto* player = new MenuPlayer();
    player->map = map;
    return createOn(player);
}

MenuPlayer* MenuPlayer::create(const HubView* hub, const HubPlayer* shopper) {
    auto* player = new MenuPlayer();
    player->hub = hub;
    player->shopper = shopper;
    return createOn(player);
}

MenuPlayer* MenuPlayer::createOn(MenuPlayer* player) {
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool MenuPlayer::init() {
    const bool onOneScreen = title != nullptr || map != nullptr || (hub != nullptr && shopper != nullptr);
    if (!Node::init() || !onOneScreen) {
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
    if (title != nullptr) {
        tapNode(title->getStartButton());
    } else if (map != nullptr) {
        stepMap(stage);
    } else {
        stepHub(stage);
    }
}

void MenuPlayer::stepMap(int stage) {
    const int area = map->getAreaOf(stage);
    const int openArea = map->getOpenArea();
    if (openArea < 0) {
        tapNode(map->getAreaButton(area));
    } else if (openArea != area) {
        tapNode(map->getPopupCloseButton());
    } else {
        stepPopup(stage);
    }
}

void MenuPlayer::stepPopup(int stage) {
    const vh::Node* tile = map->getPopupTile(stage);
    if (tile == nullptr) {
        giveUp(stage, "its tile is missing");
        return;
    }
    const vh::Vec2 at = tile->getParent()->convertToWorldSpace(tile->getPosition());
    // The pages come to rest after a turn: the tile is chosen only where it stays, as the eye sees it.
    const bool resting = tileSeen && at.x == lastTileAt.x && at.y == lastTileAt.y;
    lastTileAt = at;
    tileSeen = true;
    if (!resting) {
        return;
    }
    const vh::Node* pages = map->getPopupPages();
    if (ScreenPoint::inside(at, pages->convertToWorldSpace(vh::Vec2::ZERO), pages->getContentSize())) {
        finger.tap(at, TAP_SETTLE_FRAMES);
        if (stage < Param::stage) {
            Autoplay::setWantedStage(0);  // a won level's battle opens at once
        }
    } else if (swipesLeft > 0) {
        --swipesLeft;
        swipeTowards(pages, at);
    } else {
        giveUp(stage, "the pages do not turn to its tile");
    }
}

void MenuPlayer::stepHub(int stage) {
    if (stage != Param::stage) {
        tapNode(hub->getBackButton());  // an older level is chosen on the map
    } else if (shopper->isDone() && tapNode(hub->getContinueButton())) {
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

void MenuPlayer::swipeTowards(const vh::Node* pages, const vh::Vec2& tile) {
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
