/*
 * Compares the monster records that MonsterData builds with a hand-written design table, and
 * checks how their frame lists are laid out and how long the records live. The fixture creates the
 * table anew for each test, so each starts with no record built, and a record comes into being
 * when a test first asks for its id. Most checks go through the kind helper and read the record in
 * place. Kinds 4, 10 and 11 have missiles, and kinds 10 and 11 also break several rules the others
 * share, which is why tests single those ids out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DesignSingletonContract.h"
#include "data/GeneratedResources.h"
#include "data/MonsterData.h"
#include "data/SigMonster.h"

// Runs the shared contract's tests with MonsterData as the type parameter. They use the contract's
// own fixture, not the one below.
INSTANTIATE_TYPED_TEST_SUITE_P(MonsterData, DesignSingletonContract, MonsterData);

namespace {

// The table's life lies wholly inside that of the generated resources: the base class is set up
// before the table is created and torn down after it is deleted. An override that left out the
// base call would break this nesting.
class MonsterDataTest : public GeneratedResources {
  protected:
    void SetUp() override {
        GeneratedResources::SetUp();
        MonsterData::createInstance();
    }
    void TearDown() override {
        MonsterData::deleteInstance();
        GeneratedResources::TearDown();
    }

    // Dereferences without a null check, so the id must be in 0..11; getData gives null for
    // others. The first call for an id also builds its record, so a test about what is built must
    // not use this before its checks.
    static const SigMonster& kind(int id) { return *MonsterData::getInstance()->getData(id); }
};

// The rows below fill these members by position, so a member added or moved here shifts the values
// after it, often without a compile error. Read row 0 as 11 run, 10 attack and 8 death frames,
// life 45, speed 120, attack power 3, interval 800, hit frame 5, stopX 115, then the insets 15,
// 70, 34 and 35.
struct DesignCase {
    int kind;
    int run, attack, skill, skill2, death;
    int baseLife, baseSpeed, attackPower, attackInterval, hitFrame, stopX;
    float rectLeft, rectRight, rectTop, rectBottom;
    bool hasMissile;
    float magicRate, arrowRate;
    const char* firstImage;
};

// The design table, by kind id (getData's mapping differs from the member order).
// clang-format off
const DesignCase DESIGN_CASES[] = {
    {0, 11, 10, 0, 0, 8, 45, 120, 3, 800, 5, 115, 15, 70, 34, 35, false, 1, 1, "mouseRun01.png"},
    {1, 10, 5, 0, 0, 7, 100, 80, 3, 1200, 5, 70, 50, 26, 27, 31, false, 1, 1, "pigRun01.png"},
    {2, 12, 7, 0, 0, 7, 80, 150, 4, 500, 5, 113, 12, 20, 21, 7, false, 1, 1, "wolfRun01.png"},
    {3, 9, 7, 0, 0, 7, 100, 100, 3, 1000, 5, 95, 16, 90, 55, 54, false, 1, 1, "knifeSoldierRun01.png"},
    {4, 7, 9, 0, 0, 9, 50, 160, 7, 1000, 5, 210, 38, 73, 18, 180, true, 1, 1, "stoneBirdFly01.png"},
    {5, 9, 9, 0, 0, 9, 100, 100, 3, 1000, 5, 95, 37, 93, 52, 72, false, 1, 1, "axeSoldierRun01.png"},
    {6, 10, 7, 0, 0, 11, 150, 80, 3, 1000, 5, 95, 42, 39, 18, 20, false, 1, 1, "shieldSoldierRun01.png"},
    {7, 12, 9, 0, 0, 6, 120, 140, 3, 1000, 5, 85, 54, 40, 80, 85, false, 1, 1, "wolfCaptainRun01.png"},
    {8, 12, 9, 0, 0, 7, 150, 120, 3, 1000, 5, 110, 10, 34, 35, 30, false, 1, 1, "wolfKnightRun01.png"},
    {9, 12, 13, 0, 0, 11, 300, 50, 3, 1000, 5, 400, 26, 45, 80, 25, false, 1, 1, "shamanRun01.png"},
    {10, 10, 27, 5, 5, 5, 800, 140, 7, 500, 23, 380, 162, 75, 69, 123, true, 2, 1, "boss1Run01.png"},
    {11, 10, 11, 1, 0, 9, 45, 80, 15, 4000, 3, 650, 10, 75, 70, 26, true, 5, 1, "machineRun01.png"},
};
// clang-format on

TEST_F(MonsterDataTest, RecordsHoldTheirKindsDesignRow) {
    for (const DesignCase& c : DESIGN_CASES) {
        const SigMonster& m = kind(c.kind);
        // The stream operator returns a reference to the temporary Message; plain auto copies it,
        // so the text lives on for the checks below. Binding a reference instead would leave it
        // dangling.
        const auto where = ::testing::Message() << "kind " << c.kind;
        EXPECT_EQ(m.runFrameNum, c.run) << where;
        EXPECT_EQ(m.attackFrameNum, c.attack) << where;
        EXPECT_EQ(m.skillFrameNum, c.skill) << where;
        EXPECT_EQ(m.skill2FrameNum, c.skill2) << where;
        EXPECT_EQ(m.deathFrameNum, c.death) << where;
        EXPECT_EQ(m.baseLife, c.baseLife) << where;
        EXPECT_EQ(m.baseSpeed, c.baseSpeed) << where;
        EXPECT_EQ(m.attack, c.attackPower) << where;
        EXPECT_EQ(m.attackInterval, c.attackInterval) << where;
        EXPECT_EQ(m.hitFrame, c.hitFrame) << where;
        EXPECT_EQ(m.stopX, c.stopX) << where;
        EXPECT_FLOAT_EQ(m.rectLeft, c.rectLeft) << where;
        EXPECT_FLOAT_EQ(m.rectRight, c.rectRight) << where;
        EXPECT_FLOAT_EQ(m.rectTop, c.rectTop) << where;
        EXPECT_FLOAT_EQ(m.rectBottom, c.rectBottom) << where;
        EXPECT_EQ(m.hasMissile, c.hasMissile) << where;
        EXPECT_FLOAT_EQ(m.magicDamageRate, c.magicRate) << where;
        EXPECT_FLOAT_EQ(m.arrowDamageRate, c.arrowRate) << where;
        EXPECT_TRUE(showsImage(m.firstFrame, c.firstImage)) << where;
    }
}

// Zero marks a number that the kind does not use. Kind 11 must show zeros as well, although its
// design row has one skill frame.
TEST_F(MonsterDataTest, OnlyTheBossHasStompAndChargeNumbers) {
    EXPECT_EQ(kind(10).skill2HitFrame, 4);
    EXPECT_EQ(kind(10).chargeEndX, -20);
    for (int id = 0; id < MonsterData::KIND_COUNT; ++id) {
        if (id != 10) {
            EXPECT_EQ(kind(id).skill2HitFrame, 0) << "kind " << id;
            EXPECT_EQ(kind(id).chargeEndX, 0) << "kind " << id;
        }
    }
}

TEST_F(MonsterDataTest, FrameListsHoldEveryActionWithoutHoles) {
    for (int id = 0; id < MonsterData::KIND_COUNT; ++id) {
        const SigMonster& m = kind(id);
        // Kind 11 ends its list with one extra pose: 10 run + 11 attack + 9 death + 1 = 31 frames.
        // Only kind 10 adds its skill counts: 10 + 27 + 5 + 5 + 5 = 52. Kind 11's skill count of 1
        // is left out of the sum, since the extra pose is already counted here.
        const size_t setUpPose = id == 11 ? 1 : 0;
        const size_t expected = m.runFrameNum + m.attackFrameNum +
                                (id == 10 ? m.skillFrameNum + m.skill2FrameNum : 0) + m.deathFrameNum +
                                setUpPose;
        // A wrong size must end the test here, because the lines below index the list and read its
        // front.
        ASSERT_EQ(m.frames.size(), expected) << "kind " << id;
        for (size_t i = 0; i < m.frames.size(); ++i) {
            EXPECT_NE(m.frames[i], nullptr) << "kind " << id << " frame " << i;
        }
        EXPECT_TRUE(sameImage(m.frames.front(), m.firstFrame)) << "kind " << id;
    }
}

// The index counts from 0 while image names count from 1, so index 10 of kind 0 is mouseRun11. An
// action starts at the sum of the counts before it: kind 0 has 11 run and 10 attack frames, so
// attack starts at 11 and death at 21. For kind 10 the order is run 0..9, attack 10..36, skill
// 37..41, skill2 42..46 and death 47..51.
struct FrameCase {
    int kind;
    int index;
    const char* image;
};

// Where each action starts in the list, and its last frame.
// clang-format off
const FrameCase FRAME_CASES[] = {
    {0, 10, "mouseRun11.png"},          {0, 11, "mouseAttack01.png"},     {0, 21, "mouseDeath01.png"},
    {0, 28, "mouseDeath08.png"},        {4, 6, "stoneBirdFly07.png"},     {4, 7, "stoneBirdAttack01.png"},
    {9, 12, "shamanAttack01.png"},      {9, 35, "shamanDeath11.png"},     {10, 10, "boss1Attack0_01.png"},
    {10, 36, "boss1Attack0_27.png"},    {10, 37, "boss1Attack1_01.png"},  {10, 42, "boss1Attack2_01.png"},
    {10, 47, "boss1Death01.png"},       {10, 51, "boss1Death05.png"},     {11, 10, "machineAttack01.png"},
    {11, 21, "machineDeath01.png"},     {11, 29, "machineDeath09.png"},   {11, 30, "machineRun01.png"},
};
// clang-format on

TEST_F(MonsterDataTest, ActionsStartWhereTheBehaviourLooksForThem) {
    EXPECT_EQ(kind(10).frames.size(), 52u);
    EXPECT_EQ(kind(11).frames.size(), 31u);
    EXPECT_TRUE(sameImage(kind(11).frames[30], kind(11).frames[0]))
        << "the set-up pose is the first run image";
    for (const FrameCase& c : FRAME_CASES) {
        // Stops before an index past the end is used. The cast also catches a negative index,
        // which turns into a huge unsigned number and fails the comparison.
        ASSERT_LT(static_cast<size_t>(c.index), kind(c.kind).frames.size()) << "kind " << c.kind;
        EXPECT_TRUE(showsImage(kind(c.kind).frames[c.index], c.image))
            << "kind " << c.kind << " frame " << c.index;
    }
}

// Kinds 10 and 11 have a null still frame, so code that reads this field for any kind has to allow
// for null.
TEST_F(MonsterDataTest, StillFrameIsTheFirstRunImageExceptForBossAndMachine) {
    for (int id = 0; id < MonsterData::KIND_COUNT; ++id) {
        if (id == 10 || id == 11) {
            EXPECT_EQ(kind(id).stillFrame, nullptr) << "kind " << id;
        } else {
            EXPECT_TRUE(sameImage(kind(id).stillFrame, kind(id).firstFrame)) << "kind " << id;
        }
    }
}

// Slot 0 of missileFrames is the flight image and slots 1..9 are the blast, which makes 1 + 9 = 10
// entries.
TEST_F(MonsterDataTest, MissileKindsThrowAStoneThatBlastsInNineFrames) {
    const struct {
        int kind;
        const char* flight;
    } missileKinds[] = {{4, "attackstone.png"}, {10, "boss1_stone.png"}, {11, "attackstone.png"}};
    for (const auto& c : missileKinds) {
        const SigMonster& m = kind(c.kind);
        EXPECT_EQ(m.missileFlyFrameNum, 1) << "kind " << c.kind;
        EXPECT_EQ(m.missileBlastFrameNum, 9) << "kind " << c.kind;
        ASSERT_EQ(m.missileFrames.size(), 10u) << "kind " << c.kind;
        EXPECT_TRUE(showsImage(m.missileFrames[0], c.flight)) << "kind " << c.kind;
        EXPECT_TRUE(showsImage(m.missileFrames[1], "stoneblast01.png")) << "kind " << c.kind;
        EXPECT_TRUE(showsImage(m.missileFrames[9], "stoneblast09.png")) << "kind " << c.kind;
        // This single frame is separate from the list and is the same image for all three kinds,
        // even for kind 10, whose list starts with a different stone.
        EXPECT_TRUE(showsImage(m.missileFrame, "attackstone.png")) << "kind " << c.kind;
    }
    // Chooses kinds by the record's own flag, so a record without a missile must have both an
    // empty list and a null frame.
    for (int id = 0; id < MonsterData::KIND_COUNT; ++id) {
        if (!kind(id).hasMissile) {
            EXPECT_TRUE(kind(id).missileFrames.empty()) << "kind " << id;
            EXPECT_EQ(kind(id).missileFrame, nullptr) << "kind " << id;
        }
    }
}

// The size comes from the first frame's untrimmed image and must leave a hit rectangle inside the insets.
TEST_F(MonsterDataTest, SizeIsTheFirstImagesAndLeavesAHitRectangle) {
    for (int id = 0; id < MonsterData::KIND_COUNT; ++id) {
        const SigMonster& m = kind(id);
        EXPECT_FLOAT_EQ(m.width, m.firstFrame->getOriginalSize().width) << "kind " << id;
        EXPECT_FLOAT_EQ(m.height, m.firstFrame->getOriginalSize().height) << "kind " << id;
        // The insets are taken off both sides, so a new image that is too small fails here. Kind
        // 10 needs more than 162 + 75 = 237 in width, and kind 4 more than 18 + 180 = 198 in
        // height.
        EXPECT_GT(m.width - m.rectLeft - m.rectRight, 0) << "kind " << id;
        EXPECT_GT(m.height - m.rectTop - m.rectBottom, 0) << "kind " << id;
    }
}

TEST_F(MonsterDataTest, KindsOutsideTheTableHaveNoRecord) {
    EXPECT_EQ(MonsterData::getInstance()->getData(-1), nullptr);
    EXPECT_EQ(MonsterData::getInstance()->getData(12), nullptr);
}

// A record is built when it is first asked for or loaded, so a battle reads only its own kinds' sheets.
TEST_F(MonsterDataTest, RecordsAreBuiltWhenFirstAskedForOrLoaded) {
    MonsterData* data = MonsterData::getInstance();
    for (int id = 0; id < MonsterData::KIND_COUNT; ++id) {
        // Has to come before any getData call, since asking for a record is what builds it.
        EXPECT_FALSE(data->isBuilt(id)) << "kind " << id;
    }
    SigMonster* wolf = data->getData(2);
    EXPECT_TRUE(data->isBuilt(2));
    EXPECT_EQ(data->getData(2), wolf);  // built once
    // Loading adds to what is there: kind 2, built above, must still count as built afterwards,
    // and no kind outside the list may be built along with it.
    data->load({5, 10});
    for (int id = 0; id < MonsterData::KIND_COUNT; ++id) {
        EXPECT_EQ(data->isBuilt(id), id == 2 || id == 5 || id == 10) << "kind " << id;
    }
    EXPECT_FALSE(data->isBuilt(-1));
    EXPECT_FALSE(data->isBuilt(12));
}

// The names a battle reads ahead are exactly the images the record's frames show: body, missile, stone.
TEST_F(MonsterDataTest, ImageNamesAreTheImagesOfTheFramesInListOrder) {
    for (int id = 0; id < MonsterData::KIND_COUNT; ++id) {
        const SigMonster& m = kind(id);
        // Puts the frames in the order the names must have: body, missile list, single missile
        // frame. Kind 4 gives 7 + 9 + 9 = 25 body frames, then 10, then 1, so 36 names. Repeats
        // stay in: attackstone.png stands at both 25 and 35, and dropping duplicates would break
        // the pairing by index.
        std::vector<const vh::SpriteFrame*> shown(m.frames.begin(), m.frames.end());
        shown.insert(shown.end(), m.missileFrames.begin(), m.missileFrames.end());
        // Kinds without a missile have a null frame here, which has no name to be matched with.
        if (m.hasMissile) {
            shown.push_back(m.missileFrame);
        }
        const std::vector<std::string> names = MonsterData::imageNamesOf(id);
        ASSERT_EQ(names.size(), shown.size()) << "kind " << id;
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_TRUE(showsImage(shown[i], names[i])) << "kind " << id << " image " << names[i];
        }
    }
    EXPECT_TRUE(MonsterData::imageNamesOf(-1).empty());
    EXPECT_TRUE(MonsterData::imageNamesOf(12).empty());
}

TEST_F(MonsterDataTest, DeletingTheTableReleasesItsRecords) {
    SigMonster* record = MonsterData::getInstance()->getData(4);
    // The test's own reference keeps the record alive past the deletion, so its count can still be
    // read.
    record->retain();
    // Drops any references waiting in the pool, so that only the table's and the test's can
    // remain.
    vh::AutoreleasePool::getInstance()->clear();
    // Must give up the table's reference, which leaves the test's as the one counted below.
    // TearDown calls deleteInstance again, so it has to accept a table that is already gone.
    MonsterData::deleteInstance();
    EXPECT_EQ(record->getReferenceCount(), 1u);
    record->release();
}

}  // namespace
