#include <algorithm>
#include <utility>
#include <vector>

#include "battle/Formation.h"
#include "battle/MonsterFixture.h"

namespace {

// (lane, start delay) of one monster, as the formation asked for it.
using Placement = std::pair<int, int>;

class FormationTest : public MonsterFixture {
  protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        build();
        formation = Formation::create(group);
        formation->retain();
    }
    void TearDown() override {
        formation->release();
        MonsterFixture::TearDown();
    }

    // Every monster in the group as (lane, delay), sorted.
    std::vector<Placement> placements() const {
        std::vector<Placement> all;
        for (const Monster* monster : group->getMonList()) {
            EXPECT_EQ(monster->getType(), 3);
            all.emplace_back(static_cast<int>(monster->getMonsterY()), monster->getDelay());
        }
        std::sort(all.begin(), all.end());
        return all;
    }

    Formation* formation = nullptr;
};

TEST_F(FormationTest, EachShapePlacesItsMonstersAndReturnsItsReleaseTime) {
    const struct {
        int shape;
        int size;
        int release;  // ms
        std::vector<Placement> monsters;
    } cases[] = {
        // Rows: ranks 1500 ms apart; a remainder that fills no rank is dropped.
        {Formation::ROW, 3, 4500, {{184, 0}, {184, 1500}, {184, 3000}}},
        {Formation::ROW, 7, 4500, {{184, 0}, {184, 1500}, {184, 3000}, {384, 0}, {384, 1500}, {384, 3000}}},
        {Formation::ROW,
         11,
         4500,
         {{184, 0},
          {184, 1500},
          {184, 3000},
          {284, 0},
          {284, 1500},
          {284, 3000},
          {384, 0},
          {384, 1500},
          {384, 3000}}},
        {Formation::ROW,
         16,
         6000,
         {{134, 0},
          {134, 1500},
          {134, 3000},
          {134, 4500},
          {234, 0},
          {234, 1500},
          {234, 3000},
          {234, 4500},
          {334, 0},
          {334, 1500},
          {334, 3000},
          {334, 4500},
          {434, 0},
          {434, 1500},
          {434, 3000},
          {434, 4500}}},
        // Columns: side by side at once; an even size gives one more.
        {Formation::COLUMN, 1, 600, {{284, 0}}},
        {Formation::COLUMN, 3, 600, {{184, 0}, {284, 0}, {384, 0}}},
        {Formation::COLUMN, 4, 600, {{84, 0}, {184, 0}, {284, 0}, {384, 0}, {484, 0}}},
        // A column of 7: a block of 5 at once and a block of 2 (3 monsters) 1500 ms later.
        {Formation::COLUMN,
         7,
         2100,
         {{84, 0}, {184, 0}, {184, 1500}, {284, 0}, {284, 1500}, {384, 0}, {384, 1500}, {484, 0}}},
        // Geese: a leader, then pairs 750 ms apart.
        {Formation::GOOSE, 3, 1500, {{184, 750}, {284, 0}, {384, 750}}},
        {Formation::GOOSE, 5, 1500, {{84, 1500}, {184, 750}, {284, 0}, {384, 750}, {484, 1500}}},
        {Formation::GOOSE, 6, 3000, {{84, 1500}, {184, 750}, {284, 0}, {284, 1500}, {384, 750}, {484, 1500}}},
    };
    for (const auto& c : cases) {
        group->reset();
        run(16);
        EXPECT_EQ(formation->addFormation(c.shape, c.size, 3, 0), c.release)
            << "shape " << c.shape << " size " << c.size;
        EXPECT_EQ(placements(), c.monsters) << "shape " << c.shape << " size " << c.size;
    }
}

TEST_F(FormationTest, NoShapeSendsMoreThanMostMonsters) {
    int sent = 0;
    for (const int shape : {Formation::ROW, Formation::COLUMN, Formation::GOOSE}) {
        for (const int size : {0, 1, 2, 4, 5, 6, 10, 11, 42}) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << ", size " << size);
            formation->addFormation(shape, size, 3, 0);
            const int added = group->getMonsterCount() - sent;
            sent = group->getMonsterCount();
            EXPECT_LE(added, Formation::mostMonsters(size));
        }
    }
    // A block of even size sends one more than asked, which the bound must hold exactly.
    formation->addFormation(Formation::COLUMN, 4, 3, 0);
    EXPECT_EQ(group->getMonsterCount() - sent, Formation::mostMonsters(4));
}

TEST_F(FormationTest, TheStartDelayShiftsTheWholeFormation) {
    EXPECT_EQ(formation->oneRowForm(2, 3, 1000), 3000);
    EXPECT_EQ(placements(), (std::vector<Placement>{{184, 1000}, {184, 2500}}));
}

TEST_F(FormationTest, ARandomShapeIsOneOfTheThree) {
    // Two monsters ask for a row (1500 ms apart), a column (one pair and a centre) or a goose.
    std::vector<int> releases;
    for (int i = 0; i < 30; ++i) {
        releases.push_back(formation->addFormation(Formation::RANDOM, 2, 3, 0));
    }
    for (int release : releases) {
        EXPECT_TRUE(release == 3000 || release == 600 || release == 1500) << release;
    }
    EXPECT_NE(std::count(releases.begin(), releases.end(), 3000), 0);
    EXPECT_NE(std::count(releases.begin(), releases.end(), 600), 0);
    EXPECT_NE(std::count(releases.begin(), releases.end(), 1500), 0);
}

}  // namespace
