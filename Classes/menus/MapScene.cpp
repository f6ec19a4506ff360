/*
 * Builds the world map once from Param::stage, then lets one pointer, openPopup, steer what
 * happens. While it is null, the area buttons can open a popup, the back button leaves, and
 * update() runs the clock and the marker; while it is set, those are held off and the scene's
 * touches go to the popup. Popups are made up front and merely shown and hidden, so opening one
 * costs no building. init() has a fixed order: the screen measures first, then buttons, popups and
 * marker, since the marker step changes a button made earlier.
 */
#include "menus/MapScene.h"

#include <cstdio>

#include "SceneManage/SceneManage.h"
#include "bot/MenuPlayer.h"
#include "core/ASprite.h"
#include "core/Game.h"
#include "core/GameSoundManage.h"
#include "core/Language.h"
#include "core/Param.h"
#include "core/VisRect.h"
#include "data/FrameRange.h"
#include "data/StageRules.h"
#include "menus/LevelNode.h"
#include "menus/LevelSelect.h"
#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerTouchOneByOne.h"
#include "vh/input/Touch.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scene.h"
#include "vh/scene/Sprite.h"
#include "vh/scene/SpriteFrame.h"
#include "vh/text/Label.h"
#include "vh/ui/Button.h"
#include "vh/ui/PageView.h"

namespace {

// One map area: its name key, button scale and the design-unit places of button, label and marker
// (y times mScaleY; the "tall" y is used when mScaleY < 0.8, where the picture sits higher).
struct MapArea {
    const char* nameKey;
    float scale;
    float x;
    float buttonY;
    float buttonTallY;
    float labelY;
    float labelTallY;
    float markerY;  // the marker adds 50 * mScaleY when mScaleY < 0.8
};

// Buttons and marker take `scale` as it stands and only their y follows mScaleY. Example for the
// first area's button: at mScaleY 0.75 the tall place is used, 477 * 0.75 = 357.75; at 1.0 it is
// 427.
constexpr MapArea MAP_AREAS[MapScene::MAP_COUNT] = {
    {"GeLanXiaoZhen", 0.7f, 188, 427, 477, 290, 340, 427},
    {"LanDeCheng", 0.9f, 428, 205, 205, 50, 50, 155},
    {"YueLiangWanZhuCheng", 1.0f, 795, 400, 450, 230, 280, 400},
};

// The map borders in currentMap() and isMapOpen() both derive from this one number, so the two
// cannot drift apart.
constexpr int LEVELS_PER_MAP = StageRules::STAGES_PER_MAP;
constexpr float TALL_SCALE_BELOW = 0.8f;  // mScaleY below this means a wide screen (16:10 or wider)
constexpr float TALL_SHIFT = 50.0f;       // design units, times mScaleY
const vh::Vec2 BACK_OFFSET(80, -80);      // from the top-left corner; y times mScaleY
constexpr float LABEL_SIZE = 24.0f;
constexpr int MARKER_FRAME_COUNT = 8;

}  // namespace

vh::Scene* MapScene::createScene() {
    MapScene* layer = create();
    if (layer == nullptr) {
        return nullptr;
    }
    vh::Scene* scene = vh::Scene::create();
    scene->addChild(layer);
    return scene;
}

