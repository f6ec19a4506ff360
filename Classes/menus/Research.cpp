/*
 * Runs the upgrade hub between battles: three item zones share one place on the screen and the tab
 * buttons decide which of them is visible. init() builds the frame, tabs, top bar and zones, and
 * gives up if a zone or one of the built-in players cannot be made. Purchases change Param::gold
 * and Param::stone elsewhere; update() compares these with the last shown values and rewrites a
 * label when they differ. Touches on the layer go to the magic zone, while buttons have their own
 * callbacks. The methods at the end give the built-in players a read-only view of stock, prices
 * and buttons.
 */
#include "menus/Research.h"

#include "SceneManage/SceneManage.h"
#include "bot/HubPlayer.h"
#include "bot/MenuPlayer.h"
#include "core/ASprite.h"
#include "core/GameSoundManage.h"
#include "core/Language.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "menus/MagicItem.h"
#include "menus/MagicItemDetail.h"
#include "menus/MagicItemZone.h"
#include "menus/MenuButton.h"
#include "menus/ShopItemZone.h"
#include "menus/WeaponItem.h"
#include "menus/WeaponItemZone.h"
#include "vh/action/CallFunc.h"
#include "vh/action/DelayTime.h"
#include "vh/action/FadeOut.h"
#include "vh/action/FadeTo.h"
#include "vh/action/RepeatForever.h"
#include "vh/action/ScaleTo.h"
#include "vh/action/Sequence.h"
#include "vh/action/Spawn.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/input/Touch.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"
#include "vh/ui/ListView.h"

namespace {

// Per tab: its zone's name and the pictures of its button when not selected / selected (default
// language names; the language variant is used).
struct TabLook {
    // Serves as the node name of both the tab button and its zone. Both are children of this
    // layer, so a lookup by this name has two candidates.
    const char* zoneName;
    const char* unselected;
    const char* selected;
    float offsetY;  // design units above the lower-right corner, times mScaleY
};

// The order is shared by the Tab values, tabButtons and zones, which are all indexed with the same
// number; a change of order has to be made in all of them. The "_down" pictures are the unselected
// look and the "_up" pictures the selected one.
constexpr TabLook TABS[3] = {
    {"WeaponItemZone", "weaponbtn_down.png", "weaponbtn_up.png", 455},
    {"MagicItemZone", "itembtn_down.png", "itembtn_up.png", 260},
    {"ShopItemZone", "shopbtn_down.png", "shopbtn_up.png", 65},
};

constexpr float TAB_INSET_X = 15.0f;    // design units from the right edge, times mScaleY
const vh::Vec2 CONTINUE_INSET(10, 10);  // from the top-right corner; y times mScaleY
const vh::Vec2 PULSE_INSET(53, 49);     // from the top-right corner; y times mScaleY
const vh::Vec2 BACK_INSET(10, -10);     // from the top-left corner; y times mScaleY
constexpr float PULSE_SCALE = 1.5f;
constexpr float PULSE_SECONDS = 2.0f;
constexpr float SECOND_PULSE_DELAY = 1.0f;  // s: the two pulses alternate
constexpr float TOP_LINE_Y = 720.0f;        // design units, times mScaleY
constexpr float LEVEL_X = 120.0f;
constexpr float GOLD_X = 380.0f;
constexpr float STONE_X = 640.0f;
constexpr float LEVEL_SIZE = 30.0f;
constexpr float TALL_SCALE_BELOW = 0.8f;  // mScaleY below this means a wide screen
constexpr float TALL_SHIFT = 10.0f;       // pulse drop on wide screens, times mScaleY
constexpr float TOP_LINE_DROP = 20.0f;    // top line drop on wide screens, times mScaleY

// Loops one pulse: for 2 s it grows to 1.5 times its size while fading out, then two zero-length
// actions set scale 1 and opacity 255 again. Without that reset the second round would start
// already grown and invisible, and nothing would be seen to move.
void runPulse(vh::Sprite* pulse) {
    auto* grow = vh::Spawn::create(vh::ScaleTo::create(PULSE_SECONDS, PULSE_SCALE),
                                   vh::FadeOut::create(PULSE_SECONDS), nullptr);
    auto* back = vh::Spawn::create(vh::ScaleTo::create(0, 1), vh::FadeTo::create(0, 255), nullptr);
    pulse->runAction(vh::RepeatForever::create(vh::Sequence::create(grow, back, nullptr)));
}

}  // namespace

