#include <string>
#include <utility>
#include <vector>

#include "SceneManage/SceneManage.h"
#include "battle/BattleFixture.h"
#include "battle/BattlePhase.h"
#include "battle/CoinEffect.h"
#include "battle/FakeBattle.h"
#include "battle/MagicButton.h"
#include "battle/MagicGroup.h"
#include "battle/MagicUnit.h"
#include "battle/MapCellGroup.h"
#include "battle/MapCellItem.h"
#include "battle/Monster.h"
#include "battle/MonsterGroup.h"
#include "battle/Panel.h"
#include "core/GameSaveManage.h"
#include "core/GameSoundManage.h"
#include "core/Language.h"
#include "data/ItemLevel.h"
#include "data/MagicData.h"
#include "data/SigMagic.h"
#include "data/SpellKind.h"
#include "platform/CrossFunction.h"
#include "vh/audio/AudioEngine.h"
#include "vh/host/HostCalls.h"
#include "vh/input/KeyCode.h"
#include "vh/platform/UserDefault.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrameCache.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"
#include "vh/ui/LoadingBar.h"

namespace {

// Gives the save key of a spell slot by adding the slot number to the key of slot 0, so the keys
// of the five slots must stay consecutive in GAME_SAVE_ID. Slot 4, for example, is
// SAVE_MAGICBTN1_TYPE + 4. The slot is not range-checked here; callers pass 0 to 4.
GAME_SAVE_ID slotKey(int slot) {
    return static_cast<GAME_SAVE_ID>(SAVE_MAGICBTN1_TYPE + slot);
}

// Compares the sprite's current frame with the one the shared cache holds under this name, so it
// tests which picture is set and says nothing about visibility or opacity.
bool shows(const vh::Sprite* sprite, const std::string& frameName) {
    return sprite->getSpriteFrame() == vh::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
}

// A HUD on its own over a fake battle (wall with 100 life and 1000 mana at research 0, an empty field
// and grid), in a running scene so that its actions play. step() runs one engine frame and then the
// game clock and the HUD, as the battle scene's frame does.
class PanelTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle = new FakeBattle();
        cells = MapCellGroup::create();
        ASSERT_NE(cells, nullptr);
        cells->retain();
        monsters = MonsterGroup::create(battle->getArrowGroup(), battle->getCriticalEffect(),
                                        battle->getWall(), battle, battle->getCoinEffect());
        ASSERT_NE(monsters, nullptr);
        monsters->retain();
        battle->setField(cells, monsters);
        magic = MagicGroup::create(monsters, battle);
        ASSERT_NE(magic, nullptr);
        magic->retain();
    }
    void TearDown() override {
        if (magic != nullptr) {
            magic->release();
        }
        if (monsters != nullptr) {
            monsters->release();
        }
        if (cells != nullptr) {
            cells->release();
        }
        delete battle;
        BattleFixture::TearDown();
    }

    Panel* openPanel() {
        Panel* made =
            Panel::create(magic, battle->getWall(), monsters, cells, battle, battle->getCoinEffect());
        EXPECT_NE(made, nullptr);
        if (made != nullptr) {
            vh::Scene* scene = vh::Scene::create();
            scene->addChild(made);
            battle->getCoinEffect()->removeFromParent();
            scene->addChild(battle->getCoinEffect());
            vh::Director* director = vh::Director::getInstance();
            if (director->getRunningScene() == nullptr) {
                director->runWithScene(scene);
            } else {
                director->replaceScene(scene);
                runFrames(1);
            }
            panel = made;
        }
        return made;
    }

    // Game::updateFrame comes before the HUD's update so that the HUD reads the new game time in
    // the same step. The base fixture's runFrames plays the actions, such as bounces and fades.
    void step(long ms = 16) {
        runFrames(1, ms);
        Game::updateFrame();
        panel->update(0);
    }

    // Steps of 16 ms until the game clock reads `ms`.
    void runUntil(int ms) {
        // The clock moves in whole steps, so the loop can pass the target: from a multiple of 16,
        // runUntil(1000) stops at 1008. Tests that need an exact time ask for a multiple of 16,
        // such as 2800 = 175 x 16. If the clock already reads the target or more, no step is run.
        while (Game::getGameTime() < ms) {
            step();
        }
    }

    FakeBattle* battle = nullptr;
    MapCellGroup* cells = nullptr;     // retained
    MonsterGroup* monsters = nullptr;  // retained
    MagicGroup* magic = nullptr;       // retained
    Panel* panel = nullptr;            // plain link; in the running scene
};

TEST_F(PanelTest, WidgetsSitWhereTheLayoutPutsThemOnBothScreenShapes) {
    const struct { float frameW, frameH; } screens[] = {{1024, 768}, {1280, 720}};
    for (const auto& screen : screens) {
        setFrameSize(screen.frameW, screen.frameH);
        VisRect::lazyInit();
        ASSERT_NE(openPanel(), nullptr);
        const float s = VisRect::mScaleY;
        const float top = VisRect::rightTop().y;
        const float right = VisRect::rightTop().x;
        const vh::Vec2 centre = VisRect::center();
        const vh::Rect bar = panel->getProgressBar()->getBoundingBox();
        const struct {
            const char* what;
            const vh::Node* node;
            vh::Vec2 position;
            vh::Vec2 anchor;
            float scale;
        } cases[] = {
            {"progress bar", panel->getProgressBar(), {right - 240, top - 40 * s}, {0.5f, 0.5f}, 1},
            {"pause button", panel->getPauseButton(), {right - 20, top - 60 * s}, {1, 0.5f}, s},
            {"life bar", panel->getLifeBar(), {92 * s, top - 90 * s}, {0, 0}, s},
            {"life number", panel->getLifeLabel(), {120 * s, top - 60 * s}, {0, 0}, 0.5f},
            // The level hangs under the wave bar; each number starts just after its icon.
            {"level", panel->getLevelLabel(), {bar.getMinX(), bar.getMinY() - 6 * s}, {0, 1}, 1},
            {"gold", panel->getGoldLabel(), {302, VisRect::getSceneY(715)}, {0, 0.5f}, 0.6f},
            {"mana", panel->getManaLabel(), {492, VisRect::getSceneY(715)}, {0, 0.5f}, 0.6f},
            {"slot 0", panel->getMagicButton(0), {272, 62 * s}, {0, 0}, s},
            {"slot 4", panel->getMagicButton(4), {752, 62 * s}, {0, 0}, s},
            {"pause menu", panel->getPauseBackground(), centre, {0.5f, 0.5f}, s},
            {"resume", panel->getResumeButton(), centre + vh::Vec2(0, 130 * s), {0.5f, 0.5f}, s},
            {"retry", panel->getRetryButton(), centre + vh::Vec2(0, 20 * s), {0.5f, 0.5f}, s},
            {"exit", panel->getExitButton(), centre - vh::Vec2(0, 90 * s), {0.5f, 0.5f}, s},
            {"music", panel->getMusicButton(), centre - vh::Vec2(60 * s, 190 * s), {0.5f, 0.5f}, s},
            {"sound", panel->getSoundButton(), centre + vh::Vec2(60 * s, -190 * s), {0.5f, 0.5f}, s},
            {"combo picture", panel->getComboSprite(), {880, 150 * s}, {0.5f, 0.5f}, s},
            {"combo count", panel->getComboLabel(), {880, VisRect::getSceneY(120)}, {0.5f, 0.5f}, s},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(int(screen.frameW)) + "x" +
                         std::to_string(int(screen.frameH)));
            EXPECT_NEAR(c.node->getPositionX(), c.position.x, 1e-3);
            EXPECT_NEAR(c.node->getPositionY(), c.position.y, 1e-3);
            EXPECT_EQ(c.node->getAnchorPoint(), c.anchor);
            EXPECT_FLOAT_EQ(c.node->getScaleX(), c.scale);
        }
        EXPECT_FALSE(panel->isPauseMenuShown());
        EXPECT_FALSE(panel->getResumeButton()->isVisible());
        EXPECT_FALSE(panel->getSoundButton()->isVisible());
        EXPECT_EQ(panel->getComboSprite()->getOpacity(), 0);
        EXPECT_EQ(panel->getComboLabel()->getOpacity(), 0);
        EXPECT_FLOAT_EQ(panel->getLifeBar()->getPercent(), 100);
        EXPECT_EQ(panel->getSelectedButton(), Panel::NO_BUTTON);
    }
}

