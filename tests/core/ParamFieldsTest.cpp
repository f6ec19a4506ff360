/*
 * Tests the table that gives the int and bool statics of Param names, so that a member can be
 * looked up and set by a string. The first test checks the table as a whole, the second checks
 * lookup by name against the members' real addresses, and the third writes through an entry. The
 * last needs the fixture because setting gold also reaches the UserDefault store.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/GameSaveManage.h"
#include "core/Param.h"
#include "core/ParamFields.h"
#include "support/GameFixture.h"
#include "vh/platform/UserDefault.h"

namespace {

TEST(ParamFieldsTest, ListsEveryMemberOnceWithOnePointer) {
    std::set<std::string> names;
    std::set<const void*> members;
    for (const ParamFields::Field& field : ParamFields::all()) {
        // Comparing the two null tests requires exactly one pointer: an entry with both set or
        // with neither makes the sides equal and fails.
        EXPECT_NE(field.intValue == nullptr, field.boolValue == nullptr) << field.name;
        names.insert(field.name);
        members.insert(field.intValue != nullptr ? static_cast<const void*>(field.intValue)
                                                 : field.boolValue);
    }
    EXPECT_EQ(ParamFields::all().size(), 21u);
    // A set drops duplicates, so a repeated name, or two names for one member, leaves a set
    // smaller than the table.
    EXPECT_EQ(names.size(), ParamFields::all().size());
    EXPECT_EQ(members.size(), ParamFields::all().size());
}

TEST(ParamFieldsTest, FindsAMemberByItsName) {
    const std::pair<const char*, const void*> cases[] = {
        {"stage", &Param::stage},
        {"playstage", &Param::playstage},
        {"stone", &Param::stone},
        {"isWin", &Param::isWin},
        {"missonPause", &Param::missonPause},
        {"missonTotalTime", &Param::missonTotalTime},
        {"fatalBlow_rate", &Param::fatalBlow_rate},
        {"atkSpd_decRate", &Param::atkSpd_decRate},
        {"isFirstRunMaingame", &Param::isFirstRunMaingame},
    };
    for (const auto& [name, member] : cases) {
        const ParamFields::Field* field = ParamFields::find(name);
        ASSERT_NE(field, nullptr) << name;
        const void* found =
            field->intValue != nullptr ? static_cast<const void*>(field->intValue) : field->boolValue;
        EXPECT_EQ(found, member) << name;
    }
    // Lookup is case-sensitive, and an unknown name yields null.
    EXPECT_EQ(ParamFields::find("Stage"), nullptr);
    EXPECT_EQ(ParamFields::find(""), nullptr);
}

class ParamFieldsSetTest : public GameFixture {};

// A tool sets members by name; gold goes to the store, the one copy, and the member mirrors it.
TEST_F(ParamFieldsSetTest, SetsAMemberAndGoldThroughTheStore) {
    struct Case {
        const char* name;
        vh::Value value;
        int member;      // the int member after the set
        int storedGold;  // "gold" in the store after the set; -1 when never written
    };
    // The rows share one store and depend on their order: "stone" still expects the 777 left by
    // the gold row before it.
    const Case cases[] = {
        {"stage", vh::Value(12), 12, -1},
        {"gold", vh::Value(777), 777, 777},
        {"stone", vh::Value(5), 5, 777},
        {"gold", vh::Value(-3), 0, 0},  // no negative gold, in the store either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value.asInt()));
        const ParamFields::Field* field = ParamFields::find(c.name);
        ASSERT_NE(field, nullptr);
        ParamFields::set(*field, c.value);
        EXPECT_EQ(*field->intValue, c.member);
        EXPECT_EQ(vh::UserDefault::getInstance()->getIntegerForKey("gold", -1), c.storedGold);
    }
    // Kept out of the table above, whose loop dereferences intValue; a bool member has only
    // boolValue.
    ParamFields::set(*ParamFields::find("isWin"), vh::Value(true));
    EXPECT_TRUE(Param::isWin);
}

}  // namespace
