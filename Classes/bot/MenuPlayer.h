#pragma once

#include "bot/Finger.h"
#include "vh/base/Types.h"
#include "vh/scene/Node.h"

class HubPlayer;
class HubView;
class MapView;
class TitleView;

// The built-in player's way from the title to the battle of Autoplay's wanted stage, for balance runs.
// It sits on the title, the world map and the research hub, and while Autoplay is on and a stage is
// wanted it sends touches through the engine's event dispatcher on what the screen it sits on shows
// (through TitleView, MapView or HubView), as a player would:
//   title: the start button;
//   world map: the button of the map area holding the stage (a popup of another area is closed first);
//   level popup: swipes across the pages until the stage's tile rests in view, then a tap on it (the
//     newest level leads to the research hub, an older, won one opens its battle at once);
//   research hub: for the newest level, once the hub player is done buying, the continue button; for
//     an older one, the back button (to the title, and round again).
// A locked or missing stage cannot be reached: it says so once and gives up. Once it has pressed the
// button that opens the battle the wish is spent (the wanted stage is cleared), so later visits to the
// menus are left alone; the battle's own player takes over.
class MenuPlayer : public vh::Node {
  public:
    // Swipes tried to bring a tile into view before the player gives up: one more than the page turns
    // between the two ends of a popup.
    static constexpr int MAX_SWIPES = 10;

    // A walker on the title, the map, or the hub whose buying `shopper` does (plain links, must outlive
    // it); auto-released, null on failure.
    static MenuPlayer* create(const TitleView* title);
    static MenuPlayer* create(const MapView* map);
    static MenuPlayer* create(const HubView* hub, const HubPlayer* shopper);
    bool init() override;
    void update(float dt) override;

  private:
    MenuPlayer() = default;
    static MenuPlayer* createOn(MenuPlayer* player);
    void stepMap(int stage);
    void stepPopup(int stage);
    void stepHub(int stage);
    // Taps the middle of `node` when it shows on screen; false when it does not.
    bool tapNode(const vh::Node* node);
    // Queues a swipe across `pages` that turns them towards `tile` (screen point).
    void swipeTowards(const vh::Node* pages, const vh::Vec2& tile);
    // Stops the walk with a warning naming the reason.
    static void giveUp(int stage, const char* reason);

    // The screen it sits on: one of the three (plain links).
    const TitleView* title = nullptr;
    const MapView* map = nullptr;
    const HubView* hub = nullptr;
    const HubPlayer* shopper = nullptr;
    Finger finger;
    int swipesLeft = MAX_SWIPES;
    vh::Vec2 lastTileAt;    // where the wanted tile was last frame, screen point
    bool tileSeen = false;  // lastTileAt holds a place seen since the last swipe
};