// The language is switched and the Language instance created again before the HUD is opened,
// because the texts and pictures checked here belong to a HUD made under that language.
// Param::stage is also set first, so the level text can show 7.
TEST_F(PanelTest, TextsAndPicturesFollowTheLanguage) {
    const struct {
        vh::LanguageType language;
        const char* level;
        const char* wave;
        const char* menu;
        const char* resume;
        const char* retryPressed;
        const char* exit;
        const char* combo;
    } cases[] = {
        {vh::LanguageType::ENGLISH, "Level 7", "Wave 1 is coming!", "pausegamebg.png", "gameresume_up.png",
         "gameretry_down.png", "gameexit_up.png", "combo.png"},
        {vh::LanguageType::CHINESE, "关卡 7", "第一波兽人来袭！", "pausegamebgcn.png", "gameresume_upcn.png",
         "gameretry_downcn.png", "gameexit_upcn.png", "combo_cn.png"},
    };
    Param::stage = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        application->setCurrentLanguage(c.language);
        Language::createInstance();
        ASSERT_NE(openPanel(), nullptr);
        EXPECT_EQ(panel->getLevelLabel()->getString(), c.level);
        EXPECT_EQ(panel->getWaveLabel()->getString(), c.wave);
        EXPECT_TRUE(shows(panel->getPauseBackground(), c.menu));
        EXPECT_TRUE(shows(panel->getResumeButton()->getRendererNormal(), c.resume));
        EXPECT_TRUE(shows(panel->getRetryButton()->getRendererClicked(), c.retryPressed));
        EXPECT_TRUE(shows(panel->getExitButton()->getRendererNormal(), c.exit));
        EXPECT_TRUE(shows(panel->getComboSprite(), c.combo));
    }
    // Looked at once after both languages, so a line logged for a missing picture or text in
    // either pass fails the test.
    EXPECT_FALSE(hasLogLine("not found"));
}

TEST_F(PanelTest, ASlotsChangesReachTheSelectionCardsThroughTheBattle) {
    ASSERT_NE(openPanel(), nullptr);
    panel->setWeaponItemEquip(0, SpellKind::NONE);
    battle->equipChanges.clear();
    panel->setWeaponItemEquip(0, SpellKind::LAVA);
    panel->setWeaponItemEquip(0, SpellKind::SWAMP);
    panel->setWeaponItemEquip(0, SpellKind::NONE);
    using Change = std::pair<SpellKind, bool>;
    EXPECT_EQ(battle->equipChanges, (std::vector<Change>{{SpellKind::LAVA, true},
                                                         {SpellKind::LAVA, false},
                                                         {SpellKind::SWAMP, true},
                                                         {SpellKind::SWAMP, false}}));
}

TEST_F(PanelTest, BeforeTheStartTheHudTakesEveryTouchAndOnceStartedLeavesTheFieldToTheBow) {
    ASSERT_NE(openPanel(), nullptr);
    const struct {
        BattlePhase phase;
        bool taken;
    } cases[] = {
        {BattlePhase::BUILT, true},   {BattlePhase::CHOOSING, true}, {BattlePhase::RUNNING, false},
        {BattlePhase::PAUSED, false}, {BattlePhase::ENDING, false},  {BattlePhase::ENDED, false},
    };
    for (const auto& c : cases) {
        battle->phase = c.phase;
        SCOPED_TRACE(static_cast<int>(c.phase));
        const vh::Vec2 field(600, 400);
        EXPECT_EQ(panel->touchBegan(field), c.taken);
        panel->touchEnded(field);
    }
}

TEST_F(PanelTest, TheSlotsTakeTheirKindsFromTheSaveKeys) {
    const int saved[Panel::SLOT_COUNT] = {toInt(SpellKind::LIGHTNING), 0, toInt(SpellKind::STONE_WALL), 42,
                                          toInt(SpellKind::GREEN_TWINE)};
    const int kinds[Panel::SLOT_COUNT] = {2, 0, 9, 0, 5};
    const int costs[Panel::SLOT_COUNT] = {200, 0, 200, 0, 100};
    for (int slot = 0; slot < Panel::SLOT_COUNT; ++slot) {
        GameSaveManage::getInstance()->saveData(slotKey(slot), saved[slot]);
    }
    ASSERT_NE(openPanel(), nullptr);
    step();
    for (int slot = 0; slot < Panel::SLOT_COUNT; ++slot) {
        EXPECT_EQ(toInt(panel->getMagicButton(slot)->getType()), kinds[slot]) << "slot " << slot;
        EXPECT_EQ(panel->getMagicButton(slot)->getCostLabel()->getString(), std::to_string(costs[slot]))
            << "slot " << slot;
    }
}

// A damaged or edited save: a slot kind outside 0..10 empties the slot, in the store too, with one
// warning naming the key.
TEST_F(PanelTest, AStoredSlotKindOutsideTheSpellsIsEmptiedInTheStore) {
    const int saved[Panel::SLOT_COUNT] = {11, -1, toInt(SpellKind::STONE_WALL), 42, 0};
    const int kinds[Panel::SLOT_COUNT] = {0, 0, 9, 0, 0};
    const int warnings[Panel::SLOT_COUNT] = {1, 1, 0, 1, 0};
    for (int slot = 0; slot < Panel::SLOT_COUNT; ++slot) {
        GameSaveManage::getInstance()->saveData(slotKey(slot), saved[slot]);
    }
    ASSERT_NE(openPanel(), nullptr);
    for (int slot = 0; slot < Panel::SLOT_COUNT; ++slot) {
        const std::string key = GameSaveMapping::getSaveKey(slotKey(slot));
        EXPECT_EQ(toInt(panel->getMagicButton(slot)->getType()), kinds[slot]) << key;
        EXPECT_EQ(GameSaveManage::getInstance()->loadData(slotKey(slot), -1), kinds[slot]) << key;
        EXPECT_EQ(countLogLines("SAVE: \"" + key + "\""), warnings[slot]) << key;
    }
}

TEST_F(PanelTest, EquippingFillsTheFirstEmptySlotTakesOffATwinAndReplacesTheLastWhenFull) {
    ASSERT_NE(openPanel(), nullptr);
    const struct {
        int kind;
        std::vector<int> slots;
    } steps[] = {
        {1, {1, 0, 0, 0, 0}}, {2, {1, 2, 0, 0, 0}}, {1, {0, 2, 0, 0, 0}},
        {3, {3, 2, 0, 0, 0}}, {4, {3, 2, 4, 0, 0}}, {5, {3, 2, 4, 5, 0}},
        {6, {3, 2, 4, 5, 6}}, {7, {3, 2, 4, 5, 7}}, {7, {3, 2, 4, 5, 0}},
    };
    bool written[Panel::SLOT_COUNT] = {};  // a slot's key is written once the slot changes
    for (const auto& s : steps) {
        panel->setMagicButton(spellKindOf(s.kind));
        for (int slot = 0; slot < Panel::SLOT_COUNT; ++slot) {
            SCOPED_TRACE("after kind " + std::to_string(s.kind) + ", slot " + std::to_string(slot));
            EXPECT_EQ(toInt(panel->getMagicButton(slot)->getType()), s.slots[slot]);
            written[slot] = written[slot] || s.slots[slot] != 0;
            EXPECT_EQ(GameSaveManage::getInstance()->loadData(slotKey(slot), -1),
                      written[slot] ? s.slots[slot] : -1);
        }
    }
}

// A spell equipped in the selection window is read while the battle waits, not at its first cast; the
// spells nobody equips are never read (but the falling stone, whose frames make the spell pool's idle
// units).
TEST_F(PanelTest, EquippingASpellLoadsItsFramesAndOnlyItsFrames) {
    ASSERT_NE(openPanel(), nullptr);
    MagicData* data = MagicData::getInstance();
    ASSERT_FALSE(data->hasFrames(SpellKind::SWAMP));
    panel->setMagicButton(SpellKind::SWAMP);
    EXPECT_TRUE(data->hasFrames(SpellKind::SWAMP));
    EXPECT_GT(data->getMagicData(SpellKind::SWAMP)->sectionFrameNum1, 0);
    for (int id = 1; id <= SPELL_KIND_COUNT; ++id) {
        const bool read = spellKindOf(id) == SpellKind::SWAMP || spellKindOf(id) == SpellKind::FALLING_STONE;
        EXPECT_EQ(data->hasFrames(spellKindOf(id)), read) << "kind " << id;
    }
}

