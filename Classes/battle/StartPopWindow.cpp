/*
 * Builds a window from a background, a scrolling row of spell cards and three buttons, and turns
 * touches into calls on the battle. init stores the battle link, then builds the parts in turn and
 * gives up at the first one that fails. A tap runs from touchBegan, which notes the start point,
 * to touchEnded, which finds the card and reports its kind. The card's mark is not changed there
 * but in markCard, when that is called. Scrolling feeds back into the page label through a
 * listener on the row.
 */
#include "battle/StartPopWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleEvents.h"
#include "battle/StartWeaponItem.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/GameSoundMapping.h"
#include "core/VisRect.h"
#include "data/SpellTable.h"
#include "vh/base/Log.h"
#include "vh/scene/Sprite.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"
#include "vh/ui/Layout.h"

namespace {
constexpr const char* BACKGROUND_IMAGE = "magicslectbg.png";
constexpr const char* PAGE_FONT = "pagenums.fnt";

// Design units; those marked "s" are multiplied by VisRect::mScaleY.
constexpr int CARDS_IN_VIEW = 3;   // whole cards the row shows at rest; the bay holds no more
constexpr float ITEM_WIDTH = 200;  // s
// Derived from the card count so that whole cards fill the row: 3 * 200 = 600 units.
constexpr float LIST_WIDTH = CARDS_IN_VIEW * ITEM_WIDTH;  // s
constexpr float LIST_HEIGHT = 344;                        // s
constexpr float LIST_RAISE = 80;                          // s, the row's centre above the window's
constexpr float START_Y = -220;                           // s
constexpr float ARROW_X = 100;                            // s
constexpr float ARROW_Y = -120;                           // s, also the page label's
constexpr float SCROLL_SECONDS = 0.5f;
// The label's pages split the row's scroll range in equal parts, so they turn at the same places at
// every window shape.
constexpr int PAGE_COUNT = 3;

void clickSound() {
    Game::getSoundManager()->playSound(SOUND_BUTTON_CLICK);
}
}  // namespace

StartPopWindow* StartPopWindow::create(BattleEvents* events) {
    auto* window = new StartPopWindow();
    // init can fail with some parts already built. The window is not autoreleased yet at this
    // point, so it is deleted directly.
    if (!window->init(events)) {
        delete window;
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool StartPopWindow::init(BattleEvents* events) {
    if (!Layer::init()) {
        return false;
    }
    battle = events;
    setFocusScope(true);
    if (!createBackground() || !createCards() || !createButtons()) {
        return false;
    }
    return true;
}

bool StartPopWindow::createBackground() {
    vh::Sprite* background = ASprite::create(BACKGROUND_IMAGE);
    if (background == nullptr) {
        return false;
    }
    background->setScale(VisRect::mScaleY);
    background->setPosition(VisRect::center());
    addChild(background);
    return true;
}

bool StartPopWindow::createCards() {
    const float s = VisRect::mScaleY;
    const int width = static_cast<int>(LIST_WIDTH * s);
    const int height = static_cast<int>(LIST_HEIGHT * s);
    const vh::Vec2 c = VisRect::center();
    cardList = vh::ui::ListView::create();
    cardList->setDirection(vh::ui::ScrollView::Direction::HORIZONTAL);
    cardList->setBounceEnabled(true);
    cardList->setClippingEnabled(true);
    // The list does the scrolling while this window's own touchBegan and touchEnded handle the
    // taps on cards, so the list must not keep the touches to itself.
    cardList->setSwallowTouches(false);
    cardList->setTouchEnabled(true);
    cardList->setAnchorPoint(vh::Vec2(0, 0));
    cardList->setContentSize(vh::Size(static_cast<float>(width), static_cast<float>(height)));
    // The anchor is the lower left corner, so half the size is taken off the centre. At scale 1.25
    // the row is 750 by 430, and its corner lies 375 left of the centre and 215 - 100 = 115 below
    // it.
    cardList->setPosition(c.x - static_cast<float>(width / 2),
                          c.y - static_cast<float>(height / 2) + LIST_RAISE * s);
    // Cards are stored in table order and getWeaponItem looks them up by kind minus one, so the
    // table has to list the kinds from 1 upwards without gaps. One failed card fails the whole
    // window, since skipping it would shift the index of those after it.
    for (const SpellRow& row : SPELL_TABLE) {
        StartWeaponItem* card = StartWeaponItem::create(row.kind);
        if (card == nullptr) {
            vh::logError("StartPopWindow: card of spell kind %d not built", toInt(row.kind));
            return false;
        }
        vh::ui::Layout* item = vh::ui::Layout::create();
        item->setContentSize(vh::Size(ITEM_WIDTH * s, static_cast<float>(height)));
        // A card's origin is its centre, so it goes to the middle of its slot.
        card->setPosition(ITEM_WIDTH * s / 2, static_cast<float>(height) / 2);
        item->addChild(card);
        cardList->pushBackCustomItem(item);
        cards.push_back(card);
    }
    // The cast picks the base class's addEventListener, which reports scroll events; the list's
    // own version, used below, reports item selection.
    static_cast<vh::ui::ScrollView*>(cardList)->addEventListener(
        [this](vh::Ref* sender, vh::ui::ScrollView::EventType type) {
            selectedItemEventScrollView(sender, type);
        });
    cardList->addEventListener(
        [this](vh::Ref* sender, vh::ui::ListView::EventType type) { selectedItemEvent(sender, type); });
    addChild(cardList);
    return true;
}

vh::ui::Button* StartPopWindow::makeButton(const char* normal, const char* pressed,
                                           const vh::Vec2& position) {
    // Loose images or sheet frames, whichever the resource index has.
    const bool loose = ASprite::getInstance()->fileExists(normal);
    if (!loose && (ASprite::pushImage(normal) == nullptr || ASprite::pushImage(pressed) == nullptr)) {
        vh::logError("StartPopWindow: button image %s missing", normal);
        return nullptr;
    }
    vh::ui::Button* button = vh::ui::Button::create(
        normal, pressed, "", loose ? vh::ui::TextureResType::LOCAL : vh::ui::TextureResType::PLIST);
    button->setPosition(position);
    button->setScale(VisRect::mScaleY);  // in step with the window's background
    addChild(button);
    return button;
}

bool StartPopWindow::createButtons() {
    const float s = VisRect::mScaleY;
    const vh::Vec2 c = VisRect::center();
    // START_Y and ARROW_Y are negative, and subtracting their negated values moves down: at scale
    // 1 the start button is 220 below the centre, and the arrows are 120 below it and 100 to
    // either side.
    startButton = makeButton("startgamebtn_up.png", "startgamebtn_down.png", c - vh::Vec2(0, -START_Y * s));
    // This needs its own null test because the joint check of all the parts comes only after the
    // other buttons are made.
    if (startButton != nullptr) {
        startButton->setFocusDefault(true);
    }
    vh::ui::Button* left = makeButton("leftarrow.png", "", c - vh::Vec2(ARROW_X * s, -ARROW_Y * s));
    vh::ui::Button* right = makeButton("rightarrow.png", "", c + vh::Vec2(ARROW_X * s, ARROW_Y * s));
    pageLabel = vh::Label::createWithBMFont(PAGE_FONT, "1/3");
    if (startButton == nullptr || left == nullptr || right == nullptr || pageLabel == nullptr) {
        return false;
    }
    startButton->setName("startBtn");
    left->setName("pageLeftBtn");
    right->setName("pageRightBtn");
    startButton->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_startBtn(sender, type); });
    left->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_leftBtn(sender, type); });
    right->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_rightBtn(sender, type); });
    pageLabel->setAnchorPoint(vh::Vec2(0.5f, 0.5f));
    pageLabel->setScale(s);
    pageLabel->setPosition(c - vh::Vec2(0, -ARROW_Y * s));
    addChild(pageLabel);
    return true;
}

