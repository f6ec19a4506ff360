#include "menus/WeaponItem.h"

#include <cstdio>
#include <string>

#include "core/ASprite.h"
#include "core/GameSoundManage.h"
#include "core/Language.h"
#include "core/Param.h"
#include "core/UpgradeService.h"
#include "core/VisRect.h"
#include "data/ArrowData.h"
#include "data/ItemLevel.h"
#include "data/SkillData.h"
#include "menus/MenuButton.h"
#include "platform/VarnothGameAD.h"
#include "vh/base/Log.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"

namespace {

// The pack offered when gold is short.
constexpr const char* GOLD_PACK = "goldcoin60000";
constexpr float GOLD_PACK_PRICE = 9.99f;
constexpr int GOLD_PACK_AMOUNT = 60000;

// One ability's stat line and next-level line: its text key, the SkillData type of its value (-1: the
// volley count), the value's suffix, and the value gained per ability level in the next-level preview.
struct AbilityLine {
    const char* key;
    int skillType;
    const char* suffix;  // "%" for percentages
    int gainPerLevel;
};

constexpr AbilityLine LINES[WeaponItem::LINE_COUNT] = {
    {"ShangHai", toInt(SkillType::STRENGTH), "", 4},    {"SuDu", toInt(SkillType::AGILITY), "", 2},
    {"JiTui", toInt(SkillType::POWER_SHOT), "", 5},     {"BaoJi", toInt(SkillType::FATAL_BLOW), "%", 5},
    {"JianSu", toInt(SkillType::POISON_ARROW), "%", 5}, {"QiFaJianShu", -1, "", 0},
};

// Where the stat lines sit, two columns of three rows between the upgrade button and the "next level"
// ribbon, design units from the panel centre (times s); rows are a line of STAT_SIZE apart.
constexpr float STAT_XY[WeaponItem::LINE_COUNT][2] = {{-108, -60}, {-2, -60},   {-108, -79},
                                                      {-2, -79},   {-108, -98}, {-2, -98}};
constexpr float STAT_SIZE = 16;
constexpr float UPGRADE_Y = -26;  // the upgrade and unlock buttons, just above the stat lines
// Room for a stat line before the next column or the panel's rim, design units (times s); longer texts
// (English ones) shrink to fit instead of running into their neighbour.
constexpr float STAT_ROOM[2] = {104, 108};
constexpr float NEXT_X = -100;      // next-level lines, design units (times s)
constexpr float NEXT_TOP_Y = -160;  // first next-level slot; the others follow NEXT_STEP_Y below
constexpr float NEXT_STEP_Y = -22;
constexpr float NEXT_SIZE = 18;
constexpr float NEXT_ROOM = 210;  // the parchment's width under the ribbon
constexpr float NAME_X = 20;      // the name's box, right of the level badge
constexpr float NAME_ROOM = 170;

const vh::Color3B PRICE_SHORT(255, 0, 0);
const vh::Color3B PRICE_OK(0, 255, 0);
const vh::Color3B NEXT_COLOUR(125, 0, 0);

// Arrows loosed at once at multi-arrow level m.
int volleyCount(int m) {
    return m == 0 ? 1 : (m - 1) / 4 + 2;
}

std::string text(const char* key) {
    return Language::getInstance()->getStringByKey(key);
}

std::string format(const char* pattern, int value) {
    char out[32];
    std::snprintf(out, sizeof out, pattern, value);
    return out;
}

vh::Label* systemLabel(float size, const vh::Color3B& colour) {
    vh::Label* label = vh::Label::createWithSystemFont("", "Arial", size);
    label->setColor(colour);
    return label;
}

// Gives `label` a one-line box `room` design units wide (before the panel's scale): its text shrinks to
// fit rather than run past it.
void fitToLine(vh::Label* label, float room) {
    label->setDimensions(room, 0);
    label->setMaxLineCount(1);
}

void setShown(vh::Node* node, bool shown) {
    if (node) {
        node->setVisible(shown);
    }
}

}  // namespace

