#pragma once

#include <vector>

#include "bot/TitleView.h"
#include "vh/input/KeyCode.h"
#include "vh/scene/Layer.h"
#include "vh/ui/Widget.h"

namespace vh {
class Event;
class Node;
class Ref;
class Scene;
class Sprite;
class SpriteFrame;
class Touch;
namespace ui {
class Button;
}
}  // namespace vh
class FHNodeFBLogin;
class FHNodeFBShare;

// The title screen (SCENE_COVER). Building it writes the first-run save values (once per install) and
// loads progress and currencies into Param, preloads the menu sprite sheets, plays the title music,
// loads the upgrade levels and, for a player past level 3, asks the host for an interstitial. It shows
// the animated heroine (a 16-frame idle loop or an 8-frame action, 160 ms per frame, chosen at random
// after each cycle), the start button (to the world map), the music and sound switches and the social
// button (sign in while logged out, share once the login went through). The back key ends the program; the
// save store is written at every change, so nothing is lost.
class Cover : public vh::Layer, public TitleView {
  public:
    // A new scene (auto-released) holding one Cover; null when it cannot be set up.
    static vh::Scene* createScene();
    // Auto-released; null when init fails.
    static Cover* create();
    bool init() override;
    ~Cover() override;

    // First-run initialisation and the loading of "stage", "gold" and "magicStone" into Param.
    void newGameInit();
    // Advances the game clock and the heroine, and shows the social button for the login state.
    void update(float dt) override;
    // Shows the heroine's current frame.
    void drawControl();
    // Picks the next cycle: the idle loop with chance 29 in 100, else the action.
    void nextAction();

    // Button callbacks; they act when the touch ends on the button.
    void TouchEvent_startBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_Music(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_Sound(vh::Ref* sender, vh::ui::Widget::TouchEventType type);

    bool onTouchBegan(vh::Touch* touch, vh::Event* event);
    void onTouchMoved(vh::Touch* touch, vh::Event* event);
    void onTouchEnded(vh::Touch* touch, vh::Event* event);
    // The back key ends the program (exit status 0).
    void onKeyReleased(vh::KeyCode key, vh::Event* event) override;
    // The start button, as the built-in player sees it.
    const vh::Node* getStartButton() const override;

    // For tests and screenshots: the heroine's loop in use and its frame; the social slot and buttons.
    bool isUsingGirlFrames() const { return useGirlFrames; }
    int getAnimIndex() const { return animIndex; }
    vh::Node* getSocialSlot() const { return socialSlot; }
    FHNodeFBLogin* getLoginNode() const { return fbLogin; }
    FHNodeFBShare* getShareNode() const { return fbShare; }

  private:
    // The pictures the title is built from (its sheets first), read in parallel before it is built.
    static std::vector<std::string> imageNames();
    Cover() = default;
    void buildBackgroundAndLogo();
    void buildStartButton();
    void buildSwitches();
    void buildHeroine();
    // Shows the share button when FacebookManager reports a login, the login button otherwise, and
    // lets the manager send a scheduled score request.
    void showSocialButton();
    // The current list of heroine frames.
    const std::vector<vh::SpriteFrame*>& currentFrames() const;

    static constexpr int GIRL_FRAME_MS = 160;  // ms of game time per heroine frame

    std::vector<vh::SpriteFrame*> girlFrames;        // retained; "covergirl00.png" .. "covergirl15.png"
    std::vector<vh::SpriteFrame*> girlActionFrames;  // retained; "covergirlation00.png" .. "07"
    vh::Sprite* girlSprite = nullptr;                // plain link; a child
    bool useGirlFrames = true;
    int animTime = 0;  // ms of game time into the current cycle
    int animIndex = 0;
    vh::ui::Button* musicBtn = nullptr;  // plain link; a child
    vh::ui::Button* soundBtn = nullptr;  // plain link; a child
    vh::Node* socialSlot = nullptr;      // plain link; a child holding the two social buttons
    FHNodeFBShare* fbShare = nullptr;    // plain link; a child of socialSlot
    FHNodeFBLogin* fbLogin = nullptr;    // plain link; a child of socialSlot
};
