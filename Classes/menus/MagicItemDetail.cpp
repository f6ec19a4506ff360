/*
 * Shows one spell at a time and sells its next level. setType reads the stored level and price and
 * writes them into the widgets; upgrade hands the purchase to UpgradeService and calls setType
 * again after a success, so the panel's level and price are copies that only setType refreshes.
 * The owner has to call update each frame, which re-colours the price when Param::stone has
 * changed since the last colouring. Icons, the stone and the bitmap-font labels may be missing and
 * are tested before use.
 */
#include "menus/MagicItemDetail.h"

#include "core/ASprite.h"
#include "core/GameSoundManage.h"
#include "core/Language.h"
#include "core/Param.h"
#include "core/UpgradeService.h"
#include "core/VisRect.h"
#include "data/ItemLevel.h"
#include "data/SpellLook.h"
#include "menus/MenuButton.h"
#include "platform/VarnothGameAD.h"
#include "vh/base/Log.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"

namespace {

// The pack offered when magic stones are short.
constexpr const char* STONE_PACK = "diamond300";
constexpr float STONE_PACK_PRICE = 14.99f;
constexpr int STONE_PACK_AMOUNT = 300;

// Everything below is drawn for the 4:3 screen and scaled by VisRect::mScaleY with the panel: design
// units from the panel's centre, before that scale.
constexpr float PRICE_SCALE = 0.5f;
// The name's one-line box right of the level badge, inside the title band.
constexpr float NAME_X = 15, NAME_Y = 220, NAME_WIDTH = 180;
// The description's box: the parchment under the upgrade button.
constexpr float DESCRIPTION_X = -6, DESCRIPTION_Y = -125;
constexpr float DESCRIPTION_WIDTH = 196;
constexpr float DESCRIPTION_HEIGHT = 116;
const vh::Color3B PRICE_SHORT(255, 0, 0);
const vh::Color3B PRICE_OK(0, 255, 0);

}  // namespace

MagicItemDetail* MagicItemDetail::creat() {
    auto* panel = new MagicItemDetail();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool MagicItemDetail::init() {
    if (!vh::Node::init()) {
        return false;
    }
    const float s = VisRect::mScaleY;
    if (vh::Sprite* background = ASprite::create("magicitembg.png")) {
        background->setPosition(-5 * s, 10 * s);
        background->setScale(s);
        addChild(background);
    }
    // One hidden icon per table row is made up front, and switching spells only changes which one
    // is visible. A picture that cannot be made leaves null in its slot, which getIcon then
    // returns.
    for (const SpellRow& row : SPELL_TABLE) {
        vh::Sprite* icon = ASprite::create(row.look.icon);
        if (icon) {
            icon->setPosition(0, 130 * s);
            icon->setScale(s);
            icon->setVisible(false);
            addChild(icon, 1);
        }
        // Kinds start at 1 and slots at 0, so kind 1 goes to slot 0; drawcontrol and getIcon use
        // the same offset.
        icons[toInt(row.kind) - 1] = icon;
    }
    nameLabel =
        vh::Label::createWithSystemFont("", "Arial", 22, vh::Size(NAME_WIDTH, 0), vh::TextHAlignment::CENTER);
    nameLabel->setMaxLineCount(1);
    nameLabel->setColor(vh::Color3B::WHITE);
    nameLabel->setScale(s);
    nameLabel->setPosition(NAME_X * s, NAME_Y * s);
    addChild(nameLabel, 1);
    levelLabel = vh::Label::createWithBMFont("upgradenums.fnt", "");
    if (levelLabel) {
        levelLabel->setPosition(-100 * s, 225 * s);
        levelLabel->setScale(s);
        addChild(levelLabel, 1);
    }
    stoneIcon = ASprite::create("stone.png");
    if (stoneIcon) {
        stoneIcon->setPosition(-50 * s, 30 * s);
        stoneIcon->setScale(PRICE_SCALE * s);
        addChild(stoneIcon, 1);
    }
    priceLabel = vh::Label::createWithBMFont("upgradenums.fnt", "");
    if (priceLabel) {
        priceLabel->setPosition(0, 30 * s);
        priceLabel->setScale(PRICE_SCALE * s);
        addChild(priceLabel, 1);
    }
    maxLabel = vh::Label::createWithSystemFont(Language::getInstance()->getStringByKey("ManJi"), "Arial", 24);
    maxLabel->setScale(s);
    maxLabel->setPosition(0, 30 * s);
    addChild(maxLabel, 1);
    upgradeBtn = MenuButton::create(Language::localizedImageName("upgrade_up.png"),
                                    Language::localizedImageName("upgrade_down.png"));
    upgradeBtn->setName("upgradeBtn");
    upgradeBtn->setPosition(0, -30 * s);
    upgradeBtn->setScale(s);
    upgradeBtn->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType t) { TouchEvent_upgadeBtn(sender, t); });
    addChild(upgradeBtn, 1);
    descriptionLabel =
        vh::Label::createWithSystemFont("", "Arial", 24, vh::Size(DESCRIPTION_WIDTH, DESCRIPTION_HEIGHT));
    descriptionLabel->setColor(vh::Color3B::BLACK);
    descriptionLabel->setScale(s);
    descriptionLabel->setPosition(DESCRIPTION_X * s, DESCRIPTION_Y * s);
    addChild(descriptionLabel, 1);
    // Runs last because setType writes to the name, MAX and description labels and the button
    // without checking them, so they have to exist by now.
    setType(SpellKind::FALLING_STONE);
    return true;
}

