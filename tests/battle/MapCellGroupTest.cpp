#include "battle/BattleFixture.h"
#include "battle/MapCellGroup.h"
#include "battle/MonsterGroup.h"

namespace {

class MapCellGroupTest : public BattleFixture {};

TEST_F(MapCellGroupTest, TheBattleHandsTheGridItsMonstersAndAnEmptyGridStopsNoOne) {
    MainGameScene* battle = openBattle();
    ASSERT_NE(battle, nullptr);
    MapCellGroup* grid = battle->getMapCellGroup();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getMonsterGroup(), battle->getMonsterGroup());
    for (float x : {160.0f, 400.0f, 959.0f}) {
        EXPECT_EQ(grid->checkMeetCell(x, 250), nullptr) << x;
    }
}

}  // namespace
