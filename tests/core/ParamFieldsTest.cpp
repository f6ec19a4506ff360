/*
 * Checks the name table over the static members of Param from two sides. The first test walks the
 * whole list and looks at its shape: one typed pointer per entry, no repeats, a fixed count. The
 * second looks up sample names and compares addresses, which catches a name tied to the wrong
 * member.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Param.h"
#include "core/ParamFields.h"

namespace {

TEST(ParamFieldsTest, ListsEveryMemberOnceWithOnePointer) {
    std::set<std::string> names;
    std::set<const void*> members;
    for (const ParamFields::Field& field : ParamFields::all()) {
        // Comparing the two null tests works as an exclusive or: it fails when both pointers are
        // set and when neither is.
        EXPECT_NE(field.intValue == nullptr, field.boolValue == nullptr) << field.name;
        names.insert(field.name);
        members.insert(field.intValue != nullptr ? static_cast<const void*>(field.intValue)
                                                 : field.boolValue);
    }
    EXPECT_EQ(ParamFields::all().size(), 21u);
    // The sets drop duplicates, so a size equal to the list's proves that no name and no address
    // is listed twice.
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
    // Lookup is case-sensitive: "stage" is found above, "Stage" is not.
    EXPECT_EQ(ParamFields::find("Stage"), nullptr);
    EXPECT_EQ(ParamFields::find(""), nullptr);
}

}  // namespace
