/*
 * A coin picture and an amount label driven by one countdown, life. update lowers life and raises
 * localY by a step that shrinks with it, then DarwControl shows or hides both pictures from what
 * is left and reports whether the mark goes on. reset rewinds the same object for another run.
 */
#include "battle/CoinUnit.h"

#include <string>

#include "core/ASprite.h"
#include "core/Game.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"

namespace {
constexpr const char* COIN_IMAGE = "gold.png";
constexpr const char* AMOUNT_FONT = "upgradenums.fnt";
constexpr float COIN_SCALE = 0.5f;
constexpr float LABEL_SCALE = 0.5f;
const vh::Vec2 LABEL_ANCHOR(0, 0.5f);
const vh::Vec2 LABEL_POSITION(20, 0);
// The rise per frame is coin width x life x span / RISE_DIVISOR (ms, ms).
constexpr float RISE_DIVISOR = 2000.0f * 200.0f;
}  // namespace

CoinUnit* CoinUnit::create(float x, float y, int amount) {
    auto* unit = new CoinUnit();
    if (!unit->init(x, y, amount)) {
        delete unit;
        return nullptr;
    }
    unit->autorelease();
    return unit;
}

bool CoinUnit::init(float x, float y, int newAmount) {
    if (!Node::init()) {
        return false;
    }
    goldSprite = ASprite::create(COIN_IMAGE);
    amountLabel =
        vh::Label::createWithBMFont(AMOUNT_FONT, std::to_string(newAmount), vh::TextHAlignment::CENTER);
    if (goldSprite == nullptr || amountLabel == nullptr) {
        return false;
    }
    goldSprite->setScale(COIN_SCALE);
    addChild(goldSprite);
    amountLabel->setAnchorPoint(LABEL_ANCHOR);
    amountLabel->setPosition(LABEL_POSITION);
    amountLabel->setScale(LABEL_SCALE);
    addChild(amountLabel);
    // Must come after both children exist, since reset writes to the label and hides the two
    // pictures.
    reset(x, y, newAmount);
    return true;
}

void CoinUnit::reset(float x, float y, int newAmount) {
    localX = x;
    localY = y;
    life = LIFE_MS;
    amountLabel->setString(std::to_string(newAmount));
    amount = newAmount;
    showPicture(false);
}

void CoinUnit::update(float) {
    const int span = Game::getLastSpanTime();
    life -= span;
    // Life is already lowered here, so the steps shrink from the first frame: a 40-unit coin with
    // a 16 ms span rises 40 x 584 x 16 / 400000, about 0.93 units. If the last span overshoots,
    // life is negative and the step is a tiny drop.
    localY += goldSprite->getContentSize().width * life * span / RISE_DIVISOR;
}

bool CoinUnit::DarwControl() {
    showPicture(life > 0);
    return life > 0;
}

bool CoinUnit::isPictureShown() const {
    return goldSprite->isVisible();
}

void CoinUnit::showPicture(bool shown) {
    goldSprite->setVisible(shown);
    amountLabel->setVisible(shown);
}