MapScene* MapScene::create() {
    auto* layer = new MapScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

MapScene::~MapScene() {
    // Gives back the references appendTo() took in buildMarker(); the child nodes belong to the
    // scene tree and need nothing here.
    FrameRange::releaseAll(markerFrames);
}

// Borders belong to the lower map: with 80 levels per map, stage 80 gives 0, 81 gives 1, 160 gives
// 1 and 161 gives 2. Values below 1 fall to map 0 and values past the last level stay on map 2, so
// the result is a valid index into MAP_AREAS for any input.
int MapScene::currentMap(int stage) {
    if (stage > 2 * LEVELS_PER_MAP) {
        return 2;
    }
    return stage > LEVELS_PER_MAP ? 1 : 0;
}

// A map opens with its first level: map 1 needs a stage above 80, so 80 is still closed and 81 is
// open. For stages from 1 up, the map currentMap() names is open by this test too. The range check
// comes first, so callers may pass any index.
bool MapScene::isMapOpen(int index, int stage) {
    return index >= 0 && index < MAP_COUNT && stage > LEVELS_PER_MAP * index;
}

const vh::Node* MapScene::getAreaButton(int area) const {
    return area >= 0 && area < MAP_COUNT ? mapButtons[area] : nullptr;
}

// -1 means no popup is open, which cannot be mistaken for map 0.
int MapScene::getOpenArea() const {
    return openPopup != nullptr ? openPopup->getMapIndex() : -1;
}

const vh::Node* MapScene::getPopupCloseButton() const {
    return openPopup != nullptr ? openPopup->getChildByName("closeBtn") : nullptr;
}

const vh::Node* MapScene::getPopupPages() const {
    return openPopup != nullptr ? openPopup->getPageView() : nullptr;
}

// Tiles are counted from 0 within their map, so with 80 levels per map stage 81 becomes (81 - 1) %
// 80 = 0, the first tile of the second map. Only this position is looked up, not the map, so the
// answer is meaningful when the stage's own area is the open one (see getOpenArea()). Stages below
// 1 are refused before the subtraction, as a negative value would turn into a huge size_t.
const vh::Node* MapScene::getPopupTile(int stage) const {
    if (openPopup == nullptr || stage < 1) {
        return nullptr;
    }
    const size_t index = static_cast<size_t>(stage - 1) % LevelSelect::LEVELS_PER_MAP;
    const std::vector<LevelNode*>& tiles = openPopup->getTiles();
    return index < tiles.size() ? tiles[index] : nullptr;
}

LevelSelect* MapScene::getPopup(int index) const {
    return index >= 0 && index < MAP_COUNT ? popups[index] : nullptr;
}

bool MapScene::init() {
    if (!vh::Layer::init()) {
        return false;
    }
    // Has to come before the first read of mScaleY, center() and the corners below.
    VisRect::lazyInit();
    setKeyboardEnabled(true);
    auto* listener = vh::EventListenerTouchOneByOne::create();
    // The scene's listener does not consume touches, nor do the buttons, so one touch can reach a
    // button as well as the handlers that feed the popup.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](vh::Touch* touch, vh::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [this](vh::Touch* touch, vh::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](vh::Touch* touch, vh::Event* event) { onTouchEnded(touch, event); };
    vh::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();

    // On wide screens the picture moves up by 50 * mScaleY, for instance 37.5 at 0.75; the tall
    // places in MAP_AREAS are matched to this shift. Without the picture the map is still built
    // and usable.
    const float s = VisRect::mScaleY;
    if (vh::Sprite* background = ASprite::create("mapbigbg.jpg")) {
        background->setPosition(VisRect::center() + vh::Vec2(0, s < TALL_SCALE_BELOW ? TALL_SHIFT * s : 0));
        addChild(background);
    }
    buildButtons();
    buildPopups();
    buildMarker();
    // The built-in player's way to a level; it only touches while Autoplay is on.
    if (MenuPlayer* player = MenuPlayer::create(static_cast<const MapView*>(this))) {
        addChild(player);
    }
    return true;
}

void MapScene::buildButtons() {
    const float s = VisRect::mScaleY;
    const bool tall = s < TALL_SCALE_BELOW;
    ASprite::pushImage("map_backbtn_up.png");  // loads the sheet of the map buttons
    backBtn = vh::ui::Button::create("map_backbtn_up.png", "map_backbtn_down.png", "",
                                     vh::ui::TextureResType::PLIST);
    backBtn->setName("backBtn");
    backBtn->setScale(s);
    backBtn->setPosition(VisRect::leftTop() + vh::Vec2(BACK_OFFSET.x, BACK_OFFSET.y * s));
    backBtn->setSwallowTouches(false);
    backBtn->addTouchEventListener(
        [this](vh::Ref* sender, vh::ui::Widget::TouchEventType type) { TouchEvent_backBtn(sender, type); });
    addChild(backBtn);

    for (int i = 0; i < MAP_COUNT; ++i) {
        const MapArea& area = MAP_AREAS[i];
        auto* button =
            vh::ui::Button::create("mapbtnbg.png", "mapbtnbg.png", "", vh::ui::TextureResType::PLIST);
        // "map0Btn" to "map2Btn" need 8 bytes with the terminator, so 16 leaves room.
        char name[16];
        std::snprintf(name, sizeof name, "map%dBtn", i);
        button->setName(name);
        button->setScale(area.scale);
        button->setPosition(area.x, (tall ? area.buttonTallY : area.buttonY) * s);
        button->setSwallowTouches(false);
        // `i` is captured by value because the callback runs long after the loop has ended.
        button->addTouchEventListener([this, i](vh::Ref* sender, vh::ui::Widget::TouchEventType type) {
            switch (i) {
                case 0:
                    TouchEvent_selectMap0Btn(sender, type);
                    break;
                case 1:
                    TouchEvent_selectMap1Btn(sender, type);
                    break;
                default:
                    TouchEvent_selectMap2Btn(sender, type);
                    break;
            }
        });
        button->setFocusKind("map");
        // Controls of the same focus kind form a group here; the area that holds the current stage
        // is its default.
        button->setFocusDefault(i == currentMap(Param::stage));
        addChild(button);
        mapButtons[i] = button;

        vh::Label* label = vh::Label::createWithSystemFont(
            Language::getInstance()->getStringByKey(area.nameKey), "Arial", LABEL_SIZE);
        label->setColor(vh::Color3B::BLACK);
        label->setScale(s);
        label->setPosition(area.x, (tall ? area.labelTallY : area.labelY) * s);
        addChild(label);
        mapLabels[i] = label;
    }
}

void MapScene::buildPopups() {
    // Map 0 gets a popup whatever the stage is. A map that is not reached, or whose popup cannot
    // be made, keeps a null entry in `popups`, which openMap() and getPopup() rely on.
    for (int i = MAP_COUNT - 1; i >= 0; --i) {
        if (!isMapOpen(i, Param::stage) && i != 0) {
            continue;
        }
        LevelSelect* popup = LevelSelect::create(i);
        if (popup == nullptr) {
            continue;
        }
        popup->setVisible(false);
        // Depth 1 puts the popups above the buttons, names and marker, which are all added at the
        // default depth.
        addChild(popup, 1);
        popups[i] = popup;
    }
    openPopup = nullptr;
}

void MapScene::buildMarker() {
    const float s = VisRect::mScaleY;
    FrameRange{"mapation", 1, MARKER_FRAME_COUNT}.appendTo(markerFrames);
    const int map = currentMap(Param::stage);
    const MapArea& area = MAP_AREAS[map];
    // The same lift as the background's. For the third area at mScaleY 0.75 the marker lands at
    // 400 * 0.75 + 37.5 = 337.5, exactly where its button is (450 * 0.75).
    const float d = s < TALL_SCALE_BELOW ? TALL_SHIFT * s : 0;
    if (!markerFrames.empty() && markerFrames[0] != nullptr) {
        marker = vh::Sprite::createWithSpriteFrame(markerFrames[0]);
        marker->setPosition(area.x, area.markerY * s + d);
        marker->setScale(area.scale);
        addChild(marker);
    }
    // The marker stands in for the current map's button, which stays touchable.
    mapButtons[map]->setOpacity(0);
    markerTime = 0;
    markerIndex = 0;
}

// The popup stays a child and keeps its entry in `popups`, so it can be opened again. The marker
// is not touched here: the next update() finds no open popup and shows it again.
void MapScene::resetWindow() {
    if (openPopup) {
        openPopup->setVisible(false);
    }
    openPopup = nullptr;
    backBtn->setVisible(true);
    showAreaNames(true);
}

void MapScene::showAreaNames(bool shown) {
    for (vh::Label* label : mapLabels) {
        if (label != nullptr) {
            label->setVisible(shown);
        }
    }
}

// The openPopup test keeps a second area button, still touchable under the popup, from opening
// another one on top. Nothing changes and no sound plays unless all checks pass.
void MapScene::openMap(int index, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED || openPopup != nullptr) {
        return;
    }
    if (!isMapOpen(index, Param::stage) || popups[index] == nullptr) {
        return;
    }
    openPopup = popups[index];
    openPopup->setVisible(true);
    // The popup covers the map; its own close button replaces the back button, and the areas' names
    // under it would only show through at its edges.
    backBtn->setVisible(false);
    showAreaNames(false);
    GameSoundManage::getInstance()->playSound(SOUND_BUTTON_CLICK);
}

