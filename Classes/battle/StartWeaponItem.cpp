/*
 * Builds a spell card from the spell's data, look and current upgrade level, and answers whether a
 * point lies on it. init checks the kind, reads level and cost, adds the images and then has
 * createTexts add the labels, which show the values just read. Two backgrounds lie on top of each
 * other, and setEquip shows one and hides the other. The unselected one also gives contains the
 * card's size.
 */
#include "battle/StartWeaponItem.h"

#include <string>

#include "core/ASprite.h"
#include "core/Language.h"
#include "core/VisRect.h"
#include "data/ItemLevel.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"
#include "data/SpellLook.h"
#include "data/SpellTable.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"

namespace {
constexpr const char* UNSELECTED_IMAGE = "cardunselect.png";
constexpr const char* SELECTED_IMAGE = "cardselected.png";
constexpr const char* MANA_IMAGE = "magicstone.png";
constexpr const char* NUMBER_FONT = "upgradenums.fnt";

// Offsets from the card's centre in design units; those marked "s" are multiplied by VisRect::mScaleY.
constexpr float ICON_Y = 50;  // s
// The name's one-line box, right of the level badge and inside the card's top band.
constexpr float NAME_X = 18;
constexpr float NAME_Y = 125;  // s
constexpr float NAME_BOX_W = 118;
constexpr float LEVEL_X = -70;  // s
constexpr float LEVEL_Y = 135;  // s
constexpr float MANA_X = -50;   // s
constexpr float COST_Y = -18;   // s, also the mana icon's
// The description's box: the parchment below the cost strip, inside the card's rim.
constexpr float DESCRIPTION_Y = -92;  // s
constexpr float DESCRIPTION_BOX_W = 146;
constexpr float DESCRIPTION_BOX_H = 108;
constexpr float TEXT_SIZE = 18;
constexpr float NUMBER_SCALE = 0.5f;
constexpr float MANA_SCALE = 0.4f;
const vh::Color4B DESCRIPTION_COLOUR(89, 51, 13, 255);
}  // namespace

StartWeaponItem* StartWeaponItem::create(SpellKind kind) {
    auto* card = new StartWeaponItem();
    if (!card->init(kind)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool StartWeaponItem::init(SpellKind kind) {
    // An unknown kind becomes NONE here and is refused below together with missing data, before
    // the data is read.
    const SpellKind spell = spellKindOf(toInt(kind));
    const SigMagic* data = MagicData::getInstance()->getMagicData(spell);
    if (!Node::init() || spell == SpellKind::NONE || data == nullptr) {
        return false;
    }
    // Set before createTexts runs, because that looks up the name and description by type.
    type = spell;
    setFocusKind("card");
    setName("spellCard" + std::to_string(toInt(spell)));  // how scripts and tools find a card
    level = ItemLevel::getLevel(spellLevelIndex(spell));
    // The cost depends on the level, so the level has to be read first. Neither is refreshed
    // later: after an upgrade a new card is needed to show the new values.
    cost = data->manaCost.valueAt(level);
    const float s = VisRect::mScaleY;
    unselectedBg = ASprite::create(UNSELECTED_IMAGE);
    selectedBg = ASprite::create(SELECTED_IMAGE);
    vh::Sprite* icon = ASprite::create(SpellLook::of(spell).icon);
    vh::Sprite* mana = ASprite::create(MANA_IMAGE);
    if (unselectedBg == nullptr || selectedBg == nullptr || icon == nullptr || mana == nullptr) {
        return false;
    }
    for (vh::Sprite* bg : {unselectedBg, selectedBg}) {
        bg->setScale(s);
        addChild(bg);
    }
    icon->setScale(s);
    icon->setPosition(0, ICON_Y * s);
    addChild(icon);
    mana->setScale(MANA_SCALE * s);
    mana->setPosition(MANA_X * s, COST_Y * s);
    addChild(mana);
    if (!createTexts()) {
        return false;
    }
    // This comes last because setEquip uses both backgrounds without a null test. Until it runs,
    // neither of them has been hidden.
    setEquip(false);
    return true;
}

bool StartWeaponItem::createTexts() {
    const float s = VisRect::mScaleY;
    const SpellLook& look = SpellLook::of(type);
    Language* strings = Language::getInstance();
    // The box is in unscaled units and the finished label is scaled afterwards, so the text is
    // laid out in the same 118 units at every window scale. Height 0 leaves the box height open,
    // and the line limit below keeps the name to one line.
    vh::Label* name = vh::Label::createWithSystemFont(strings->getStringByKey(look.nameKey), "", TEXT_SIZE,
                                                      vh::Size(NAME_BOX_W, 0), vh::TextHAlignment::CENTER);
    name->setMaxLineCount(1);
    name->setScale(s);
    name->setPosition(NAME_X, NAME_Y * s);
    addChild(name);
    vh::Label* description =
        vh::Label::createWithSystemFont(strings->getStringByKey(look.descriptionKey), "", TEXT_SIZE,
                                        vh::Size(DESCRIPTION_BOX_W, DESCRIPTION_BOX_H));
    description->setTextColor(DESCRIPTION_COLOUR);
    description->setScale(s);
    description->setPosition(0, DESCRIPTION_Y * s);
    addChild(description);
    // Levels count from 0 inside the game and from 1 on the card, so level 0 is shown as "1".
    levelLabel = vh::Label::createWithBMFont(NUMBER_FONT, std::to_string(level + 1));
    costLabel = vh::Label::createWithBMFont(NUMBER_FONT, std::to_string(cost));
    if (levelLabel == nullptr || costLabel == nullptr) {
        return false;
    }
    levelLabel->setScale(NUMBER_SCALE * s);
    levelLabel->setPosition(LEVEL_X * s, LEVEL_Y * s);
    addChild(levelLabel);
    costLabel->setAnchorPoint(vh::Vec2(0.5f, 0.5f));
    costLabel->setScale(NUMBER_SCALE * s);
    costLabel->setPosition(0, COST_Y * s);
    addChild(costLabel);
    return true;
}

void StartWeaponItem::setEquip(bool equip) {
    // Changes only this card's flag and picture; it neither saves anything nor tells the battle.
    equiped = equip;
    selectedBg->setVisible(equip);
    unselectedBg->setVisible(!equip);
}

bool StartWeaponItem::contains(float x, float y) const {
    // The position is relative to the parent, so the parent converts it; this takes in any
    // scrolling of the list. A card without a parent uses its position as it is.
    const vh::Vec2 world =
        getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    // The background is scaled with the window; the card is the size drawn.
    const vh::Size& content = unselectedBg->getContentSize();
    const vh::Size size(content.width * unselectedBg->getScaleX(),
                        content.height * unselectedBg->getScaleY());
    // With content 160 wide at scale 1.25 the card is 200 wide, so a centre at x 500 accepts x
    // above 400 and below 600. The edges themselves are outside, so two cards that just touch
    // never both claim a point.
    return world.x - size.width / 2 < x && x < world.x + size.width / 2 && world.y - size.height / 2 < y &&
           y < world.y + size.height / 2;
}