WeaponItem* WeaponItem::create(int kind) {
    auto* item = new WeaponItem();
    if (!item->init(kind)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool WeaponItem::init(int kindId) {
    if (kindId < 0 || kindId >= ArrowData::KIND_COUNT || !vh::Node::init()) {
        vh::logWarn("WEAPONITEM: no arrow kind %d", kindId);
        return false;
    }
    kind = kindId;
    levelIndex = ItemLevel::FIRST_ARROW_LEVEL + kind;
    lockIndex = ItemLevel::FIRST_ARROW_LOCK + kind;
    abilities.fill(0);
    level = ItemLevel::getLevel(levelIndex);
    locked = ItemLevel::getLevel(lockIndex) <= 0;
    cost = UpgradeService::arrowPrice(kind);
    buildWidgets();
    readAbilities();
    updateUI();
    return true;
}

void WeaponItem::buildWidgets() {
    const float s = VisRect::mScaleY;
    auto place = [this, s](vh::Node* node, float x, float y, int z = 0) {
        if (node) {
            node->setPosition(x, y);
            node->setScale(s);
            addChild(node, z);
        }
    };
    place(ASprite::create("weaponbg.png"), 0, 0);
    char icon[32];
    std::snprintf(icon, sizeof icon, "weaponicon%02d.png", kind);
    place(ASprite::create(icon), 1, 114 * s);
    vh::Label* name = systemLabel(22, vh::Color3B::WHITE);
    name->setString(text(ArrowData::getNameKey(kind).c_str()));
    fitToLine(name, NAME_ROOM);
    name->setHorizontalAlignment(vh::TextHAlignment::CENTER);
    place(name, NAME_X * s, 210 * s);

    levelLabel = vh::Label::createWithBMFont("upgradenums.fnt", "");
    place(levelLabel, -94 * s, 215 * s);
    for (int i = 0; i < LINE_COUNT; ++i) {
        statLabels[i] = systemLabel(STAT_SIZE, vh::Color3B::BLACK);
        fitToLine(statLabels[i], STAT_ROOM[i % 2]);
        statLabels[i]->setAnchorPoint(vh::Vec2(0, 0.5f));
        place(statLabels[i], STAT_XY[i][0] * s, STAT_XY[i][1] * s);
    }
    goldIcon = ASprite::create("gold.png");
    if (goldIcon) {
        goldIcon->setAnchorPoint(vh::Vec2(1, 0.5f));
    }
    place(goldIcon, -50 * s, 20 * s);
    costLabel = vh::Label::createWithBMFont("upgradenums.fnt", "");
    if (costLabel) {
        costLabel->setAnchorPoint(vh::Vec2(0, 0.5f));
    }
    place(costLabel, -30 * s, 20 * s);
    maxLabel = systemLabel(24, vh::Color3B::WHITE);
    maxLabel->setString(text("ManJi"));
    place(maxLabel, 0, 20 * s);

    auto onPress = [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) {
        TouchEvent_upgadeBtn(sender, type);
    };
    upgradeBtn = MenuButton::create(Language::localizedImageName("upgrade_up.png"),
                                    Language::localizedImageName("upgrade_down.png"));
    upgradeBtn->setName("upgradeBtn");
    upgradeBtn->addTouchEventListener(onPress);
    place(upgradeBtn, 0, UPGRADE_Y * s, 1);
    unlockBtn = MenuButton::create(Language::localizedImageName("unlock_up.png"),
                                   Language::localizedImageName("unlock_down.png"));
    unlockBtn->setName("unlockBtn");
    unlockBtn->addTouchEventListener(onPress);
    unlockBtn->setVisible(false);
    place(unlockBtn, 0, UPGRADE_Y * s, 1);

    nextTitle = systemLabel(24, vh::Color3B::WHITE);
    nextTitle->setString(text("XiaYiDengJi"));
    place(nextTitle, 0, -130 * s);
    for (int i = 0; i < LINE_COUNT; ++i) {
        nextLabels[i] = systemLabel(NEXT_SIZE, NEXT_COLOUR);
        fitToLine(nextLabels[i], NEXT_ROOM);
        nextLabels[i]->setAnchorPoint(vh::Vec2(0, 0.5f));
        place(nextLabels[i], NEXT_X * s, (NEXT_TOP_Y + NEXT_STEP_Y * i) * s);
    }
    // Above everything else of the panel: a locked kind shows nothing but the overlay.
    lockOverlay = ASprite::create("weaponlocked.png");
    place(lockOverlay, 0, 0, 2);
}

void WeaponItem::readAbilities() {
    for (int i = 0; i < LINE_COUNT; ++i) {
        abilities[i] = ArrowData::getInstance()->getAbility(kind, level, i);
    }
}

void WeaponItem::update(float) {
    const int storedLevel = ItemLevel::getLevel(levelIndex);
    const bool storedLocked = ItemLevel::getLevel(lockIndex) <= 0;
    if (storedLocked != locked || storedLevel != level) {
        locked = storedLocked;
        level = storedLevel;
        readAbilities();
        updateUI();
    } else if (Param::gold != colouredForGold) {
        showCostColour();  // a purchase or another panel's upgrade changed what is affordable
    }
}

void WeaponItem::TouchEvent_upgadeBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type == vh::ui::Widget::TouchEventType::ENDED && level < MAX_LEVEL) {
        upgrade();
    }
}

