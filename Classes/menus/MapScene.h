#pragma once

#include <array>
#include <vector>

#include "bot/MapView.h"
#include "data/StageRules.h"
#include "vh/input/KeyCode.h"
#include "vh/scene/Layer.h"
#include "vh/ui/Widget.h"

namespace vh {
class Label;
class Event;
class Ref;
class Scene;
class Sprite;
class SpriteFrame;
class Touch;
namespace ui {
class Button;
}
}  // namespace vh

class LevelSelect;

// The world map (SCENE_MAP): one big picture with three map areas (levels 1-80, 81-160, 161-240).
// Each area's button opens its level popup once the player has reached it; the current area (the one
// holding Param::stage) carries a looping, fading marker. At most one popup is open; while one is open
// the back and map buttons ignore touches, the marker is hidden, and the scene's touches go to the
// popup. The back button goes to the title; the back key closes an open popup, else goes to the title.
// Rebuilt on every entry, so it always shows the current progress and stars.
class MapScene : public vh::Layer, public MapView {
  public:
    static constexpr int MAP_COUNT = StageRules::MAP_COUNT;

    // A new scene (auto-released) holding one MapScene; null when it cannot be set up.
    static vh::Scene* createScene();
    // Auto-released; null when init fails.
    static MapScene* create();
    bool init() override;
    ~MapScene() override;

    // Closes the open popup (hides and forgets it) and shows the back button.
    void resetWindow();
    // Button callbacks; each acts on touch-ended only and only while no popup is open.
    void TouchEvent_backBtn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    // Shows or hides the names of the map's areas (hidden while a level popup covers them).
    void showAreaNames(bool shown);
    void TouchEvent_selectMap0Btn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_selectMap1Btn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);
    void TouchEvent_selectMap2Btn(vh::Ref* sender, vh::ui::Widget::TouchEventType type);

    // The scene's touches, forwarded to the open popup (screen coordinates). Began always claims.
    bool onTouchBegan(vh::Touch* touch, vh::Event* event);
    void onTouchMoved(vh::Touch* touch, vh::Event* event);
    void onTouchEnded(vh::Touch* touch, vh::Event* event);
    // Back key: closes an open popup, else goes to the title.
    void onKeyReleased(vh::KeyCode key, vh::Event* event) override;
    // Advances the game clock and the marker (one loop of 8 frames every 960 ms, fading out).
    void update(float dt) override;

    // The open popup, or null.
    LevelSelect* getOpenPopup() const { return openPopup; }
    // The popup of map `index`, or null when the player has not reached that map.
    LevelSelect* getPopup(int index) const;
    // The map holding Param::stage: 0 up to 80, 1 up to 160, 2 above.
    static int currentMap(int stage);
    // Whether map `index` is open to the player when Param::stage is `stage`.
    static bool isMapOpen(int index, int stage);
    vh::Sprite* getMarker() const { return marker; }
    vh::ui::Button* getMapButton(int index) const { return mapButtons[index]; }

    // The map as the built-in player sees it (MapView).
    int getAreaOf(int stage) const override { return currentMap(stage); }
    const vh::Node* getAreaButton(int area) const override;
    int getOpenArea() const override;
    const vh::Node* getPopupCloseButton() const override;
    const vh::Node* getPopupPages() const override;
    const vh::Node* getPopupTile(int stage) const override;

  private:
    MapScene() = default;
    void buildButtons();
    void buildPopups();
    void buildMarker();
    // Opens the popup of map `index` when it is open to the player.
    void openMap(int index, vh::ui::Widget::TouchEventType type);

    static constexpr int MARKER_FRAME_MS = 120;  // ms of game time per marker frame

    LevelSelect* openPopup = nullptr;                     // plain link; one of `popups`
    std::array<LevelSelect*, MAP_COUNT> popups{};         // plain links; children (null: not reached yet)
    std::array<vh::ui::Button*, MAP_COUNT> mapButtons{};  // plain links; children
    std::array<vh::Label*, MAP_COUNT> mapLabels{};        // plain links; children: the areas' names
    vh::ui::Button* backBtn = nullptr;                    // plain link; a child
    vh::Sprite* marker = nullptr;                         // plain link; a child
    std::vector<vh::SpriteFrame*> markerFrames;           // retained; "mapation01.png" .. "mapation08.png"
    int markerTime = 0;                                   // ms of game time into the loop
    int markerIndex = 0;
};