TEST_F(PanelTest, AChangedSlotBouncesAndABadSlotIsLogged) {
    ASSERT_NE(openPanel(), nullptr);
    MagicButton* button = panel->getMagicButton(2);
    panel->setWeaponItemEquip(2, SpellKind::LAVA);
    float peak = 0;
    for (int i = 0; i < 20; ++i) {
        step();
        peak = std::max(peak, button->getScale());
    }
    EXPECT_NEAR(peak, 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    panel->setWeaponItemEquip(5, SpellKind::LAVA);
    EXPECT_TRUE(hasLogLine("HUD: no spell slot 5"));
    EXPECT_EQ(GameSaveManage::getInstance()->loadData(slotKey(2), -1), toInt(SpellKind::LAVA));
}

TEST_F(PanelTest, NineDigitCountersAndAFarLevelKeepClearOfEachOtherAndTheWaveBar) {
    const struct { float frameW, frameH; } screens[] = {{1024, 768}, {1280, 720}, {2560, 1080}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(int(screen.frameW)) + "x" + std::to_string(int(screen.frameH)));
        setFrameSize(screen.frameW, screen.frameH);
        VisRect::lazyInit();
        Param::stage = 160;
        ASSERT_NE(openPanel(), nullptr);
        panel->getGoldLabel()->setString("999999999");
        panel->getManaLabel()->setString("999999999");
        const auto drawn = [](const vh::Label* label) {
            const vh::Rect& r = label->getTextBounds();
            const vh::Vec2 low = label->convertToWorldSpace(r.origin);
            const vh::Vec2 high = label->convertToWorldSpace(vh::Vec2(r.getMaxX(), r.getMaxY()));
            return vh::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
        };
        const vh::Rect gold = drawn(panel->getGoldLabel());
        const vh::Rect mana = drawn(panel->getManaLabel());
        const vh::Rect level = drawn(panel->getLevelLabel());
        const vh::Rect bar = panel->getProgressBar()->getBoundingBox();
        for (const vh::Label* counter : {panel->getGoldLabel(), panel->getManaLabel()}) {
            EXPECT_EQ(counter->getLines(), std::vector<std::string>{"999999999"})
                << "no digit wraps or is cut";
        }
        EXPECT_LT(gold.getMaxX(), mana.getMinX() - 20) << "room for the mana icon between them";
        EXPECT_LE(mana.getMaxX(), bar.getMinX());
        EXPECT_FALSE(level.intersectsRect(bar));
        EXPECT_FALSE(level.intersectsRect(panel->getPauseButton()->getBoundingBox()));
        EXPECT_GE(level.getMinY(), VisRect::center().y) << "the level stays in the top bar";
    }
}

// The gold present when the HUD opens is shown at once; only later gains are counted up. From 50,
// a gain of 200 needs 200 steps: after 199 the counter reads 249. The two further steps show that
// it reaches 250 and stops there.
TEST_F(PanelTest, GoldCountsUpOneUnitPerFrame) {
    Param::gold = 50;
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_EQ(panel->getShownGold(), 50);
    EXPECT_EQ(panel->getGoldLabel()->getString(), "50");
    Param::gold += 200;
    for (int i = 0; i < 199; ++i) {
        step();
    }
    EXPECT_EQ(panel->getShownGold(), 249);
    step();
    step();
    EXPECT_EQ(panel->getShownGold(), 250);
    EXPECT_EQ(panel->getGoldLabel()->getString(), "250");
}

TEST_F(PanelTest, ACombosCountShowsAndPaysTenGoldPerChainedKillTwoSecondsAfterTheLastKill) {
    ASSERT_NE(openPanel(), nullptr);
    runUntil(1000);
    Param::comboNums = 3;  // four kills, each within 1999 ms of the one before
    Param::comboPreTime = Game::getGameTime();
    const int lastKill = Param::comboPreTime;
    ownGold(100);
    for (int i = 0; i < 20; ++i) {
        step();
    }
    EXPECT_EQ(panel->getShownCombo(), 3);
    EXPECT_EQ(panel->getComboLabel()->getString(), "3");
    EXPECT_EQ(panel->getComboSprite()->getOpacity(), 255);
    EXPECT_EQ(panel->getComboLabel()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(panel->getComboLabel()->getScale(), 1);
    runUntil(lastKill + 1984);
    EXPECT_EQ(Param::comboNums, 3);
    EXPECT_EQ(Param::gold, 100);

    runUntil(lastKill + 2000);
    EXPECT_EQ(Param::gold, 130);
    EXPECT_EQ(GameSaveManage::getInstance()->loadData(SAVE_GOLD, -1), 130) << "paid into the store";
    EXPECT_EQ(Param::comboNums, 0);
    EXPECT_EQ(Param::comboPreTime, 0);
    EXPECT_EQ(panel->getShownCombo(), 0);
    const std::vector<CoinUnit*>& marks = battle->getCoinEffect()->getActiveUnits();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front()->getAmount(), 30);
    EXPECT_FLOAT_EQ(marks.front()->getScale(), 2);
    EXPECT_EQ(marks.front()->getPosition(), vh::Vec2(880, 150));
    for (int i = 0; i < 40; ++i) {
        step();
    }
    EXPECT_EQ(panel->getComboSprite()->getOpacity(), 0);
    EXPECT_EQ(panel->getComboLabel()->getOpacity(), 0);
    EXPECT_EQ(Param::gold, 130);
}

// The marker runs from 900 down to 0, 300 units for each part. With 12 000 ms per part it moves
// 300 / 12 000 = 0.025 units per ms, so 6000 ms bring it from 900 to 750. Sections 1 to 3 cover
// the first part, 4 to 6 the second and 7 the last. At the end of a part it stops: section 3 stays
// at 600 however long it runs or is held.
TEST_F(PanelTest, TheMarkerCrossesAThirdOfTheBarPerPartOfTheMission) {
    ASSERT_NE(openPanel(), nullptr);
    Param::missonTotalTime = 10;  // s: a part takes 12 000 ms on the marker
    const struct {
        int section;
        bool held;    // the mission waits for a clear field
        int stepsMs;  // game time run with these values
        float value;  // marker afterwards
    } steps[] = {
        {1, false, 0, 900},    {1, false, 6000, 750}, {2, false, 6000, 600},
        {3, false, 4000, 600}, {3, true, 2000, 600},  {4, false, 3000, 525},
        {6, false, 9000, 300}, {6, true, 16, 300},    {7, false, 12000, 0},
    };
    for (const auto& s : steps) {
        Param::totalSectionPoint = s.section;
        Param::missonPause = s.held;
        const int until = Game::getGameTime() + s.stepsMs;
        // One step is run before runUntil so that the first case, which asks for 0 ms, still gets
        // a HUD update with its new values. The target was computed before this step, so the step
        // counts towards the time. It moves the marker by 0.4 units at most, which the tolerance
        // of 1.5 covers.
        step();
        runUntil(until);
        EXPECT_NEAR(panel->getProgressValue(), s.value, 1.5f) << "section " << s.section << " at " << until;
    }
    // At 0 the marker stands 14 units in from the bar's left end, half-way up.
    const vh::Size bar = panel->getProgressBar()->getContentSize();
    EXPECT_NEAR(panel->getProgressLogo()->getPositionX(), 14, 0.5f);
    EXPECT_FLOAT_EQ(panel->getProgressLogo()->getPositionY(), bar.height / 2);
}

// The label opens over the first 300 ms and closes over the last 300 of its 2000 ms. At 144 ms its
// height is 144 / 300 = 0.48, and at 1856 ms it is (2000 - 1856) / 300 = 0.48 again. The times in
// the tables are multiples of 16, so runUntil stops exactly on them.
TEST_F(PanelTest, TheAnnouncementsOpenAndCloseWithinTwoSeconds) {
    ASSERT_NE(openPanel(), nullptr);
    Param::totalSectionPoint = 1;
    const struct {
        int gameMs;
        float scaleY;
    } first[] = {{144, 0.48f}, {304, 1}, {992, 1}, {1856, 0.48f}, {2000, 0}};
    for (const auto& c : first) {
        runUntil(c.gameMs);
        EXPECT_FLOAT_EQ(panel->getWaveLabel()->getScaleY(), c.scaleY) << c.gameMs << " ms";
    }
    EXPECT_EQ(panel->getWaveLabel()->getString(), "Wave 1 is coming!");

    const struct {
        int section;
        int afterMs;  // of this section's announcement
        const char* text;
        float scaleY;
    } later[] = {
        {4, 144, "Wave 2 is coming!", 0.48f},
        {4, 1008, "Wave 2 is coming!", 1},
        {4, 2000, "Wave 2 is coming!", 0},
        {7, 304, "Final wave is coming!", 1},
    };
    int sectionStart = Game::getGameTime();
    int section = 1;
    for (const auto& c : later) {
        // A new section's time is counted from the step run in section 5, which resets the
        // announcement. Rows of the same section go on from the same start, so the three rows for
        // section 4 look at one announcement at three moments.
        if (c.section != section) {
            Param::totalSectionPoint = 5;  // the sections between reset the announcement time
            step();
            section = c.section;
            sectionStart = Game::getGameTime();
        }
        Param::totalSectionPoint = c.section;
        runUntil(sectionStart + c.afterMs);
        EXPECT_EQ(panel->getWaveLabel()->getString(), c.text);
        EXPECT_FLOAT_EQ(panel->getWaveLabel()->getScaleY(), c.scaleY) << c.section << " after " << c.afterMs;
    }
}