vh::Scene* Research::createScene() {
    Research* layer = create();
    if (layer == nullptr) {
        return nullptr;
    }
    vh::Scene* scene = vh::Scene::create();
    scene->addChild(layer);
    return scene;
}

Research* Research::create() {
    auto* layer = new Research();
    if (!layer->init()) {
        // The layer is not yet in the autorelease pool at this point, so a failed init() has to be
        // answered with a plain delete.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Research::init() {
    if (!vh::Layer::init()) {
        return false;
    }
    // The build steps below place everything by VisRect's corners and mScaleY, so these must be
    // ready first.
    VisRect::lazyInit();
    auto* listener = vh::EventListenerTouchOneByOne::create();
    // Unlike the map's listener this one swallows: a touch that reaches the hub's layer is not
    // passed on to listeners behind it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](vh::Touch* touch, vh::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](vh::Touch* touch, vh::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](vh::Touch* touch, vh::Event* event) { onTouchEnded(touch, event); };
    vh::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setKeyboardEnabled(true);
    // Start values for the comparison in update(); buildTopBar() writes the same amounts into the
    // labels, so the first frame has nothing to refresh unless an amount changes in between.
    shownGold = Param::gold;
    shownStone = Param::stone;
    scheduleUpdate();

    buildFrame();
    buildTabs();
    buildTopBar();
    // A false result makes create() delete the layer with all that was built so far, and
    // createScene() then returns null.
    if (!buildZones()) {
        return false;
    }
    // Comes last, so a hub that fails to build does not change the music.
    GameSoundManage::getInstance()->playMusic(SOUND_COVER_BGM);
    return true;
}

void Research::buildFrame() {
    const float s = VisRect::mScaleY;
    if (vh::Sprite* background = ASprite::create("researchbg.jpg")) {
        background->setPosition(VisRect::center());
        background->setScaleY(s);
        addChild(background, -1);
    }
    vh::Sprite* left = ASprite::create("research_frame1_01.png");
    vh::Sprite* right = ASprite::create("research_frame1_03.png");
    vh::Sprite* middle = ASprite::create("research_frame1_02.png");
    // The frame is all or nothing: if one of the three pieces is missing, none is added and the
    // hub works without it.
    if (left == nullptr || right == nullptr || middle == nullptr) {
        return;
    }
    left->setAnchorPoint(vh::Vec2(0, 0.5f));
    left->setPosition(VisRect::left());
    left->setScale(s);
    right->setAnchorPoint(vh::Vec2(1, 0.5f));
    right->setPosition(VisRect::right());
    right->setScale(s);
    // The end pieces keep their proportions and the middle one is stretched over what is left.
    // Example: on a screen from x 0 to 1280 at mScaleY 0.75, ends 100 wide reach to 75 and from
    // 1205, so a middle piece 50 wide gets scale 1130 / 50 = 22.6.
    const float leftEnd = VisRect::left().x + left->getContentSize().width * s;
    const float rightStart = VisRect::right().x - right->getContentSize().width * s;
    middle->setAnchorPoint(vh::Vec2(0, 0.5f));
    middle->setPosition(leftEnd, VisRect::left().y);
    middle->setScaleY(s);
    middle->setScaleX((rightStart - leftEnd) / middle->getContentSize().width);
    // Added before the ends, so they are drawn over its edges where the pieces meet.
    addChild(middle);
    addChild(left);
    addChild(right);
}

void Research::buildTabs() {
    const float s = VisRect::mScaleY;
    for (int i = 0; i < 3; ++i) {
        const TabLook& look = TABS[i];
        // The arrows tab starts selected; the other two show their unselected picture.
        const std::string normal = Language::localizedImageName(i == 0 ? look.selected : look.unselected);
        // The pressed picture is the unselected one for each tab and stays so; selectTab()
        // replaces just the normal picture.
        vh::ui::Button* button = MenuButton::create(normal, Language::localizedImageName(look.unselected));
        button->setName(look.zoneName);
        button->setAnchorPoint(vh::Vec2(1, 0));
        button->setScale(s);
        // The anchor is the button's lower right corner, so the offsets count from the screen's
        // corner to that point. At mScaleY 0.75 the top tab sits 455 * 0.75 = 341.25 above the
        // bottom edge.
        button->setPosition(VisRect::rightBottom() + vh::Vec2(-TAB_INSET_X * s, look.offsetY * s));
        button->addTouchEventListener([this, i](vh::Ref* sender, vh::ui::Widget::TouchEventType type) {
            switch (static_cast<Tab>(i)) {
                case Tab::WEAPON:
                    TouchEvent_defenderBtn(sender, type);
                    break;
                case Tab::MAGIC:
                    TouchEvent_magicBtn(sender, type);
                    break;
                case Tab::SHOP:
                    TouchEvent_shopBtn(sender, type);
                    break;
            }
        });
        addChild(button, 2);
        button->setFocusKind("tab");
        tabButtons[i] = button;
    }
}

void Research::buildTopBar() {
    const float s = VisRect::mScaleY;
    const bool wide = s < TALL_SCALE_BELOW;
    vh::ui::Button* continueBtn = MenuButton::create("research_star_up.png", "research_star_down.png");
    continueBtn->setName("continueBtn");
    continueBtn->setFocusDefault(true);
    continueBtn->setAnchorPoint(vh::Vec2(1, 1));
    continueBtn->setScale(s);  // in step with the tabs below it
    continueBtn->setPosition(VisRect::rightTop() - vh::Vec2(CONTINUE_INSET.x, CONTINUE_INSET.y * s));
    continueBtn->addTouchEventListener([this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) {
        TouchEvent_continueBtn(sender, type);
    });
    // Both terms are subtracted from the top edge: at mScaleY 0.75 the pulses are centred 49 *
    // 0.75 + 10 * 0.75 = 44.25 below it, at 1.0 they are 49 below.
    const vh::Vec2 pulseAt =
        VisRect::rightTop() - vh::Vec2(PULSE_INSET.x, PULSE_INSET.y * s + (wide ? TALL_SHIFT * s : 0));
    vh::Sprite* firstPulse = ASprite::create("startAnimationbg.png");
    secondPulse = ASprite::create("startAnimationbg.png");
    // The pulses are decoration: if one picture cannot be made, neither is added and the continue
    // button works without them.
    if (firstPulse && secondPulse) {
        firstPulse->setPosition(pulseAt);
        secondPulse->setPosition(pulseAt);
        addChild(firstPulse, 1);
        addChild(secondPulse, 1);
        runPulse(firstPulse);
        vh::Sprite* second = secondPulse;
        // A pulse lasts 2 s, so starting the second one 1 s late keeps it half a cycle behind the
        // first for good. Until then it rests at normal size. The callback captures the sprite
        // itself, which runs the action and so exists when it fires.
        second->runAction(vh::Sequence::create(vh::DelayTime::create(SECOND_PULSE_DELAY),
                                               vh::CallFunc::create([second] { runPulse(second); }),
                                               nullptr));
    }
    addChild(continueBtn, 2);

    vh::ui::Button* backBtn = MenuButton::create("map_backbtn_up.png", "map_backbtn_down.png");
    backBtn->setName("backBtn");
    backBtn->setAnchorPoint(vh::Vec2(0, 1));
    backBtn->setScale(s);
    backBtn->setPosition(VisRect::leftTop() + vh::Vec2(BACK_INSET.x, BACK_INSET.y * s));
    backBtn->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_backBtn(sender, type); });
    addChild(backBtn, 2);

    // At mScaleY 0.75 the line is at 720 * 0.75 - 20 * 0.75 = 525; from 0.8 up there is no drop,
    // so 1.0 gives 720.
    const float lineY = TOP_LINE_Y * s - (wide ? TOP_LINE_DROP * s : 0);
    // Written once: update() refreshes gold and stone but not this label, which shows the stage as
    // it was on entry.
    levelLabel = vh::Label::createWithSystemFont(
        Language::getInstance()->getStringByKey("DengJi") + " " + std::to_string(Param::stage), "Arial",
        LEVEL_SIZE);
    levelLabel->setColor(vh::Color3B::WHITE);
    levelLabel->setAnchorPoint(vh::Vec2(0, 0.5f));
    levelLabel->setPosition(LEVEL_X, lineY);
    addChild(levelLabel, 2);

    // `label` points at the member to fill, so a single loop can build both currencies and still
    // set goldLabel and stoneLabel.
    struct Currency {
        const char* icon;
        float x;
        int value;
        vh::Label** label;
    };
    for (const Currency& currency : {Currency{"gold.png", GOLD_X, Param::gold, &goldLabel},
                                     Currency{"stone.png", STONE_X, Param::stone, &stoneLabel}}) {
        if (vh::Sprite* icon = ASprite::create(currency.icon)) {
            // The icon ends at x and the number starts at x, so a growing number extends to the
            // right and never runs into its icon.
            icon->setAnchorPoint(vh::Vec2(1, 0.5f));
            icon->setPosition(currency.x, lineY);
            addChild(icon, 2);
        }
        vh::Label* label = vh::Label::createWithBMFont("upgradenums.fnt", std::to_string(currency.value));
        // The member is set even when the font label could not be made; update() and the text
        // getters therefore test it for null.
        if (label) {
            label->setAnchorPoint(vh::Vec2(0, 0.5f));
            label->setPosition(currency.x, lineY);
            addChild(label, 2);
        }
        *currency.label = label;
    }
}