void MapScene::TouchEvent_backBtn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    if (type != vh::ui::Widget::TouchEventType::ENDED || openPopup != nullptr) {
        return;
    }
    GameSoundManage::getInstance()->playSound(SOUND_BUTTON_CLICK);
    SceneManage::getInstance()->runSceneWithID(SCENE_COVER);
}

void MapScene::TouchEvent_selectMap0Btn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    openMap(0, type);
}

void MapScene::TouchEvent_selectMap1Btn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    openMap(1, type);
}

void MapScene::TouchEvent_selectMap2Btn(vh::Ref*, vh::ui::Widget::TouchEventType type) {
    openMap(2, type);
}

bool MapScene::onTouchBegan(vh::Touch* touch, vh::Event*) {
    // The pointer is tested again in each of the three handlers, because a popup can open or close
    // between the start and the end of one touch.
    if (openPopup && openPopup->isVisible()) {
        openPopup->touchBegan(touch->getLocation());
    }
    // Claiming every touch is what makes the moved and ended events arrive, even when no popup was
    // open at the start.
    return true;
}

void MapScene::onTouchMoved(vh::Touch* touch, vh::Event*) {
    if (openPopup) {
        openPopup->touchMoved(touch->getLocation());
    }
}

void MapScene::onTouchEnded(vh::Touch* touch, vh::Event*) {
    if (openPopup) {
        openPopup->touchEnd(touch->getLocation());
    }
}