// By 2000 ms the first announcement has closed. A monster is then on the field when section 4
// begins, and about 500 ms later the label must still hold the old text at height 0. On an empty
// field it would by then be fully open with the text of wave 2, as the test before this one shows.
TEST_F(PanelTest, TheLaterAnnouncementsWaitForAClearField) {
    ASSERT_NE(openPanel(), nullptr);
    runUntil(2000);
    ASSERT_NE(monsters->addMonster(0, 100000, 300), nullptr);
    Param::totalSectionPoint = 4;
    runUntil(2500);
    EXPECT_EQ(panel->getWaveLabel()->getString(), "Wave 1 is coming!");
    EXPECT_FLOAT_EQ(panel->getWaveLabel()->getScaleY(), 0);
}

TEST_F(PanelTest, TheLifeBarFollowsTheShownLifeAndPulsesAt29PercentOrLess) {
    ASSERT_NE(openPanel(), nullptr);
    Wall* wall = battle->getWall();
    step();
    EXPECT_EQ(panel->getLifeLabel()->getString(), "100");
    EXPECT_EQ(panel->getManaLabel()->getString(), "1000");
    EXPECT_EQ(panel->getLifeBar()->getColor(), vh::Color3B::WHITE);
    // A hit of 71 leaves 29 of the 100 life, the highest value at which the bar pulses. The shown
    // life only approaches the real one through the wall's updates, so the wall is updated until
    // both agree; the mana is treated in the same way below.
    wall->beHit(71, false);
    while (wall->getHpPoint() != wall->getLife()) {
        wall->update(0);
    }
    ASSERT_TRUE(wall->costMana(300));
    while (wall->getManaPoint() != wall->getMana()) {
        wall->update(0);
    }
    // Game time mod 700 -> brightness (|350 - t| / 500 + 0.3) x 255.
    const struct {
        // 2800 is 4 x 700, so the offsets are the time within one pulse. At 176 the brightness is
        // (174 / 500 + 0.3) x 255 = 165.24, giving 165, and at 352 it is (2 / 500 + 0.3) x 255 =
        // 77.52, giving 77: the fraction is cut off, not rounded.
        int gameMs;
        uint8_t c;
    } cases[] = {{2800, 255}, {2800 + 176, 165}, {2800 + 352, 77}, {2800 + 528, 167}};
    for (const auto& c : cases) {
        runUntil(c.gameMs);
        // The colour depends on the exact millisecond, so a clock that stopped elsewhere would
        // make the comparison below meaningless. The four times are multiples of 16 for this
        // reason.
        ASSERT_EQ(Game::getGameTime(), c.gameMs);
        EXPECT_EQ(panel->getLifeBar()->getColor(), vh::Color3B(c.c, c.c, c.c)) << c.gameMs << " ms";
    }
    EXPECT_EQ(panel->getLifeLabel()->getString(), "29");
    EXPECT_FLOAT_EQ(panel->getLifeBar()->getPercent(), 29);
    EXPECT_EQ(panel->getManaLabel()->getString(), "700");
}

}  // namespace

// The HUD inside a real battle: the pause menu and its buttons, tapped as a player would.
class PanelInBattleTest : public BattleFixture {
  protected:
    // Replaces the host call for an interstitial with one that only counts, so the tests can tell
    // how often pausing asked for it. The extra frame after opening lets the new battle settle
    // before a test touches it.
    void SetUp() override {
        BattleFixture::SetUp();
        vh::HostCalls::getInstance()->registerStaticMethod(CrossFunction::HOST_CLASS, "showInterstitial",
                                                           "()V", [this](const std::vector<vh::HostValue>&) {
                                                               ++interstitials;
                                                               return vh::HostValue();
                                                           });
        battle = openBattle();
        ASSERT_NE(battle, nullptr);
        panel = battle->getPanel();
        frame();
    }
    // The registered callback captures this fixture, so it must be gone before the fixture is
    // destroyed. Unregistering when nothing was registered also happens, in casting tests that do
    // not replace the host call.
    void TearDown() override {
        vh::HostCalls::getInstance()->unregisterAll();
        BattleFixture::TearDown();
    }

    // A touch that begins and ends on the middle of `widget`, then a frame.
    void tap(const vh::Node* widget) {
        // The bounding box is given in the coordinates of the parent, so its middle is converted
        // through the parent and not through the widget. The closing frame lets the result of the
        // tap show before the caller checks it.
        const vh::Rect box = widget->getBoundingBox();
        const vh::Vec2 at = widget->getParent()->convertToWorldSpace(vh::Vec2(box.getMidX(), box.getMidY()));
        touch(vh::TouchPhase::BEGAN, at.x, at.y);
        touch(vh::TouchPhase::ENDED, at.x, at.y);
        frame();
    }

    // Compares only the end of the path, as the engine may report it with folders in front. The
    // length is tested first: with a shorter path the unsigned subtraction would wrap round and
    // compare would throw. The answer concerns the last effect played at any time, so a test that
    // needs a fresh one plays another sound first.
    static bool lastEffectIs(const std::string& file) {
        const std::string& path = vh::AudioEngine::getInstance()->getLastEffectPath();
        return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
    }

    MainGameScene* battle = nullptr;
    Panel* panel = nullptr;
    int interstitials = 0;
};

TEST_F(PanelInBattleTest, PauseStopsTheBattleClockWhileTheHudGoesOnAndResumeRunsItAgain) {
    EXPECT_EQ(battle->getPanel()->getParent(), battle);
    EXPECT_EQ(battle->getPanel()->getLocalZOrder(), 7);
    EXPECT_TRUE(panel->getPauseButton()->isVisible());
    runFrames(200);  // the first wave is on the field
    ASSERT_FALSE(battle->getMonsterGroup()->getMonList().empty());
    const Monster* monster = battle->getMonsterGroup()->getMonList().front();

    tap(panel->getPauseButton());
    EXPECT_TRUE(Game::isPaused());
    EXPECT_EQ(battle->getPhase(), BattlePhase::PAUSED);
    EXPECT_TRUE(panel->isPauseMenuShown());
    EXPECT_TRUE(panel->getRetryButton()->isVisible());
    EXPECT_FALSE(panel->getPauseButton()->isVisible());
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(lastEffectIs("button_click.mp3"));

    const int pausedAt = Game::getGameTime();
    const float monsterX = monster->getMonsterX();
    const float marker = panel->getProgressValue();
    const int shownGold = panel->getShownGold();
    ownGold(shownGold + 30);
    runFrames(30);
    EXPECT_EQ(Game::getGameTime(), pausedAt);
    EXPECT_FLOAT_EQ(monster->getMonsterX(), monsterX);
    EXPECT_FLOAT_EQ(panel->getProgressValue(), marker);
    EXPECT_EQ(panel->getShownGold(), shownGold + 30);  // the HUD still rolls its counter

    tap(panel->getResumeButton());
    EXPECT_FALSE(Game::isPaused());
    EXPECT_FALSE(panel->isPauseMenuShown());
    EXPECT_TRUE(panel->getPauseButton()->isVisible());
    EXPECT_EQ(GameSaveManage::getInstance()->loadData(SAVE_GOLD, -1), Param::gold);
    runFrames(10);
    EXPECT_GT(Game::getGameTime(), pausedAt);
    EXPECT_NE(monster->getMonsterX(), monsterX);
}

TEST_F(PanelInBattleTest, TheBattleCannotBePausedOnceItHasEnded) {
    battle->setGameOver();
    frame();
    ASSERT_TRUE(battle->isEndScreenShown());
    const int shownByTheEnd = interstitials;
    tap(panel->getPauseButton());
    EXPECT_FALSE(Game::isPaused());
    EXPECT_FALSE(panel->isPauseMenuShown());
    EXPECT_EQ(interstitials, shownByTheEnd);
}

