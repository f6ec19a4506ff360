/*
 * Drives the purchase entry points of the Android activity directly as C functions, with null for
 * the JNI environment and class. Each case seeds the working copy and the stored value with
 * different numbers, calls the entry point once and reads both back, so a credit that reaches just
 * one of them shows up.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/GameSaveManage.h"
#include "core/Param.h"
#include "platform/AppActivityNatives.h"
#include "vh/platform/UserDefault.h"

namespace {

// The host's purchase callbacks credit the working copy and the stored value; the two may differ.
class AppActivityNativesTest : public ::testing::Test {
  protected:
    void SetUp() override { vh::UserDefault::close(); }
    void TearDown() override {
        GameSaveManage::deleteInstance();
        vh::UserDefault::close();
    }
};

// Gold's owned value is the mirror of the stored one; stones keep the two apart.
struct Credit {
    const char* name;
    void (*entry)(JNIEnv*, jclass, jint);
    int* owned;
    const char* key;
    bool mirrorsStore;
};

const Credit CREDITS[] = {
    {"setGold", Java_com_volleyhold_game_AppActivity_setGold, &Param::gold, "gold", true},
    {"setDiamond", Java_com_volleyhold_game_AppActivity_setDiamond, &Param::stone, "magicStone", false},
};

// With 1200 owned, 300 stored and 500 credited, the store ends at 800 for both currencies. Gold
// then takes over the stored 800, while stones add to their own 1200 and reach 1700.
TEST_F(AppActivityNativesTest, AnEntryPointAddsTheAmountToTheOwnedAndTheStoredValue) {
    for (const Credit& credit : CREDITS) {
        SCOPED_TRACE(credit.name);
        *credit.owned = 1200;
        vh::UserDefault::getInstance()->setIntegerForKey(credit.key, 300);

        credit.entry(nullptr, nullptr, 500);

        EXPECT_EQ(*credit.owned, credit.mirrorsStore ? 800 : 1700);
        EXPECT_EQ(vh::UserDefault::getInstance()->getIntegerForKey(credit.key, 0), 800);
    }
}

TEST_F(AppActivityNativesTest, AnEntryPointSaturatesInsteadOfWrapping) {
    for (const Credit& credit : CREDITS) {
        SCOPED_TRACE(credit.name);
        *credit.owned = INT_MAX - 10;
        // Both starting values lie less than 500 below INT_MAX, so either sum would overflow.
        vh::UserDefault::getInstance()->setIntegerForKey(credit.key, INT_MAX - 100);

        credit.entry(nullptr, nullptr, 500);

        EXPECT_EQ(*credit.owned, INT_MAX);
        EXPECT_EQ(vh::UserDefault::getInstance()->getIntegerForKey(credit.key, 0), INT_MAX);
    }
}

}  // namespace