// Reloads what is shown for the kind from the stored data, so calling it again with the current
// kind refreshes the panel. An unknown kind returns before any member changes, leaving the
// previous spell on show.
void MagicItemDetail::setType(SpellKind kind) {
    const SpellKind spell = spellKindOf(toInt(kind));
    if (spell == SpellKind::NONE) {
        vh::logWarn("MAGICITEMDETAIL: no spell kind %d", toInt(kind));
        return;
    }
    type = spell;
    const SpellLook& look = SpellLook::of(spell);
    Language* language = Language::getInstance();
    nameText = language->getStringByKey(look.nameKey);
    const int index = spellLevelIndex(spell);
    storedLevel = ItemLevel::getLevel(index);
    price = UpgradeService::spellPrice(spell);
    if (levelLabel) {
        levelLabel->setString(std::to_string(storedLevel + 1));
    }
    nameLabel->setString(nameText);
    descriptionLabel->setString(language->getStringByKey(look.descriptionKey));
    if (priceLabel) {
        priceLabel->setString(std::to_string(price));
    }
    showPriceColour();
    // At the top level the button and price give way to the MAX label: at stored 7 the badge reads
    // 8 and the button shows, at stored 8 it reads 9 and the button is gone.
    const bool top = storedLevel >= MAX_STORED_LEVEL;
    upgradeBtn->setVisible(!top);
    // A level that cannot be bought shows no price.
    maxLabel->setVisible(top);
    if (priceLabel) {
        priceLabel->setVisible(!top);
    }
    if (stoneIcon) {
        stoneIcon->setVisible(!top);
    }
    drawcontrol();
}

void MagicItemDetail::upgrade() {
    switch (UpgradeService::buySpellLevel(type)) {
        case UpgradeService::Outcome::NOT_OFFERED:
            return;  // the button is hidden then; a stray call buys nothing
        case UpgradeService::Outcome::SHORT:
            // Only the sale is requested here; the level and labels stay as they are. If stones
            // arrive later, update() turns the price green once they cover it, and the player
            // presses again to buy the level.
            VarnothGameAD::getInstance()->buyItem(STONE_PACK, STONE_PACK_PRICE, STONE_PACK_AMOUNT, 1);
            return;
        case UpgradeService::Outcome::BOUGHT:
            GameSoundManage::getInstance()->playSound(SOUND_BUTTON_UPGRADE);
            setType(type);
            return;
    }
}

void MagicItemDetail::TouchEvent_upgadeBtn(vh::Ref*, vh::ui::Widget::TouchEventType t) {
    // storedLevel is the value setType last read, so at the top level a press is dropped here
    // before UpgradeService is asked.
    if (t == vh::ui::Widget::TouchEventType::ENDED && storedLevel < MAX_STORED_LEVEL) {
        upgrade();
    }
}

void MagicItemDetail::update(float) {
    drawcontrol();
    // colouredForStone holds the amount the current colour was chosen for, so the label is touched
    // only when the balance has moved, whatever changed it.
    if (Param::stone != colouredForStone) {
        showPriceColour();
    }
}

vh::Sprite* MagicItemDetail::getIcon(SpellKind kind) const {
    const SpellKind known = spellKindOf(toInt(kind));
    return known != SpellKind::NONE ? icons[toInt(known) - 1] : nullptr;
}

void MagicItemDetail::drawcontrol() {
    for (const SpellRow& row : SPELL_TABLE) {
        if (vh::Sprite* icon = icons[toInt(row.kind) - 1]) {
            icon->setVisible(row.kind == type);
        }
    }
}

void MagicItemDetail::showPriceColour() {
    colouredForStone = Param::stone;
    if (priceLabel) {
        // Having exactly the price is enough: at a price of 50, 50 stones give green and 49 give
        // red.
        priceLabel->setColor(price > Param::stone ? PRICE_SHORT : PRICE_OK);
    }
}
