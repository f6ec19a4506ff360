/*
 * Checks both halves of a purchase: a pack button sends a request to the host, and the money
 * changes later, when the host calls back. The recorder grants nothing, so after a request the
 * balance has to stay as it was. The last test calls the host's callbacks directly and follows the
 * credit into Param, the store and the hub's labels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "MenuFixture.h"
#include "PurchaseRecorder.h"
#include "menus/Research.h"
#include "menus/ShopItemZone.h"
#include "platform/AppActivityNatives.h"
#include "vh/platform/UserDefault.h"
#include "vh/ui/Button.h"

namespace {

class ShopItemZoneTest : public MenuFixture {
  protected:
    Research* openShop() {
        GameSaveManage::getInstance()->newGameInit();
        open(SCENE_RESEARCH);
        Research* hub = layer<Research>();
        touchBegan(centreOf(hub->getTabButton(Research::Tab::SHOP)));
        touchEnded(centreOf(hub->getTabButton(Research::Tab::SHOP)));
        runFrames(1);
        return hub;
    }
    vh::Vec2 buttonOf(const char* name) {
        return centreOf(layer<Research>()->getShopZone()->getChildByName(name));
    }
    // The default of -1 tells a key that was never written from a stored 0.
    static int stored(const char* key) { return vh::UserDefault::getInstance()->getIntegerForKey(key, -1); }

    // As a member it registers before SetUp runs and removes its method after TearDown, so it
    // covers the whole test.
    PurchaseRecorder host;
};

TEST_F(ShopItemZoneTest, EachPackButtonSendsItsOwnRequestAndARequestAloneChangesNothing) {
    struct Case {
        const char* button;
        const char* product;
        float price;
        int amount;
        int flag;
    };
    const Case cases[] = {
        {"shop_bt1", "goldcoin8000", 1.99f, 8000, 0},      {"shop_bt2", "goldcoin60000", 9.99f, 60000, 0},
        {"shop_bt3", "goldcoin300000", 29.99f, 300000, 0}, {"shop_bt4", "diamond25", 1.99f, 25, 1},
        {"shop_bt5", "diamond300", 14.99f, 300, 1},        {"shop_bt6", "diamond1000", 29.99f, 1000, 1},
    };
    Research* hub = openShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        host.requests.clear();
        tap(buttonOf(c.button));
        // Extra frames would bring a late credit or a repeated request to light.
        runFrames(3);
        ASSERT_EQ(host.requests.size(), 1u);
        EXPECT_EQ(host.requests[0].productId, c.product);
        EXPECT_FLOAT_EQ(host.requests[0].price, c.price);
        EXPECT_EQ(host.requests[0].amount, c.amount);
        EXPECT_EQ(host.requests[0].currencyFlag, c.flag);
        EXPECT_EQ(Param::gold, 4000);
        EXPECT_EQ(Param::stone, 20);
        EXPECT_EQ(stored("gold"), 4000);
        EXPECT_EQ(stored("magicStone"), 20);
        EXPECT_EQ(hub->getGoldText(), "4000");
    }
}

TEST_F(ShopItemZoneTest, TwoQuickPressesSendTwoRequestsAndOtherButtonsOnlyClick) {
    Research* hub = openShop();
    const vh::Vec2 pack = buttonOf("shop_bt1");
    touchBegan(pack);
    touchEnded(pack);
    // No frame runs between the two taps, so each release must send its own request at once,
    // without being merged or held back.
    touchBegan(pack);
    touchEnded(pack);
    runFrames(1);
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[1].productId, "goldcoin8000");

    vh::ui::Button* stranger = vh::ui::Button::create();
    stranger->setName("shop_bt7");
    // The handler goes by the button's name and the event: an unknown name sends nothing, nor does
    // a known pack on BEGAN.
    hub->getShopZone()->TouchEvent_ShopBt1(stranger, vh::ui::Widget::TouchEventType::ENDED);
    hub->getShopZone()->TouchEvent_ShopBt1(hub->getShopZone()->getChildByName("shop_bt2"),
                                           vh::ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(host.requests.size(), 2u);
}

TEST_F(ShopItemZoneTest, OnlyTheHostCallbackCreditsAndTheHubShowsItWithinOneFrame) {
    struct Case {
        bool gold;
        int owned;
        int amount;
        int expected;  // saturates at the int limit, in memory and in the store
    };
    // The last two cases would overflow an int: INT_MAX - 100 + 8000 has to stop at INT_MAX
    // instead of turning negative.
    for (const Case& c :
         {Case{true, 4000, 8000, 12000}, Case{false, 20, 300, 320}, Case{true, INT_MAX - 100, 8000, INT_MAX},
          Case{false, INT_MAX - 5, 1000, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(c.owned) + " + " + std::to_string(c.amount));
        Research* hub = openShop();
        const char* key = c.gold ? "gold" : "magicStone";
        GameSaveManage::getInstance()->saveData(c.gold ? SAVE_GOLD : SAVE_MAGIC_STONE, c.owned);
        (c.gold ? Param::gold : Param::stone) = c.owned;
        runFrames(1);
        if (c.gold) {
            // The JNI environment and caller are passed as null, so these functions must do their
            // work without them.
            Java_com_volleyhold_game_AppActivity_setGold(nullptr, nullptr, c.amount);
        } else {
            Java_com_volleyhold_game_AppActivity_setDiamond(nullptr, nullptr, c.amount);
        }
        // Checked before a frame runs: the credit is immediate, while the label needs the next
        // frame.
        EXPECT_EQ(c.gold ? Param::gold : Param::stone, c.expected);
        EXPECT_EQ(stored(key), c.expected);
        runFrames(1);
        EXPECT_EQ(c.gold ? hub->getGoldText() : hub->getStoneText(), std::to_string(c.expected));
    }
}

}  // namespace