// Needs all three zones, as the touch handlers and update() use them without a null test. They
// become children only after this check.
bool Research::buildZones() {
    weaponZone = WeaponItemZone::create();
    magicZone = MagicItemZone::create();
    shopZone = ShopItemZone::create();
    if (weaponZone == nullptr || magicZone == nullptr || shopZone == nullptr) {
        return false;
    }
    // Same order as TABS; the index picks name, button and zone together.
    zones = {weaponZone, magicZone, shopZone};
    for (int i = 0; i < 3; ++i) {
        zones[i]->setName(TABS[i].zoneName);
        // Hidden zones stay alive as children, so switching tabs keeps whatever state they hold.
        zones[i]->setVisible(i == 0);
        addChild(zones[i], 1);
    }
    selected = Tab::WEAPON;
    // The built-in player's upgrade policy and its way on to the battle; they only touch while Autoplay
    // is on.
    HubPlayer* hubPlayer = HubPlayer::create(this);
    MenuPlayer* walker = MenuPlayer::create(this, hubPlayer);
    if (hubPlayer == nullptr || walker == nullptr) {
        return false;
    }
    addChild(hubPlayer);
    addChild(walker);
    return true;
}

// Sets all three buttons to the unselected picture and then marks the chosen one, so the former
// tab need not be known. Choosing the tab that is already selected gives the same result and still
// clicks. Usable after buildTabs() and buildZones(), since it writes to both arrays.
void Research::selectTab(Tab tab) {
    GameSoundManage::getInstance()->playSound(SOUND_BUTTON_CLICK);
    for (int i = 0; i < 3; ++i) {
        tabButtons[i]->loadTextureNormal(Language::localizedImageName(TABS[i].unselected),
                                         vh::ui::TextureResType::PLIST);
    }
    const int chosen = static_cast<int>(tab);
    tabButtons[chosen]->loadTextureNormal(Language::localizedImageName(TABS[chosen].selected),
                                          vh::ui::TextureResType::PLIST);
    for (int i = 0; i < 3; ++i) {
        zones[i]->setVisible(i == chosen);
    }
    selected = tab;
}

