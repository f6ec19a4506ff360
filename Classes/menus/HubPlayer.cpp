#include "menus/HubPlayer.h"

#include "core/Param.h"
#include "data/ArrowData.h"
#include "data/ItemLevel.h"
#include "menus/WeaponItem.h"
#include "menus/WeaponItemZone.h"
#include "platform/Autoplay.h"
#include "vh/input/EventDispatcher.h"
#include "vh/scene/Director.h"
#include "vh/ui/Button.h"

namespace {

constexpr int TOP_LEVEL = 9;
constexpr int STRENGTH_ABILITY = 0;  // ArrowData ability index of the damage skill

void sendTouch(vh::TouchPhase phase, const vh::Vec2& point) {
    vh::Director::getInstance()->getEventDispatcher()->queueTouch(phase, point);
}

// True when node and all its parents are visible and its centre is on the screen; the centre in point.
bool onScreen(const vh::Node* node, vh::Vec2& point) {
    for (const vh::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    const vh::Size size = node->getContentSize();
    point = node->convertToWorldSpace(vh::Vec2(size.width / 2, size.height / 2));
    const vh::Size screen = vh::Director::getInstance()->getVisibleSize();
    const vh::Vec2 origin = vh::Director::getInstance()->getVisibleOrigin();
    return point.x > origin.x && point.y > origin.y && point.x < origin.x + screen.width &&
           point.y < origin.y + screen.height;
}

}  // namespace

HubPlayer* HubPlayer::create(WeaponItemZone* zone) {
    auto* player = new HubPlayer();
    if (!player->init(zone)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool HubPlayer::init(WeaponItemZone* zone) {
    if (!Node::init() || zone == nullptr) {
        return false;
    }
    weaponZone = zone;
    scheduleUpdate();
    return true;
}

int HubPlayer::chooseArrow(vh::Vec2& point) const {
    const ArrowData* table = ArrowData::getInstance();
    const int strength = ItemLevel::getLevel(ItemLevel::STRENGTH);
    int best = -1;
    double bestRatio = -1;
    int bestCost = 0;
    for (int kind = 0; kind < WeaponItemZone::KIND_COUNT; ++kind) {
        const WeaponItem* item = weaponZone->getItem(kind);
        if (item == nullptr || item->isLocked() || item->getLevel() >= TOP_LEVEL) {
            continue;
        }
        const int cost = item->getCost();
        const int granted = table->getAbility(kind, item->getLevel() + 1, STRENGTH_ABILITY);
        if (cost <= 0 || cost > Param::gold || granted < strength) {
            continue;
        }
        const vh::Node* button = item->getLevel() == 0
                                     ? static_cast<const vh::Node*>(item->getUnlockButton())
                                     : static_cast<const vh::Node*>(item->getUpgradeButton());
        vh::Vec2 centre;
        if (button == nullptr || !onScreen(button, centre)) {
            continue;
        }
        // Damage per gold; a level that adds no damage still counts a little, so the cheapest is kept.
        const double ratio = (granted - strength + 0.01) / cost;
        if (ratio > bestRatio || (ratio == bestRatio && cost < bestCost)) {
            best = kind;
            bestRatio = ratio;
            bestCost = cost;
            point = centre;
        }
    }
    return best;
}

void HubPlayer::update(float /*dt*/) {
    if (pressed) {
        // Up one frame after down, as a finger would: the button acts on the release.
        sendTouch(vh::TouchPhase::ENDED, pressPoint);
        pressed = false;
        ++bought;
        idleFrames = 2;
        return;
    }
    if (idleFrames > 0) {
        --idleFrames;
        return;
    }
    if (!Autoplay::isEnabled()) {
        return;
    }
    vh::Vec2 point;
    if (chooseArrow(point) < 0) {
        return;
    }
    pressPoint = point;
    sendTouch(vh::TouchPhase::BEGAN, pressPoint);
    pressed = true;
}