// The order of the two cases matters. Retry replaces the battle, so the second pass takes the
// current battle from the running scene and not from the fixture's battle pointer, which still
// refers to the first one. Exit comes last because no battle is left after it, and its branch
// leaves the loop.
TEST_F(PanelInBattleTest, RetryOpensANewBattleAndExitGoesToTheResearchHub) {
    const struct {
        const char* what;
        vh::ui::Button* (Panel::*button)() const;
        int scene;
    } cases[] = {
        {"retry", &Panel::getRetryButton, SCENE_MAINGAME},
        {"exit", &Panel::getExitButton, SCENE_RESEARCH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vh::Scene* before = vh::Director::getInstance()->getRunningScene();
        before->retain();  // so that the next scene, built once this one has gone, cannot take its address
        auto* current = dynamic_cast<MainGameScene*>(before->getChildren().front());
        ASSERT_NE(current, nullptr);
        // A battle opened by retry starts in its choosing phase, in which the pause button is
        // hidden. It has to be started before the second case can pause it.
        if (current->getPhase() == BattlePhase::CHOOSING) {
            current->gamestart();  // the retried battle waits behind its selection window
            frame();
        }
        tap(current->getPanel()->getPauseButton());
        ASSERT_TRUE(current->getPanel()->isPauseMenuShown());
        tap((current->getPanel()->*c.button)());
        // The tap has already run one frame. This second one gives the director the chance to
        // complete the scene change before the running scene is compared with the old one.
        frame();
        EXPECT_NE(vh::Director::getInstance()->getRunningScene(), before);
        before->release();
        EXPECT_EQ(SceneManage::getInstance()->getCurrentScene(), c.scene);
        if (c.scene == SCENE_RESEARCH) {
            // Exit is tapped while the game is paused, so the pause has to be lifted on the way
            // out and must not follow the player into the hub.
            EXPECT_FALSE(Game::isPaused());
            break;
        }
        auto* fresh = dynamic_cast<MainGameScene*>(
            vh::Director::getInstance()->getRunningScene()->getChildren().front());
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->getPhase(), BattlePhase::CHOOSING);
    }
}

// Each switch is turned off and then on again, so the cases depend on their order and on both
// settings being on at the start. All taps are made in one open pause menu, which must still be
// open at the end.
TEST_F(PanelInBattleTest, TheMusicAndSoundSwitchesAreSavedShownAndHeard) {
    tap(panel->getPauseButton());
    vh::AudioEngine* audio = vh::AudioEngine::getInstance();
    vh::UserDefault* store = vh::UserDefault::getInstance();
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    const struct {
        bool music;  // the switch tapped: music, else sound
        bool on;     // its state afterwards
        const char* image;
        bool clicked;  // the button-click sound was heard
    } cases[] = {
        {true, false, "music_off.png", true},
        {true, true, "music_on.png", true},
        {false, false, "sound_off.png", false},
        {false, true, "sound_on.png", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        // Overwrites the last effect, so that a click left from the tap before cannot satisfy the
        // check. Turning the sound off is silent: the warning stays the last effect, as the switch
        // works before the click is played. Turning it on makes its own click heard.
        Game::getSoundManager()->playSound(SOUND_WARNING);  // heard only while the sound is on
        vh::ui::Button* button = c.music ? panel->getMusicButton() : panel->getSoundButton();
        tap(button);
        GameSoundManage* sound = Game::getSoundManager();
        EXPECT_EQ(c.music ? sound->isMusicOn() : sound->isSoundOn(), c.on);
        // The default is the opposite of the expected state, so a key that was not written fails
        // the check instead of passing by chance.
        EXPECT_EQ(store->getBoolForKey(c.music ? "is_music_on" : "is_sound_on", !c.on), c.on);
        EXPECT_TRUE(shows(button->getRendererNormal(), c.image));
        EXPECT_TRUE(shows(button->getRendererClicked(), c.image));
        EXPECT_EQ(lastEffectIs("button_click.mp3"), c.clicked);
        if (c.music) {
            EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.on);
            EXPECT_EQ(audio->getBackgroundMusicPath().find("game_bgm.ogg") != std::string::npos, c.on);
        }
    }
    EXPECT_TRUE(panel->isPauseMenuShown());
}

// Spells cast by touch in a real battle (slots from the save keys, upgrade levels 0, 1000 mana).
class PanelCastingTest : public PanelInBattleTest {
  protected:
    void SetUp() override {}  // each test equips its slots first, then opens the battle

    // Opens the battle with `kinds` in slots 0.. and the spell upgrade levels of `levels`; started, or
    // waiting behind the selection window.
    void openWithSlots(std::vector<SpellKind> kinds, std::vector<std::pair<SpellKind, int>> levels = {},
                       bool start = true) {
        // Calls the base set-up directly and so skips the one of PanelInBattleTest, which would
        // open a battle before the slots are stored. It also leaves the interstitial call
        // unreplaced; a test that counts those calls registers it itself. Levels and slot kinds
        // are written before openBattle because the HUD takes them when it is created.
        BattleFixture::SetUp();
        for (const auto& [kind, level] : levels) {
            ItemLevel::initLevel(spellLevelIndex(kind), level);
        }
        for (int slot = 0; slot < static_cast<int>(kinds.size()); ++slot) {
            GameSaveManage::getInstance()->saveData(slotKey(slot), toInt(kinds[slot]));
        }
        battle = openBattle(start);
        ASSERT_NE(battle, nullptr);
        panel = battle->getPanel();
        frame();
    }

    // Touch point of a slot for tests at vertical scale 1: slots lie 120 apart from x 272, so slot
    // 2 is at (512, 50).
    static vh::Vec2 slotCentre(int slot) { return vh::Vec2(272 + 120 * slot, 50); }
    // The middle of the left two thirds of cell (row, col): also inside a cell holding an obstacle.
    static vh::Vec2 cellPoint(int row, int col) {
        // Cells are 100 x 100, the grid starts at x 160 and row 0 at y 100. Cell (1, 2) gives x =
        // 160 + 200 + 30 = 390 and y = 200 + 50 = 250.
        return vh::Vec2(160 + 100 * col + 30, 100 * (row + 1) + 50);
    }

    // Presses on a slot, visits the points of the path and releases at the last one; with an empty
    // path it releases on the slot itself. No frame is run here, so a caller that checks anything
    // drawn or served by an update has to run frames afterwards.
    void drag(int slot, std::vector<vh::Vec2> path) {
        touch(vh::TouchPhase::BEGAN, slotCentre(slot).x, slotCentre(slot).y);
        for (const vh::Vec2& at : path) {
            touch(vh::TouchPhase::MOVED, at.x, at.y);
        }
        const vh::Vec2 end = path.empty() ? slotCentre(slot) : path.back();
        touch(vh::TouchPhase::ENDED, end.x, end.y);
    }

    MagicGroup* magic() const { return battle->getMagicGroup(); }
    MapCellGroup* cells() const { return battle->getMapCellGroup(); }
    Wall* wall() const { return battle->getWall(); }
};

TEST_F(PanelCastingTest, ATouchOnAnEmptySlotAimsTheBow) {
    openWithSlots({SpellKind::NONE, SpellKind::LIGHTNING});
    touch(vh::TouchPhase::BEGAN, slotCentre(0).x, slotCentre(0).y);
    EXPECT_TRUE(battle->isShooting());
    EXPECT_EQ(panel->getSelectedButton(), Panel::NO_BUTTON);
    touch(vh::TouchPhase::ENDED, slotCentre(0).x, slotCentre(0).y);
    EXPECT_FALSE(battle->isShooting());
}

TEST_F(PanelCastingTest, ASlotTheShownManaCannotPayBouncesAndNeitherAimsNorCasts) {
    openWithSlots({SpellKind::STONE_WALL}, {{SpellKind::STONE_WALL, 8}});  // 1400 against a full 1000
    MagicButton* button = panel->getMagicButton(0);
    touch(vh::TouchPhase::BEGAN, slotCentre(0).x, slotCentre(0).y);
    EXPECT_FALSE(battle->isShooting());
    EXPECT_EQ(panel->getSelectedButton(), Panel::NO_BUTTON);
    EXPECT_FALSE(button->isPressed());
    EXPECT_FALSE(magic()->isShowMagicRange());
    float peak = 0;
    for (int i = 0; i < 8; ++i) {
        frame();
        peak = std::max(peak, button->getScale());
    }
    EXPECT_GT(peak, 1.1f);
    touch(vh::TouchPhase::MOVED, 600, 400);
    touch(vh::TouchPhase::ENDED, 600, 400);
    frame();
    EXPECT_FALSE(battle->isShooting());
    EXPECT_EQ(wall()->getMana(), 1000);
    EXPECT_EQ(cells()->getCell(2, 4)->getType(), SpellKind::NONE);
}