void Research::TouchEvent_defenderBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    // Tabs react as soon as the finger goes down, while the continue and back buttons wait for the
    // release, which lets a player slide off before leaving the screen.
    if (type == vh::ui::Widget::TouchEventType::BEGAN) {
        selectTab(Tab::WEAPON);
    }
}

void Research::TouchEvent_magicBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type == vh::ui::Widget::TouchEventType::BEGAN) {
        selectTab(Tab::MAGIC);
    }
}

void Research::TouchEvent_shopBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type == vh::ui::Widget::TouchEventType::BEGAN) {
        selectTab(Tab::SHOP);
    }
}

void Research::TouchEvent_continueBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    GameSoundManage::getInstance()->playSound(SOUND_BUTTON_CLICK);
    if (Param::isFirstRunMaingame) {
        // Cleared before the switch, so the loading screen is taken once and later visits go
        // straight to the battle.
        Param::isFirstRunMaingame = false;
        SceneManage::getInstance()->runSceneWithID(SCENE_MAINGAME_LOADING);
    } else {
        SceneManage::getInstance()->runSceneWithID(SCENE_MAINGAME);
    }
}

void Research::TouchEvent_backBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    GameSoundManage::getInstance()->playSound(SOUND_BUTTON_CLICK);
    SceneManage::getInstance()->runSceneWithID(SCENE_COVER);
}

