#pragma once

#include <array>

#include "vh/scene/Layer.h"
#include "vh/ui/Widget.h"

namespace vh {
class Label;
class Sprite;
namespace ui {
class Button;
}
}  // namespace vh

// The result screen of a battle. It lives in the battle scene, hidden, for the whole battle; the scene
// calls reset() exactly once, after setting Param::isWin and Param::isGameEnd, and shows the layer. reset()
// settles the outcome: gold for the battle (kills, plus a stage bonus on a win), 0..3 stars from the wall's
// remaining life and one magic stone per star, the campaign advanced by a first win (Param::playstage
// 0), mana research raised by a first win of a tenth stage, all of it written to the save store before
// reset() returns; then the analytics report, the interstitial rule and the outcome's look. The back,
// retry and next buttons (touch end only) leave the battle through SceneManage::runSceneWithID.
// Where the desktop keeps battle replays (BattleReplays), a line under the buttons offers the R key,
// and saveReplay() writes the battle's replay and says on screen whether it was saved.
class GameEnd : public vh::Layer {
  public:
    static constexpr int STAR_COUNT = 3;

    // A hidden-content end screen (auto-released); null when it cannot be built.
    static GameEnd* create();
    // Builds every widget; which of them show is settled by reset(). True on success.
    bool init() override;
    // Settles and shows the outcome of the battle just decided (see the class comment). A second call
    // in the same battle does nothing: the rewards are paid once.
    void reset();

    // Button callbacks; each acts on the touch-ended event only.
    void TouchEvent_backBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_retryBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_nextBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);

    // Saves the replay of this battle through BattleReplays and shows the outcome under the buttons;
    // after a save, pressing again shows the same confirmation and writes nothing more. Nothing
    // without BattleReplays or before reset().
    void saveReplay();

    // Stars for a remaining wall life in percent: above 60 three, 31..60 two, 1..30 one, else none.
    static int starsForLife(int lifePercent);

    bool isSettled() const { return settled; }
    bool isWon() const { return wonBattle; }
    int getGoldReward() const { return goldReward; }
    int getStarNums() const { return starNums; }
    int getKills() const { return kills; }

    // Widgets (plain links; children of this layer), for the battle scene and tests.
    vh::Sprite* getWinBg() const { return winBg; }
    vh::Sprite* getFailBg() const { return failBg; }
    vh::Label* getWinTitle() const { return winTitle; }
    vh::Label* getFailTitle() const { return failTitle; }
    vh::Label* getGoldLabel() const { return goldLabel; }
    vh::Label* getStoneLabel() const { return stoneLabel; }
    vh::Label* getKillLabel() const { return killLabel; }
    vh::Sprite* getStarSprite(int i) const { return starSprites[i]; }
    vh::ui::Button* getBackBtn() const { return backBtn; }
    vh::ui::Button* getRetryBtn() const { return retryBtn; }
    vh::ui::Button* getNextBtn() const { return nextBtn; }

  private:
    GameEnd() = default;
    bool createPictures();
    bool createLabels();
    void createReplayLabels();
    bool createButtons();
    vh::ui::Button* makeButton(const char* normal, const char* pressed, float x);
    void payAndStore();
    void animateStars();
    void showOutcome();
    void placeAt(vh::Node* node, float x, float y) const;

    vh::Sprite* winBg = nullptr;
    vh::Label* winTitle = nullptr;
    vh::Sprite* failBg = nullptr;
    vh::Label* failTitle = nullptr;
    vh::Label* goldLabel = nullptr;
    vh::Label* stoneLabel = nullptr;
    vh::Label* killLabel = nullptr;
    vh::Label* replayHint = nullptr;
    vh::Label* replayNote = nullptr;
    std::array<vh::Sprite*, STAR_COUNT> starSprites{};  // left, middle, right
    vh::ui::Button* backBtn = nullptr;
    vh::ui::Button* retryBtn = nullptr;
    vh::ui::Button* nextBtn = nullptr;

    bool replaySaved = false;
    bool settled = false;
    bool wonBattle = false;
    int goldReward = 0;
    int starNums = 0;
    int stage = 0;  // the played stage
    int kills = 0;
};