TEST_F(PanelCastingTest, With250ManaAThreeHundredSlotBouncesAndCastsNothingWhereverItIsReleased) {
    // Lightning and falling stone at level 1 and brambles at level 2 cost 300 each.
    openWithSlots({SpellKind::LIGHTNING, SpellKind::FALLING_STONE, SpellKind::BRAMBLES},
                  {{SpellKind::LIGHTNING, 1}, {SpellKind::FALLING_STONE, 1}, {SpellKind::BRAMBLES, 2}});
    ASSERT_TRUE(wall()->costMana(750));
    runFrames(60);  // the shown mana comes down to the real one
    ASSERT_EQ(wall()->getManaPoint(), 250);
    const struct {
        int slot;
        vh::Vec2 release;
    } cases[] = {{0, vh::Vec2(600, 300)}, {1, vh::Vec2(100, 500)}, {2, cellPoint(1, 2)}, {0, slotCentre(0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        MagicButton* button = panel->getMagicButton(c.slot);
        ASSERT_EQ(button->getCost(), 300);
        touch(vh::TouchPhase::BEGAN, slotCentre(c.slot).x, slotCentre(c.slot).y);
        EXPECT_EQ(panel->getSelectedButton(), Panel::NO_BUTTON);
        EXPECT_FALSE(button->isPressed());
        float peak = 0;
        for (int i = 0; i < 8; ++i) {
            frame();
            peak = std::max(peak, button->getScale());
        }
        EXPECT_GT(peak, 1.1f);
        touch(vh::TouchPhase::MOVED, c.release.x, c.release.y);
        EXPECT_FALSE(magic()->isShowMagicRange());
        EXPECT_FALSE(cells()->getCell(1, 2)->getGreenBack()->isVisible());
        touch(vh::TouchPhase::ENDED, c.release.x, c.release.y);
        frame();
        EXPECT_FALSE(battle->isShooting());
        EXPECT_EQ(wall()->getMana(), 250);
        EXPECT_TRUE(magic()->getActiveUnits().empty());
        EXPECT_EQ(cells()->getCell(1, 2)->getType(), SpellKind::NONE);
        runFrames(10);  // the bounce is over
        EXPECT_FLOAT_EQ(button->getScale(), 1);
    }
}

// The target is kept at x 150 or more, while y follows the finger unchanged: 151 stays 151, but
// 100 and 20 both become 150. The release at x 20 therefore drops the stone at (150, 380), and the
// cost of 200 is taken only then, leaving 800.
TEST_F(PanelCastingTest, AFallingStoneFollowsTheFingerNoCloserThan150AndIsPaidOnRelease) {
    openWithSlots({SpellKind::FALLING_STONE});
    MagicButton* button = panel->getMagicButton(0);
    touch(vh::TouchPhase::BEGAN, slotCentre(0).x, slotCentre(0).y);
    EXPECT_EQ(panel->getSelectedButton(), 0);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(magic()->isShowMagicRange());
    EXPECT_EQ(magic()->getRangeRadius(), static_cast<int>(VisRect::genSceneLength(105)));
    EXPECT_EQ(magic()->getRangeX(), slotCentre(0).x);
    const struct {
        float x, y;
        float ringX;
    } moves[] = {{600, 300, 600}, {151, 420, 151}, {100, 400, 150}, {20, 380, 150}};
    for (const auto& m : moves) {
        touch(vh::TouchPhase::MOVED, m.x, m.y);
        EXPECT_FLOAT_EQ(magic()->getRangeX(), m.ringX) << m.x;
        EXPECT_FLOAT_EQ(magic()->getRangeY(), m.y) << m.x;
        frame();
        EXPECT_TRUE(magic()->getRangeRing()->isVisible());
    }
    EXPECT_FALSE(battle->isShooting());
    touch(vh::TouchPhase::ENDED, 20, 380);
    EXPECT_EQ(wall()->getMana(), 800);
    ASSERT_EQ(magic()->getActiveUnits().size(), 1u);
    EXPECT_FLOAT_EQ(magic()->getActiveUnits().front()->getTargetX(), 150);
    EXPECT_FLOAT_EQ(magic()->getActiveUnits().front()->getTargetY(), 380);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(panel->getSelectedButton(), Panel::NO_BUTTON);
    frame();
    EXPECT_FALSE(magic()->getRangeRing()->isVisible());
    EXPECT_FALSE(battle->isShooting());
}

TEST_F(PanelCastingTest, ReleasingOnTheSlotCancelsWithoutTakingMana) {
    openWithSlots({SpellKind::LIGHTNING, SpellKind::BRAMBLES});
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        drag(slot, {cellPoint(2, 3), slotCentre(slot)});
        EXPECT_EQ(wall()->getMana(), 1000);
        frame();  // the spell manager serves the cancel
        EXPECT_FALSE(magic()->isShowMagicRange());
        frame();  // and draws it
        EXPECT_FALSE(magic()->getRangeRing()->isVisible());
        EXPECT_TRUE(magic()->getActiveUnits().empty());
        EXPECT_EQ(cells()->getCell(2, 3)->getType(), SpellKind::NONE);
        EXPECT_FALSE(cells()->getCell(2, 3)->getGreenBack()->isVisible());
        EXPECT_EQ(panel->getSelectedButton(), Panel::NO_BUTTON);
    }
}

TEST_F(PanelCastingTest, CellSpellsArePlacedWhereTheyFitAndOnlyThenCharged) {
    openWithSlots({SpellKind::BRAMBLES, SpellKind::LAVA, SpellKind::SWAMP}, {{SpellKind::BRAMBLES, 1}});
    const struct {
        const char* what;
        int slot;
        int row, col;
        bool placed;
        int mana;  // afterwards
    } cases[] = {
        {"brambles on a free cell", 0, 1, 2, true, 800},
        {"brambles on the same cell", 0, 1, 2, false, 800},
        {"lava whose upper cell holds brambles", 1, 0, 2, false, 800},
        {"lava in the top row", 1, 4, 5, false, 800},
        {"lava on two free cells", 1, 2, 5, true, 600},
        {"swamp in the last column", 2, 0, 7, false, 600},
        {"swamp on four free cells", 2, 0, 3, true, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        touch(vh::TouchPhase::BEGAN, slotCentre(c.slot).x, slotCentre(c.slot).y);
        const vh::Vec2 at = cellPoint(c.row, c.col);
        touch(vh::TouchPhase::MOVED, at.x, at.y);
        MapCellItem* cell = cells()->getCell(c.row, c.col);
        EXPECT_EQ(cell->getGreenBack()->isVisible(), c.placed);
        EXPECT_EQ(cell->getRedBack()->isVisible(), !c.placed);
        EXPECT_TRUE(magic()->isShowMagicRange());
        const SpellKind before = cell->getType();
        touch(vh::TouchPhase::ENDED, at.x, at.y);
        EXPECT_EQ(cell->getType() != before, c.placed);
        EXPECT_EQ(wall()->getMana(), c.mana);
        EXPECT_FALSE(magic()->isShowMagicRange());
        EXPECT_FALSE(cell->getGreenBack()->isVisible() || cell->getRedBack()->isVisible() ||
                     cell->getGreyBack()->isVisible());
        EXPECT_FALSE(battle->isShooting());
        runFrames(20);  // the shown mana catches up
    }
}

TEST_F(PanelCastingTest, ACellSpellTheRealManaCannotPayIsRefusedEvenWhileTheShownManaTrails) {
    openWithSlots({SpellKind::BRAMBLES});
    ASSERT_TRUE(wall()->costMana(950));  // shown mana still 1000 until the wall's next updates
    ASSERT_GE(wall()->getManaPoint(), 100);
    drag(0, {cellPoint(1, 1)});
    EXPECT_EQ(cells()->getCell(1, 1)->getType(), SpellKind::NONE);
    EXPECT_EQ(wall()->getMana(), 50);
    EXPECT_FALSE(magic()->isShowMagicRange());
}

// Counterpart for a spell aimed at a point: lightning costs 200, but only 100 real mana is left.
// Nothing is cast on release, and the ring's state is checked a frame later, as the spell manager
// handles the cancel in its update.
TEST_F(PanelCastingTest, ATargetedSpellTheRealManaCannotPayIsCancelled) {
    openWithSlots({SpellKind::LIGHTNING});
    ASSERT_TRUE(wall()->costMana(900));
    drag(0, {vh::Vec2(600, 300)});
    EXPECT_EQ(wall()->getMana(), 100);
    EXPECT_TRUE(magic()->getActiveUnits().empty());
    frame();
    EXPECT_FALSE(magic()->isShowMagicRange());
}

TEST_F(PanelCastingTest, BeforeTheStartTheHudTakesEveryTouchAndAReleaseOnAFilledSlotEmptiesIt) {
    openWithSlots({SpellKind::LIGHTNING, SpellKind::BRAMBLES}, {}, false);
    ASSERT_EQ(battle->getPhase(), BattlePhase::CHOOSING);
    EXPECT_FALSE(panel->getPauseButton()->isVisible());

    // Off the selection window's card row (design y 292..636) and its buttons, above the slots.
    touch(vh::TouchPhase::BEGAN, 900, 200);
    EXPECT_FALSE(battle->isShooting());
    touch(vh::TouchPhase::ENDED, 900, 200);

    drag(1, {vh::Vec2(900, 200)});  // released away from the slot: it keeps its spell
    EXPECT_EQ(panel->getMagicButton(1)->getType(), SpellKind::BRAMBLES);
    EXPECT_FALSE(magic()->isShowMagicRange());

    Game::getSoundManager()->playSound(SOUND_WARNING);
    drag(1, {});
    EXPECT_EQ(panel->getMagicButton(1)->getType(), SpellKind::NONE);
    EXPECT_EQ(GameSaveManage::getInstance()->loadData(slotKey(1), -1), 0);
    EXPECT_TRUE(lastEffectIs("button_click.mp3"));
    EXPECT_EQ(panel->getMagicButton(0)->getType(), SpellKind::LIGHTNING);
    EXPECT_FALSE(magic()->isShowMagicRange());
    EXPECT_EQ(wall()->getMana(), 1000);
}

// With the menu open, neither a touch on the field nor a drag from a filled, affordable slot may
// reach the battle. The menu must also survive these touches.
TEST_F(PanelCastingTest, WhileThePauseMenuIsShownNothingIsAimedOrCast) {
    openWithSlots({SpellKind::FALLING_STONE});
    tap(panel->getPauseButton());
    ASSERT_TRUE(panel->isPauseMenuShown());
    touch(vh::TouchPhase::BEGAN, 600, 400);
    EXPECT_FALSE(battle->isShooting());
    touch(vh::TouchPhase::ENDED, 600, 400);
    drag(0, {vh::Vec2(600, 300)});
    EXPECT_FALSE(magic()->isShowMagicRange());
    EXPECT_TRUE(magic()->getActiveUnits().empty());
    EXPECT_EQ(wall()->getMana(), 1000);
    EXPECT_TRUE(panel->isPauseMenuShown());
}

// Two fingers at once, as on a phone: each belongs to whoever took its start.
TEST_F(PanelCastingTest, AFingerHeldOnTheFieldShootsWhileAnotherPlacesACellSpell) {
    openWithSlots({SpellKind::BRAMBLES});
    const int field = 1;
    const int spell = 2;
    touch(vh::TouchPhase::BEGAN, 600, 400, field);
    ASSERT_TRUE(battle->isShooting());
    touch(vh::TouchPhase::BEGAN, slotCentre(0).x, slotCentre(0).y, spell);
    EXPECT_EQ(panel->getSelectedButton(), 0);
    const vh::Vec2 cell = cellPoint(1, 2);
    touch(vh::TouchPhase::MOVED, cell.x, cell.y, spell);
    touch(vh::TouchPhase::MOVED, 700, 300, field);  // aims; the spell stays under its own finger
    EXPECT_EQ(battle->getTouchWaveSprite()->getPosition(), vh::Vec2(700, 300));
    EXPECT_FLOAT_EQ(magic()->getRangeX(), cell.x);
    EXPECT_FLOAT_EQ(magic()->getRangeY(), cell.y);
    EXPECT_TRUE(cells()->getCell(1, 2)->getGreenBack()->isVisible());
    runFrames(30);
    EXPECT_FALSE(battle->getArrowGroup()->getArrowList().empty());
    const int cost = panel->getMagicButton(0)->getCost();
    touch(vh::TouchPhase::ENDED, cell.x, cell.y, spell);
    EXPECT_EQ(cells()->getCell(1, 2)->getType(), SpellKind::BRAMBLES);
    EXPECT_EQ(wall()->getMana(), 1000 - cost);
    EXPECT_TRUE(battle->isShooting());
    touch(vh::TouchPhase::ENDED, 700, 300, field);
    EXPECT_FALSE(battle->isShooting());
}

TEST_F(PanelCastingTest, ASecondFingerOnTheHudWhileOneHoldsASpellAimsOnlyInARunningBattle) {
    openWithSlots({SpellKind::FALLING_STONE, SpellKind::LIGHTNING});
    const struct {
        const char* what;
        bool paused;
        bool aims;
        size_t units;  // cast once the first finger lifts on the field
    } cases[] = {{"running", false, true, 1}, {"paused", true, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.paused) {
            tap(panel->getPauseButton());
            ASSERT_TRUE(panel->isPauseMenuShown());
        }
        touch(vh::TouchPhase::BEGAN, slotCentre(0).x, slotCentre(0).y, 1);
        touch(vh::TouchPhase::BEGAN, slotCentre(1).x, slotCentre(1).y, 2);
        EXPECT_EQ(battle->isShooting(), c.aims);
        EXPECT_EQ(panel->getSelectedButton(), c.paused ? Panel::NO_BUTTON : 0);
        touch(vh::TouchPhase::ENDED, slotCentre(1).x, slotCentre(1).y, 2);
        EXPECT_FALSE(battle->isShooting());
        touch(vh::TouchPhase::MOVED, 600, 300, 1);
        touch(vh::TouchPhase::ENDED, 600, 300, 1);
        EXPECT_EQ(magic()->getActiveUnits().size(), c.units);
    }
}

TEST_F(PanelCastingTest, OfTwoFingersOnTheFieldTheLaterAimsAndTheEarlierTakesOverWhenItLifts) {
    openWithSlots({});
    touch(vh::TouchPhase::BEGAN, 500, 300, 1);
    touch(vh::TouchPhase::BEGAN, 700, 500, 2);
    vh::Sprite* wave = battle->getTouchWaveSprite();
    EXPECT_EQ(wave->getPosition(), vh::Vec2(700, 500));
    touch(vh::TouchPhase::MOVED, 520, 320, 1);  // not the aiming finger
    EXPECT_EQ(wave->getPosition(), vh::Vec2(700, 500));
    touch(vh::TouchPhase::ENDED, 700, 500, 2);
    EXPECT_TRUE(battle->isShooting());
    EXPECT_EQ(wave->getPosition(), vh::Vec2(520, 320));
    touch(vh::TouchPhase::ENDED, 520, 320, 1);
    EXPECT_FALSE(battle->isShooting());
}

// The desktop keys, sent through the engine's dispatcher as the desktop runner sends them.
class PanelKeysTest : public PanelCastingTest {
  protected:
    static void key(vh::KeyCode code, bool down) {
        vh::Director::getInstance()->getEventDispatcher()->dispatchKey(code, down);
    }
    static void pointer(float x, float y) {
        vh::Director::getInstance()->getEventDispatcher()->dispatchPointer(vh::Vec2(x, y));
    }
};

TEST_F(PanelKeysTest, TheBackKeyPausesAndResumesAsThePauseAndResumeButtonsDo) {
    openWithSlots({});
    vh::HostCalls::getInstance()->registerStaticMethod(CrossFunction::HOST_CLASS, "showInterstitial", "()V",
                                                       [this](const std::vector<vh::HostValue>&) {
                                                           ++interstitials;
                                                           return vh::HostValue();
                                                       });
    const struct {
        bool pausedAfter;
        int interstitialsAfter;
    } presses[] = {{true, 1}, {false, 1}, {true, 2}, {false, 2}};
    for (const auto& p : presses) {
        key(vh::KeyCode::KEY_BACK, true);
        key(vh::KeyCode::KEY_BACK, false);
        frame();
        EXPECT_EQ(Game::isPaused(), p.pausedAfter);
        EXPECT_EQ(panel->isPauseMenuShown(), p.pausedAfter);
        EXPECT_EQ(panel->getPauseButton()->isVisible(), !p.pausedAfter);
        EXPECT_EQ(interstitials, p.interstitialsAfter);
        EXPECT_TRUE(lastEffectIs("button_click.mp3"));
    }
    // Keys that stand for no button, and a back key over an ended battle, change nothing.
    for (vh::KeyCode other : {vh::KeyCode::KEY_ENTER, vh::KeyCode::KEY_A, vh::KeyCode::KEY_9}) {
        key(other, true);
        key(other, false);
    }
    battle->setGameOver();
    frame();
    ASSERT_TRUE(battle->isEndScreenShown());
    const int shownByTheEnd = interstitials;
    key(vh::KeyCode::KEY_BACK, false);
    frame();
    EXPECT_FALSE(Game::isPaused());
    EXPECT_EQ(interstitials, shownByTheEnd);
}

TEST_F(PanelKeysTest, TheBackKeyPressesThePauseButtonAsOneMoreFingerWhileTheBowIsHeldButNotOverAHeldHud) {
    openWithSlots({SpellKind::FALLING_STONE});
    touch(vh::TouchPhase::BEGAN, slotCentre(0).x, slotCentre(0).y);  // a spell is being dragged
    frame();
    key(vh::KeyCode::KEY_BACK, true);
    key(vh::KeyCode::KEY_BACK, false);
    frame();
    EXPECT_FALSE(Game::isPaused());
    EXPECT_FALSE(battle->isShooting()) << "the key's touch did not fall through to the bow";
    touch(vh::TouchPhase::ENDED, slotCentre(0).x, slotCentre(0).y);
    frame();

    touch(vh::TouchPhase::BEGAN, 600, 300);  // the bow aims
    frame();
    key(vh::KeyCode::KEY_BACK, true);
    key(vh::KeyCode::KEY_BACK, false);
    frame();
    EXPECT_TRUE(Game::isPaused());
    EXPECT_TRUE(panel->isPauseMenuShown());
    // The press was a touch of its own that began and ended on the button: only the mouse is held.
    vh::EventDispatcher* dispatcher = vh::Director::getInstance()->getEventDispatcher();
    EXPECT_TRUE(dispatcher->isTouchDown());
    touch(vh::TouchPhase::ENDED, 600, 300);
    EXPECT_FALSE(dispatcher->isTouchDown());
}

// Digit 1 stands for slot 0. Pressing the key starts the aim at the pointer's current place,
// pointer moves then steer it, and the release casts there. The limit at x 150 holds as it does
// for touches, so a pointer at x 100 gives a target at x 150.
TEST_F(PanelKeysTest, AHeldDigitKeyAimsItsSlotAtThePointerAndItsReleaseCastsThere) {
    openWithSlots({SpellKind::FALLING_STONE, SpellKind::NONE, SpellKind::BRAMBLES});
    pointer(600, 300);
    key(vh::KeyCode::KEY_1, true);
    EXPECT_EQ(battle->getKeySlot(), 0);
    EXPECT_EQ(panel->getSelectedButton(), 0);
    EXPECT_TRUE(panel->getMagicButton(0)->isPressed());
    EXPECT_TRUE(magic()->isShowMagicRange());
    EXPECT_FLOAT_EQ(magic()->getRangeX(), 600);
    EXPECT_FLOAT_EQ(magic()->getRangeY(), 300);
    const struct {
        float x, y;
        float ringX;
    } moves[] = {{700, 450, 700}, {100, 400, 150}};
    for (const auto& m : moves) {
        pointer(m.x, m.y);
        EXPECT_FLOAT_EQ(magic()->getRangeX(), m.ringX);
        EXPECT_FLOAT_EQ(magic()->getRangeY(), m.y);
        frame();
    }
    // The mouse waits while the key casts, and a second digit key does nothing.
    touch(vh::TouchPhase::BEGAN, 500, 500);
    EXPECT_FALSE(battle->isShooting());
    touch(vh::TouchPhase::ENDED, 500, 500);
    // Slot 2 holds brambles that could be paid for, so the key is ignored because another one is
    // being held, not because its slot is empty. Its release must not end the aim of key 1 either.
    key(vh::KeyCode::KEY_3, true);
    EXPECT_EQ(battle->getKeySlot(), 0);
    key(vh::KeyCode::KEY_3, false);
    EXPECT_EQ(wall()->getMana(), 1000);
    key(vh::KeyCode::KEY_1, false);
    EXPECT_EQ(battle->getKeySlot(), -1);
    EXPECT_EQ(wall()->getMana(), 800);
    ASSERT_EQ(magic()->getActiveUnits().size(), 1u);
    EXPECT_FLOAT_EQ(magic()->getActiveUnits().front()->getTargetX(), 150);
    EXPECT_FLOAT_EQ(magic()->getActiveUnits().front()->getTargetY(), 400);
    EXPECT_FALSE(panel->getMagicButton(0)->isPressed());
    EXPECT_EQ(panel->getSelectedButton(), Panel::NO_BUTTON);
    EXPECT_FALSE(battle->isShooting());
}

TEST_F(PanelKeysTest, ACellSpellKeyShowsTheGridUnderThePointerAndPlacesOnRelease) {
    openWithSlots({SpellKind::LIGHTNING, SpellKind::BRAMBLES});
    const vh::Vec2 free = cellPoint(1, 2);
    pointer(free.x, free.y);
    key(vh::KeyCode::KEY_2, true);
    EXPECT_TRUE(cells()->getCell(1, 2)->getGreenBack()->isVisible());
    key(vh::KeyCode::KEY_2, false);
    EXPECT_EQ(cells()->getCell(1, 2)->getType(), SpellKind::BRAMBLES);
    EXPECT_EQ(wall()->getMana(), 900);
    runFrames(20);                  // the shown mana catches up
    key(vh::KeyCode::KEY_2, true);  // the same cell, now taken: red, and nothing is paid
    EXPECT_TRUE(cells()->getCell(1, 2)->getRedBack()->isVisible());
    key(vh::KeyCode::KEY_2, false);
    EXPECT_EQ(wall()->getMana(), 900);
    EXPECT_FALSE(cells()->getCell(1, 2)->getRedBack()->isVisible());
}

// Goes through the situations in which a digit key has to be ignored, then through two ways in
// which a pause ends an aim already begun. Slot 0 holds an affordable spell throughout, so in the
// mouse and pause cases only the situation can be the reason for the refusal.
TEST_F(PanelKeysTest, DigitKeysDoNothingOnEmptySlotsWhileATouchIsHeldInAPauseAndCancelWhenPaused) {
    openWithSlots({SpellKind::LIGHTNING, SpellKind::NONE});
    pointer(600, 300);
    const struct {
        const char* what;
        vh::KeyCode key;
        bool holdTouch;
        bool paused;
    } cases[] = {
        {"an empty slot", vh::KeyCode::KEY_2, false, false},
        {"a slot past the fifth", vh::KeyCode::KEY_6, false, false},
        {"while the mouse aims the bow", vh::KeyCode::KEY_1, true, false},
        {"in the pause menu", vh::KeyCode::KEY_1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.holdTouch) {
            touch(vh::TouchPhase::BEGAN, 500, 500);
            ASSERT_TRUE(battle->isShooting());
        }
        if (c.paused) {
            tap(panel->getPauseButton());
            ASSERT_TRUE(panel->isPauseMenuShown());
        }
        key(c.key, true);
        EXPECT_EQ(battle->getKeySlot(), -1);
        EXPECT_EQ(panel->getSelectedButton(), Panel::NO_BUTTON);
        EXPECT_FALSE(magic()->isShowMagicRange());
        key(c.key, false);
        EXPECT_EQ(wall()->getMana(), 1000);
        EXPECT_TRUE(magic()->getActiveUnits().empty());
        // The key may not disturb a touch in progress either: the bow is still aimed if, and only
        // if, this case holds the mouse down.
        EXPECT_EQ(battle->isShooting(), c.holdTouch);
        // Undoes what the case set up, since the next one uses the same battle and would otherwise
        // begin with a held touch or an open menu.
        if (c.holdTouch) {
            touch(vh::TouchPhase::ENDED, 500, 500);
        }
        if (c.paused) {
            tap(panel->getResumeButton());
        }
        frame();
    }
    // The back key while a key aims: the aim is released on its slot (no cast, no mana), then paused.
    key(vh::KeyCode::KEY_1, true);
    ASSERT_EQ(battle->getKeySlot(), 0);
    key(vh::KeyCode::KEY_BACK, true);
    key(vh::KeyCode::KEY_BACK, false);
    EXPECT_EQ(battle->getKeySlot(), -1);
    EXPECT_TRUE(Game::isPaused());
    // The digit key comes up only after the pause has already dropped its aim. This late release
    // must find nothing to cast, so the mana stays at 1000.
    key(vh::KeyCode::KEY_1, false);
    frame();
    EXPECT_EQ(wall()->getMana(), 1000);
    EXPECT_TRUE(magic()->getActiveUnits().empty());
    EXPECT_EQ(panel->getSelectedButton(), Panel::NO_BUTTON);
    // A pause from the button while a key aims cancels it at the next frame.
    tap(panel->getResumeButton());
    key(vh::KeyCode::KEY_1, true);
    ASSERT_EQ(battle->getKeySlot(), 0);
    tap(panel->getPauseButton());
    frame();
    EXPECT_EQ(battle->getKeySlot(), -1);
    // Again a release that comes after the cancel. Key 1 was pressed twice and let go twice in
    // this part, and the mana is still full.
    key(vh::KeyCode::KEY_1, false);
    EXPECT_EQ(wall()->getMana(), 1000);
    EXPECT_TRUE(magic()->getActiveUnits().empty());
}