void Research::onKeyReleased(vh::KeyCode key, vh::Event*) {
    if (key == vh::KeyCode::KEY_BACK) {
        GameSoundManage::getInstance()->playSound(SOUND_BUTTON_CLICK);
        SceneManage::getInstance()->runSceneWithID(SCENE_COVER);
    }
}

bool Research::onTouchBegan(vh::Touch* touch, vh::Event*) {
    // Forwarded whichever tab is selected; `selected` is not consulted here or in the two handlers
    // below.
    magicZone->touchBegan(touch->getLocation());
    // Claiming the touch is needed to receive its moved and ended events.
    return true;
}

void Research::onTouchMoved(vh::Touch* touch, vh::Event*) {
    magicZone->touchMoved(touch->getLocation());
}

void Research::onTouchEnded(vh::Touch* touch, vh::Event*) {
    magicZone->touchEnded(touch->getLocation());
}

void Research::update(float dt) {
    // The zones run before the comparison, so an amount they change in this call is shown in the
    // same frame.
    magicZone->update(dt);
    weaponZone->update(dt);
    // Comparing first avoids laying out the label's text in each frame. shownGold follows even
    // when there is no label.
    if (Param::gold != shownGold) {
        shownGold = Param::gold;
        if (goldLabel) {
            goldLabel->setString(std::to_string(shownGold));
        }
    }
    if (Param::stone != shownStone) {
        shownStone = Param::stone;
        if (stoneLabel) {
            stoneLabel->setString(std::to_string(shownStone));
        }
    }
}

int Research::getArrowKindCount() const {
    return WeaponItemZone::KIND_COUNT;
}

// Fills `arrow` from the kind's item. For a kind out of range or without an item it returns false
// and leaves `arrow` as it was, so its fields may be read only after true.
bool Research::seeArrow(int kind, ArrowSight& arrow) const {
    const WeaponItem* item =
        kind >= 0 && kind < WeaponItemZone::KIND_COUNT ? weaponZone->getItem(kind) : nullptr;
    if (item == nullptr) {
        return false;
    }
    arrow.locked = item->isLocked();
    arrow.level = item->getLevel();
    arrow.cost = item->getCost();
    // Level 0 means not bought yet, so the purchase goes through the unlock button; from level 1
    // on it is the upgrade button. The casts give both branches of the ?: one common type.
    arrow.buyButton = item->getLevel() == 0 ? static_cast<const vh::Node*>(item->getUnlockButton())
                                            : static_cast<const vh::Node*>(item->getUpgradeButton());
    return true;
}

const vh::Node* Research::getArrowList() const {
    return weaponZone->getList();
}

const vh::Node* Research::getSpellTab() const {
    return getTabButton(Tab::MAGIC);
}

const vh::Node* Research::getSpellCell(SpellKind kind) const {
    return magicZone->getCell(kind);
}

// Copies the detail panel's values at the time of the call; after another spell is picked or one
// is bought, it has to be asked again.
HubView::SpellSight Research::seeSelectedSpell() const {
    const MagicItemDetail* detail = magicZone->getDetail();
    SpellSight spell;
    spell.kind = detail->getType();
    spell.storedLevel = detail->getStoredLevel();
    spell.price = detail->getPrice();
    spell.buyButton = detail->getUpgradeButton();
    return spell;
}

const vh::Node* Research::getBackButton() const {
    // Found by the name given in buildTopBar(), as the button has no member of its own; renaming
    // it there would make this return null. The same goes for the continue button.
    return getChildByName("backBtn");
}

const vh::Node* Research::getContinueButton() const {
    return getChildByName("continueBtn");
}

// Returns what the label shows, not Param::gold: after a purchase the two can differ until the
// next update(). Without a label the text is empty.
std::string Research::getGoldText() const {
    return goldLabel ? goldLabel->getString() : "";
}

std::string Research::getStoneText() const {
    return stoneLabel ? stoneLabel->getString() : "";
}

std::string Research::getLevelText() const {
    return levelLabel ? levelLabel->getString() : "";
}