void WeaponItem::upgrade() {
    switch (UpgradeService::buyArrowLevel(kind)) {
        case UpgradeService::Outcome::NOT_OFFERED:
            return;  // no button is shown then; a stray call buys nothing
        case UpgradeService::Outcome::SHORT:
            VarnothGameAD::getInstance()->buyItem(GOLD_PACK, GOLD_PACK_PRICE, GOLD_PACK_AMOUNT, 0);
            return;
        case UpgradeService::Outcome::BOUGHT:
            // The design sounds the upgrade once as the level rises and again as it is paid.
            GameSoundManage::getInstance()->playSound(SOUND_BUTTON_UPGRADE);
            GameSoundManage::getInstance()->playSound(SOUND_BUTTON_UPGRADE);
            level = ItemLevel::getLevel(levelIndex);
            readAbilities();
            updateUI();
            return;
    }
}

void WeaponItem::updateUI() {
    const bool bought = level > 0;
    const bool top = level >= MAX_LEVEL;
    setShown(lockOverlay, locked);
    setShown(goldIcon, !locked && !top);
    setShown(costLabel, !locked && !top);
    setShown(maxLabel, !locked && top);
    setShown(upgradeBtn, !locked && !top && (bought || kind == 0));
    setShown(unlockBtn, !locked && !top && !(bought || kind == 0));
    setShown(levelLabel, !locked && bought);
    for (vh::Label* stat : statLabels) {
        setShown(stat, !locked && bought);
    }
    cost = UpgradeService::arrowPrice(kind);
    if (costLabel) {
        costLabel->setString(format("%d", cost));
    }
    showCostColour();
    if (levelLabel) {
        levelLabel->setString(format("%d", level));
    }
    showStats();
    showNextLevel();
}

void WeaponItem::showCostColour() {
    colouredForGold = Param::gold;
    if (costLabel) {
        costLabel->setColor(cost > Param::gold ? PRICE_SHORT : PRICE_OK);
    }
}

void WeaponItem::showStats() {
    for (int i = 0; i < LINE_COUNT; ++i) {
        const AbilityLine& line = LINES[i];
        const int value = line.skillType < 0 ? volleyCount(abilities[i])
                                             : SkillData::getValueByLevel(line.skillType, abilities[i]);
        statLabels[i]->setString(text(line.key) + format(":%d", value) + line.suffix);
    }
}

void WeaponItem::showNextLevel() {
    const float s = VisRect::mScaleY;
    const bool shown = !locked && level > 0 && level < MAX_LEVEL;
    // At the top level the ribbon says so rather than staying blank.
    setShown(nextTitle, !locked && level > 0);
    nextTitle->setString(text(level < MAX_LEVEL ? "XiaYiDengJi" : "YiDaZuiGaoJi"));
    int slot = 0;
    for (int i = 0; i < LINE_COUNT; ++i) {
        vh::Label* label = nextLabels[i];
        const int gain = shown ? ArrowData::getInstance()->getAbility(kind, level + 1, i) - abilities[i] : 0;
        label->setVisible(gain >= 1);
        if (gain < 1) {
            continue;
        }
        const AbilityLine& line = LINES[i];
        const std::string value = line.skillType < 0
                                      ? format(": %d", volleyCount(abilities[i]))
                                      : format(": + %d", line.gainPerLevel * gain) + line.suffix;
        label->setString(text(line.key) + value);
        // Lines of abilities that do not grow are left out; the shown ones close up from the top.
        label->setPosition(NEXT_X * s, (NEXT_TOP_Y + NEXT_STEP_Y * slot) * s);
        ++slot;
    }
}
