/*
 * Keeps one on/off flag for double speed and a text mark whose visibility follows it. toggle and
 * follow change the flag according to the battle phase and then call show, and getSteps turns the
 * flag into a step count.
 */
#include "battle/BattleSpeed.h"

#include "core/VisRect.h"
#include "vh/text/Label.h"

namespace {
constexpr float MARK_FONT_SIZE = 30;  // design units
constexpr int MARK_OUTLINE = 3;       // pixels
const vh::Color4B MARK_COLOUR{255, 214, 64, 255};
const vh::Color4B MARK_OUTLINE_COLOUR{40, 24, 16, 255};
}  // namespace

BattleSpeed* BattleSpeed::create() {
    auto* speed = new BattleSpeed();
    if (!speed->init()) {
        delete speed;
        return nullptr;
    }
    speed->autorelease();
    return speed;
}

bool BattleSpeed::init() {
    if (!Node::init()) {
        return false;
    }
    mark = vh::Label::createWithSystemFont("\u00d72", "Arial", MARK_FONT_SIZE);
    mark->setTextColor(MARK_COLOUR);
    mark->enableOutline(MARK_OUTLINE_COLOUR, MARK_OUTLINE);
    mark->setAnchorPoint(vh::Vec2(1, 0.5f));
    // Only the vertical offset is scaled: at a scale of 1.5 the mark sits 198 units below the top,
    // still 24 from the right.
    mark->setPosition(VisRect::rightTop() -
                      vh::Vec2(MARK_FROM_RIGHT, MARK_BELOW_TOP_S * VisRect::getScaleY()));
    addChild(mark);
    show();
    return true;
}

void BattleSpeed::toggle(BattlePhase phase) {
    if (phase != BattlePhase::RUNNING && phase != BattlePhase::PAUSED) {
        return;
    }
    doubleSpeed = !doubleSpeed;
    show();
}

void BattleSpeed::follow(BattlePhase phase) {
    if (doubleSpeed && (phase == BattlePhase::ENDING || phase == BattlePhase::ENDED)) {
        doubleSpeed = false;
        show();
    }
}

int BattleSpeed::getSteps(bool clockRunning) const {
    return doubleSpeed && clockRunning ? DOUBLE_STEPS : 1;
}

void BattleSpeed::show() {
    mark->setVisible(doubleSpeed);
}