StartWeaponItem* StartPopWindow::getWeaponItem(SpellKind kind) const {
    // A kind outside the table becomes NONE here, which keeps the index within cards: kind 1 is at
    // index 0, kind 10 at index 9.
    const SpellKind known = spellKindOf(toInt(kind));
    return known != SpellKind::NONE ? cards[toInt(known) - 1] : nullptr;
}

void StartPopWindow::markCard(SpellKind kind, bool equipped) {
    if (StartWeaponItem* card = getWeaponItem(kind)) {
        card->setEquip(equipped);
    }
}

bool StartPopWindow::touchBegan(const vh::Vec2& location) {
    // The start point is what touchEnded measures the drag from, so it has to be stored for each
    // touch that is accepted here.
    touchStartX = location.x;
    touchStartY = location.y;
    if (!isVisible()) {
        return false;
    }
    // The row's corner is converted to world coordinates because the touch location is compared
    // with it in those.
    const vh::Vec2 origin = cardList->convertToWorldSpace(vh::Vec2::ZERO);
    const vh::Size& size = cardList->getContentSize();
    return vh::Rect(origin.x, origin.y, size.width, size.height).containsPoint(location);
}

void StartPopWindow::touchMoved(const vh::Vec2& location) {
    touchmoved(location);
}

void StartPopWindow::touchmoved(const vh::Vec2&) {}

void StartPopWindow::touchEnded(const vh::Vec2& location) {
    // Only the straight distance between start and end counts, not the path. A move of 6 across
    // and 8 up is exactly 10 and already a drag.
    if (std::hypot(location.x - touchStartX, location.y - touchStartY) >= DRAG_DISTANCE) {
        return;
    }
    // The search stops at the first card hit, so a tap reports at most one spell. A tap that hits
    // no card makes no sound and changes nothing.
    for (StartWeaponItem* card : cards) {
        if (card->contains(location.x, location.y)) {
            clickSound();
            battle->spellCardTapped(card->getType());
            return;
        }
    }
}

void StartPopWindow::TouchEvent_startBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    clickSound();
    battle->gamestart();
}

void StartPopWindow::TouchEvent_leftBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    clickSound();
    // The page label is not set here; it follows through the scroll listener while the row glides.
    cardList->scrollToLeft(SCROLL_SECONDS, true);
}

void StartPopWindow::TouchEvent_rightBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    clickSound();
    cardList->scrollToRight(SCROLL_SECONDS, true);
}

void StartPopWindow::selectedItemEventScrollView(vh::Ref*, vh::ui::ScrollView::EventType) {
    const float percent = cardList->getScrolledPercentHorizontal();
    // At 50 percent this gives 1 + 1 = page 2, and at 67 percent 1 + 2 = page 3. At exactly 100
    // percent the sum would be 4, which the minimum holds at 3.
    const int page = std::min(PAGE_COUNT, 1 + static_cast<int>(percent * PAGE_COUNT / 100.0f));
    pageLabel->setString(std::to_string(page) + "/" + std::to_string(PAGE_COUNT));
}

void StartPopWindow::selectedItemEvent(vh::Ref*, vh::ui::ListView::EventType) {}
