/*
 * Works out input from the aim of a touch player, one step per frame. update chooses a target,
 * aimPoint gives the point to aim at, and the vector from the aim mark to that point becomes arrow
 * keys or a stick lean. held and stick remember what was last sent, so input goes out only when it
 * changes; a release has to update them too, as letGo does.
 */
#include "bot/KeyPlayer.h"

#include <algorithm>
#include <cmath>

#include "bot/AutoPlayer.h"
#include "bot/Autoplay.h"
#include "core/Game.h"
#include "core/Param.h"
#include "vh/input/EventDispatcher.h"
#include "vh/platform/AppRunner.h"
#include "vh/scene/Director.h"

namespace {
vh::EventDispatcher* dispatcher() {
    return vh::Director::getInstance()->getEventDispatcher();
}
}  // namespace

KeyPlayer* KeyPlayer::create(const AutoPlayer* aimer, const BattleView* view) {
    auto* player = new KeyPlayer();
    if (!player->init(aimer, view)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool KeyPlayer::init(const AutoPlayer* aimingAs, const BattleView* battle) {
    if (!Node::init() || aimingAs == nullptr || battle == nullptr) {
        return false;
    }
    aimer = aimingAs;
    view = battle;
    scheduleUpdate();
    return true;
}

void KeyPlayer::update(float) {
    if (!Autoplay::isEnabled() || Autoplay::getHand() == Autoplay::Hand::TOUCH || Param::isGameEnd) {
        letGo();
        return;
    }
    // pressStart comes first because Enter must still be released on the frame after the press,
    // when the game may already have started. A pause returns before any steering, so held keys
    // and the stick stay as they were.
    if (pressStart() || !Game::isStarted() || Game::isPaused()) {
        return;
    }
    BattleView::MonsterSight target;
    if (!aimer->chooseTarget(target)) {
        letGo();
        return;
    }
    const vh::Vec2 toAim = aimPoint(target) - view->getAimMark();
    if (Autoplay::getHand() == Autoplay::Hand::KEYS) {
        steerWithKeys(toAim);
    } else {
        steerWithStick(toAim);
    }
    setKey(vh::KeyCode::KEY_SPACE, true);
}

bool KeyPlayer::padButton(vh::KeyCode key, bool down) {
    vh::AppRunner* runner = vh::AppRunner::getInstance();
    if (Autoplay::getHand() != Autoplay::Hand::STICK || runner == nullptr) {
        return false;
    }
    const char* button = key == vh::KeyCode::KEY_SPACE ? "rt" : key == vh::KeyCode::KEY_ENTER ? "a" : nullptr;
    return button != nullptr && runner->setPadButton(button, down);
}

bool KeyPlayer::pressStart() {
    if (startPressed) {
        // Up one frame after it went down, as a tap of the button.
        setKey(vh::KeyCode::KEY_ENTER, false);
        startPressed = false;
        return true;
    }
    if (Game::isStarted() || !view->isSelectionShown()) {
        return false;
    }
    setKey(vh::KeyCode::KEY_ENTER, true);
    startPressed = true;
    return true;
}

vh::Vec2 KeyPlayer::aimPoint(const BattleView::MonsterSight& target) {
    const int span = Game::getLastSpanTime();
    // A newly chosen target has no earlier x of its own, so its walk counts as 0 for one frame.
    const float walked = target.id == lastTarget ? lastTargetX - target.walkX : 0;
    // Only movement towards smaller x counts as walking. A step from 500 to 498 with a span of 16
    // gives 2 * 1000 / 16 = 125; a span of 0 gives 0, which avoids the division.
    const float speed = span > 0 ? std::max(0.0f, walked) * 1000.0f / static_cast<float>(span) : 0;
    lastTarget = target.id;
    lastTargetX = target.walkX;
    return aimer->leadPoint(target, speed);
}

void KeyPlayer::steerWithKeys(const vh::Vec2& toAim) {
    setKey(vh::KeyCode::KEY_RIGHT, toAim.x > CLOSE_ENOUGH);
    setKey(vh::KeyCode::KEY_LEFT, toAim.x < -CLOSE_ENOUGH);
    setKey(vh::KeyCode::KEY_UP, toAim.y > CLOSE_ENOUGH);
    setKey(vh::KeyCode::KEY_DOWN, toAim.y < -CLOSE_ENOUGH);
}

void KeyPlayer::steerWithStick(const vh::Vec2& toAim) {
    const float distance = toAim.length();
    vh::Vec2 lean;
    // A toAim of (45, 60) has distance 75, so share is 0.5 / 75 and the lean (0.3, 0.4). The test
    // also keeps a zero distance out of the division.
    if (distance > CLOSE_ENOUGH) {
        // Rounded as a pad's axes are, so the queue carries what a controller would send.
        const float share = std::min(1.0f, distance / FULL_LEAN_AT) / distance;
        lean = vh::Vec2(std::round(toAim.x * share * 100) / 100, std::round(toAim.y * share * 100) / 100);
    }
    if (lean != stick) {
        stick = lean;
        moveStick(lean);
    }
}

void KeyPlayer::moveStick(const vh::Vec2& lean) {
    vh::AppRunner* runner = vh::AppRunner::getInstance();
    if (runner == nullptr || !runner->setPadStick(vh::EventDispatcher::STICK_LEFT, lean)) {
        dispatcher()->queueStick(vh::EventDispatcher::STICK_LEFT, lean);
    }
}

void KeyPlayer::setKey(vh::KeyCode key, bool down) {
    // The key code indexes held directly, so it must not lie beyond KEY_F12.
    bool& state = held[static_cast<int>(key)];
    if (state != down) {
        state = down;
        if (!padButton(key, down)) {
            dispatcher()->queueKey(key, down);
        }
    }
}

void KeyPlayer::letGo() {
    for (int i = 0; i <= static_cast<int>(vh::KeyCode::KEY_F12); ++i) {
        setKey(static_cast<vh::KeyCode>(i), false);
    }
    startPressed = false;
    if (stick != vh::Vec2::ZERO) {
        stick = vh::Vec2::ZERO;
        moveStick(stick);
    }
    // With the target forgotten, the next one starts with no walk, even if it is the same monster.
    lastTarget = nullptr;
}