void MapScene::onKeyReleased(vh::KeyCode key, vh::Event*) {
    if (key != vh::KeyCode::KEY_BACK) {
        return;
    }
    GameSoundManage::getInstance()->playSound(SOUND_BUTTON_UPGRADE);
    if (openPopup == nullptr) {
        SceneManage::getInstance()->runSceneWithID(SCENE_COVER);
        return;
    }
    // With a popup open, the back key takes one step back to the map; a second press then leaves
    // for the title.
    resetWindow();
}

void MapScene::update(float) {
    // Returning here leaves markerTime as it is, so the marker goes on from the frame where it
    // stopped once the popup closes. This path also does not advance the game clock.
    if (openPopup != nullptr) {
        if (marker) {
            marker->setVisible(false);
        }
        return;
    }
    Game::updateFrame();
    markerTime += Game::getLastSpanTime();
    // 250 ms gives 250 / 120 = frame 2. At 960 ms the division gives 8, past the last frame, and
    // the loop restarts from 0; the few ms beyond 960 are dropped, not carried over.
    markerIndex = markerTime / MARKER_FRAME_MS;
    if (markerIndex >= static_cast<int>(markerFrames.size())) {
        markerIndex = 0;
        markerTime = 0;
    }
    if (marker && markerIndex < static_cast<int>(markerFrames.size())) {
        marker->setSpriteFrame(markerFrames[markerIndex]);
        // Opacity falls in even steps with the frame: 255 at frame 0, 5 * 255 / 8 = 159 at frame 3
        // and 31 at frame 7. Multiplying before dividing matters, as the integer quotient alone
        // would be 0 from frame 1 on.
        marker->setOpacity(
            static_cast<uint8_t>((MARKER_FRAME_COUNT - markerIndex) * 255 / MARKER_FRAME_COUNT));
        marker->setVisible(true);
    }
}
