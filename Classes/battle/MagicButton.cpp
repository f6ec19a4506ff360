/*
 * Draws one spell slot and keeps its price current. init() builds the frame, an icon for every row
 * of SPELL_TABLE and the price, so changing the spell later only switches visibility. setType()
 * stores the kind and works out its price, while update() applies both to the picture and compares
 * the price with the wall's mana.
 */
#include "battle/MagicButton.h"

#include <cmath>
#include <string>

#include "battle/Wall.h"
#include "core/ASprite.h"
#include "core/VisRect.h"
#include "data/ItemLevel.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"
#include "data/SpellTable.h"
#include "vh/base/Log.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"

namespace {
constexpr const char* FRAME_IMAGE = "magicitem_btnbg.png";
constexpr const char* MANA_IMAGE = "magicstone.png";
constexpr const char* COST_FONT = "upgradenums.fnt";

// Each kind's icon is drawn at the button's centre, scaled down to the frame.
constexpr float ICON_SCALE = 0.497f;

// Cost number and mana icon; y values are multiplied by VisRect::_scaleY.
const vh::Vec2 COST_ANCHOR(0, 0.5f);
// The number's left edge sits at -20 and the mana icon's right edge at -30, so the gap stays 10
// units however many digits the price has.
constexpr float COST_X = -20;
constexpr float COST_Y = 65;
constexpr float COST_SCALE = 0.5f;
const vh::Vec2 MANA_ANCHOR(1, 0.5f);
constexpr float MANA_X = -30;
constexpr float MANA_Y = 60;
constexpr float MANA_SCALE = 0.4f;
}  // namespace

MagicButton* MagicButton::create(Wall* wall) {
    auto* button = new MagicButton();
    if (!button->init(wall)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

// A missing wall is refused here because update() reads it without a check.
bool MagicButton::init(Wall* newWall) {
    if (!Node::init() || newWall == nullptr) {
        return false;
    }
    wall = newWall;
    if (!createPictures()) {
        return false;
    }
    type = SpellKind::NONE;
    pressed = false;
    // A placeholder until the first setType(); the label stays hidden meanwhile, since the slot is
    // empty.
    cost = INITIAL_COST;
    costLabel->setString(std::to_string(cost));
    drawControl();
    return true;
}

bool MagicButton::createPictures() {
    background = ASprite::create(FRAME_IMAGE);
    if (background == nullptr) {
        return false;
    }
    addChild(background);
    for (const SpellRow& row : SPELL_TABLE) {
        vh::Sprite* icon = ASprite::create(row.look.icon);
        if (icon == nullptr) {
            return false;
        }
        icon->setScale(ICON_SCALE);
        addChild(icon);
        // Kind ids start at 1, so id 1 lands at index 0. The table's ids must run from 1 to
        // SPELL_KIND_COUNT without gaps, or an entry stays null and drawControl() fails on it.
        icons[toInt(row.kind) - 1] = icon;
    }
    costLabel =
        vh::Label::createWithBMFont(COST_FONT, std::to_string(INITIAL_COST), vh::TextHAlignment::LEFT);
    vh::Sprite* manaIcon = ASprite::create(MANA_IMAGE);
    if (costLabel == nullptr || manaIcon == nullptr) {
        return false;
    }
    costLabel->setAnchorPoint(COST_ANCHOR);
    costLabel->setPosition(COST_X, COST_Y * VisRect::_scaleY);
    costLabel->setScale(COST_SCALE);
    addChild(costLabel);
    manaIcon->setAnchorPoint(MANA_ANCHOR);
    manaIcon->setPosition(MANA_X, MANA_Y * VisRect::_scaleY);
    manaIcon->setScale(MANA_SCALE);
    addChild(manaIcon);
    costIcon = manaIcon;
    return true;
}

// The price is taken at the upgrade level of this moment; a later upgrade shows only after
// setType() is called again.
void MagicButton::setType(SpellKind kind) {
    const SpellKind spell = spellKindOf(toInt(kind));
    if (spell != kind) {
        // A value cast from a damaged save must not leave a slot that casts nothing known.
        vh::logWarn("MagicButton: unknown spell kind %d, slot emptied", toInt(kind));
    }
    type = spell;
    // Stays 0 for an empty slot and for a kind without a record.
    cost = 0;
    if (spell != SpellKind::NONE) {
        const SigMagic* record = MagicData::getInstance()->getMagicData(spell);
        if (record != nullptr) {
            cost = record->manaCost.valueAt(ItemLevel::getLevel(spellLevelIndex(spell)));
        }
    }
    costLabel->setString(std::to_string(cost));
}

// For a frame 80 wide centred at x 200, every x from 160 to 240 counts.
bool MagicButton::contains(float x, float y) const {
    const vh::Size size = background->getContentSize();
    const vh::Vec2 position = getPosition();
    return std::fabs(x - position.x) <= size.width / 2 && std::fabs(y - position.y) <= size.height / 2;
}

void MagicButton::drawControl() {
    for (const SpellRow& row : SPELL_TABLE) {
        // NONE matches no row, so an empty slot hides every icon.
        icons[toInt(row.kind) - 1]->setVisible(row.kind == type);
    }
    // An empty slot costs nothing to cast and shows no price.
    costLabel->setVisible(type != SpellKind::NONE);
    costIcon->setVisible(type != SpellKind::NONE);
}

void MagicButton::update(float) {
    drawControl();
    // Mana equal to the price is enough: 200 against 200 stays white, 199 turns red.
    costLabel->setColor(wall->getManaPoint() < cost ? vh::Color3B::RED : vh::Color3B::WHITE);
}

vh::Sprite* MagicButton::getIcon(SpellKind kind) const {
    // Mapping unknown values to NONE first keeps the index inside the array.
    const SpellKind spell = spellKindOf(toInt(kind));
    return spell == SpellKind::NONE ? nullptr : icons[toInt(spell) - 1];
}
