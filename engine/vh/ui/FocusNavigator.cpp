/*
 * Keeps one focused node among the places now on screen, moves it by arrow key or stick, and turns
 * other steering keys into touches at its centre. Key presses and frame updates first follow the
 * running scene and then settle, which rebuilds _places and leaves a valid focus; move and press
 * depend on both. The focused node and the mark are retained here, while _places holds plain
 * pointers that are good only right after a settle. _shown links the two paths: it decides whether
 * an arrow moves the focus or just reveals it, and whether the mark is drawn.
 */
#include "vh/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "vh/input/EventDispatcher.h"
#include "vh/scene/Director.h"
#include "vh/scene/Node.h"
#include "vh/scene/Scene.h"
#include "vh/ui/FocusRing.h"
#include "vh/ui/ScrollView.h"
#include "vh/ui/Widget.h"

namespace vh::ui {

namespace {

// How much a place off the line of the move counts against it, against its distance along the line: a
// place straight ahead wins over a nearer one far to the side.
constexpr float ACROSS_WEIGHT = 2.0f;
// How far to the side a place may lie, against how far ahead, to count as lying in the direction
// (about 63 degrees either way).
constexpr float CONE_SPREAD = 2.0f;
// Design units a place must lie ahead to count as lying in the direction of the move.
constexpr float AHEAD_MIN = 1.0f;

// A node that is not a widget has no touch switch to ask, so it passes. For a widget only its own
// two flags are tested, not those of its parents.
bool takesTouches(const Node* node) {
    const auto* widget = dynamic_cast<const Widget*>(node);
    return widget == nullptr || (widget->isTouchEnabled() && widget->isEnabled());
}

bool insideScrollView(const Node* node) {
    for (const Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
        if (dynamic_cast<const ScrollView*>(up) != nullptr) {
            return true;
        }
    }
    return false;
}

// Calls `visit` for every shown, running node below `root` (root included), in drawing order.
template <typename Visit>
void forEachShown(Node* root, const Visit& visit) {
    // Returning here skips the whole subtree, so a shown child of a hidden parent is not visited.
    if (root == nullptr || !root->isVisible() || !root->isRunning()) {
        return;
    }
    visit(root);
    root->sortAllChildren();
    for (Node* child : root->getChildren()) {
        forEachShown(child, visit);
    }
}

// The topmost shown focus scope of the screen, else null.
Node* topScope(Node* scene, Node* notification) {
    // The last match wins. A scope nested in another therefore beats the outer one, and a scope
    // under the notification node beats those of the scene.
    Node* top = nullptr;
    for (Node* root : {scene, notification}) {
        forEachShown(root, [&top](Node* node) {
            // A scope faded out all the way (an end screen before its fade-in) is not there yet.
            if (node->isFocusScope() && node->getDisplayedOpacity() > 0) {
                top = node;
            }
        });
    }
    return top;
}

}  // namespace

FocusNavigator::~FocusNavigator() {
    clear();
    dropMark();
}

void FocusNavigator::setMarkImages(const std::string& corner, const std::string& edge) {
    _cornerImage = corner;
    _edgeImage = edge;
    // The ring was built from the old pictures; without it, the next update that shows the focus
    // builds one from the new names.
    dropMark();
}

void FocusNavigator::setSuspended(bool suspended) {
    // Must come before the flag is set: otherwise the next followScene could find a new scene and
    // lift the suspension just asked for.
    followScene();  // for the scene running now
    _suspended = suspended;
}

void FocusNavigator::clear() {
    focus(nullptr);
    _scene = nullptr;
    _shown = false;
    _pressKey = KeyCode::KEY_NONE;
}

void FocusNavigator::dropMark() {
    if (_mark != nullptr) {
        _mark->release();
        _mark = nullptr;
    }
}

Rect FocusNavigator::worldBox(const Node* node) {
    const Size& size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return childrenBox(node);
    }
    // All four corners are needed because the node may be turned or mirrored. A 100 by 100 square
    // turned by 45 degrees gives an upright box about 141 wide and high.
    const Vec2 corners[4] = {node->convertToWorldSpace(Vec2(0, 0)),
                             node->convertToWorldSpace(Vec2(size.width, 0)),
                             node->convertToWorldSpace(Vec2(0, size.height)),
                             node->convertToWorldSpace(Vec2(size.width, size.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Works with worldBox in mutual recursion, so groups inside groups are measured too. With no shown
// child of any size the result is an empty box, which collectPlaces rejects.
Rect FocusNavigator::childrenBox(const Node* node) {
    bool any = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const Node* child : node->getChildren()) {
        if (!child->isVisible()) {
            continue;
        }
        const Rect box = worldBox(child);
        if (box.size.width <= 0 || box.size.height <= 0) {
            continue;
        }
        // The first counted child sets the bounds outright. Merging it with the starting zeros
        // would stretch the box to the origin: a child from 100 to 150 would give 0 to 150.
        minX = any ? std::min(minX, box.getMinX()) : box.getMinX();
        maxX = any ? std::max(maxX, box.getMaxX()) : box.getMaxX();
        minY = any ? std::min(minY, box.getMinY()) : box.getMinY();
        maxY = any ? std::max(maxY, box.getMaxY()) : box.getMaxY();
        any = true;
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void FocusNavigator::collectPlaces(std::vector<Node*>& places) const {
    places.clear();
    Director* director = Director::getInstance();
    Node* scene = director->getRunningScene();
    Node* notification = director->getNotificationNode();
    Node* scope = topScope(scene, notification);
    const Rect screen(Vec2::ZERO, director->getVisibleSize());
    const auto take = [&places, &screen](Node* node) {
        if (node->getFocusKind().empty() || !takesTouches(node)) {
            return;
        }
        const Rect box = worldBox(node);
        if (box.size.width <= 0 || box.size.height <= 0) {
            return;
        }
        const Vec2 centre(box.getMidX(), box.getMidY());
        // The centre decides, since that is where a press lands; a place partly off the screen
        // still counts while its centre is on it.
        if (screen.containsPoint(centre) || insideScrollView(node)) {
            places.push_back(node);
        }
    };
    if (scope != nullptr) {
        forEachShown(scope, take);
        return;
    }
    forEachShown(scene, take);
    forEachShown(notification, take);
}

void FocusNavigator::focus(Node* node) {
    if (node == _focused) {
        return;
    }
    // The new node is retained before the old one is released, in case letting go of the old one
    // frees the tree that holds the new.
    if (node != nullptr) {
        node->retain();
    }
    if (_focused != nullptr) {
        _focused->release();
    }
    _focused = node;
}

void FocusNavigator::followScene() {
    const Node* scene = Director::getInstance()->getRunningScene();
    if (scene != _scene) {
        _scene = scene;
        _suspended = false;
        focus(nullptr);
    }
}

bool FocusNavigator::settle() {
    collectPlaces(_places);
    // Comparing addresses is enough: the focused node is retained, so its address cannot pass to
    // another node while it is held.
    if (_focused != nullptr && std::find(_places.begin(), _places.end(), _focused) != _places.end()) {
        return true;
    }
    if (_places.empty()) {
        focus(nullptr);
        return false;
    }
    // With several default places the first in drawing order is taken.
    const auto chosen =
        std::find_if(_places.begin(), _places.end(), [](const Node* node) { return node->isFocusDefault(); });
    focus(chosen != _places.end() ? *chosen : _places.front());
    scrollIntoView(_focused);
    return true;
}

// Needs a settle just before it, for a focused node that is not null and a current _places.
// Distances run from centre to centre, with y growing upwards.
void FocusNavigator::move(Direction direction) {
    const Rect from = worldBox(_focused);
    const Vec2 start(from.getMidX(), from.getMidY());
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* place : _places) {
        if (place == _focused) {
            continue;
        }
        const Rect box = worldBox(place);
        const Vec2 d = Vec2(box.getMidX(), box.getMidY()) - start;
        float ahead = 0;
        float across = 0;
        switch (direction) {
            case Direction::LEFT:
                ahead = -d.x;
                across = d.y;
                break;
            case Direction::RIGHT:
                ahead = d.x;
                across = d.y;
                break;
            case Direction::UP:
                ahead = d.y;
                across = d.x;
                break;
            case Direction::DOWN:
                ahead = -d.y;
                across = d.x;
                break;
        }
        // Only places within the cone of the direction count: nothing far off to the side is "up".
        if (ahead < AHEAD_MIN || std::fabs(across) > CONE_SPREAD * ahead) {
            continue;
        }
        // A place 100 straight ahead scores 100, while one 60 ahead and 40 aside scores 60 + 2 *
        // 40 = 140 and loses although it is nearer. On equal scores the one drawn first stays.
        const float score = ahead + ACROSS_WEIGHT * std::fabs(across);
        if (score < bestScore) {
            bestScore = score;
            best = place;
        }
    }
    if (best != nullptr) {
        focus(best);
        scrollIntoView(best);
    }
}

void FocusNavigator::scrollIntoView(Node* node) {
    // The innermost scroll view first, then the ones around it.
    for (Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(up)) {
            view->scrollToShow(node);
        }
    }
}

bool FocusNavigator::handleKey(KeyCode key, bool pressed) {
    // Checked before the scene and the suspension, so a touch that was begun is still ended when
    // either changed while the key was down.
    if (!pressed && key == _pressKey) {
        release(key);
        return true;
    }
    followScene();
    if (_suspended || !isSteeringKey(key)) {
        return false;
    }
    if (!settle()) {
        return false;
    }
    if (!pressed) {
        return true;  // the release of an arrow, or of a press that found the touch taken
    }
    // Remembers the state before this key, as _shown is set for both cases. An arrow is taken
    // without moving the focus if the mark was hidden or a press is still down.
    const bool wasShown = _shown;
    _shown = true;
    switch (key) {
        case KeyCode::KEY_LEFT:
        case KeyCode::KEY_RIGHT:
        case KeyCode::KEY_UP:
        case KeyCode::KEY_DOWN:
            // The first key after the mouse only shows where the focus is.
            if (wasShown && _pressKey == KeyCode::KEY_NONE) {
                move(key == KeyCode::KEY_LEFT    ? Direction::LEFT
                     : key == KeyCode::KEY_RIGHT ? Direction::RIGHT
                     : key == KeyCode::KEY_UP    ? Direction::UP
                                                 : Direction::DOWN);
            }
            return true;
        default:
            press(key);
            return true;
    }
}

void FocusNavigator::press(KeyCode key) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (_pressKey != KeyCode::KEY_NONE || dispatcher->isTouchDown()) {
        return;  // one touch at a time: the mouse's, or the first key's
    }
    const Rect box = worldBox(_focused);
    _pressKey = key;
    // The point is stored because the node may move or lose the focus before the key is let go;
    // the touch then still ends where it began.
    _pressPoint = Vec2(box.getMidX(), box.getMidY());
    dispatcher->dispatchTouch(TouchPhase::BEGAN, _pressPoint);
}

void FocusNavigator::release(KeyCode) {
    _pressKey = KeyCode::KEY_NONE;
    Director::getInstance()->getEventDispatcher()->dispatchTouch(TouchPhase::ENDED, _pressPoint);
}

void FocusNavigator::steerByStick(float dt) {
    const Vec2 stick = Director::getInstance()->getEventDispatcher()->getStick(EventDispatcher::STICK_LEFT);
    const float lean = std::max(std::fabs(stick.x), std::fabs(stick.y));
    // Two thresholds keep a stick hovering near one value from firing repeatedly. A lean of 0.4
    // does not start a move but keeps a started one going; below 0.3 the stick counts as back at
    // rest.
    if (lean < STICK_REST || (!_stickLeaning && lean < STICK_PUSH)) {
        _stickLeaning = false;
        return;
    }
    if (_stickLeaning) {
        _stickHeld += dt;
        // Held over, the stick moves the focus at once, again after 0.4 seconds, then every 0.15.
        // Turning it to another direction without passing through rest waits for the same timer.
        const float wait = _stickRepeating ? STICK_REPEAT : STICK_FIRST_REPEAT;
        if (_stickHeld < wait) {
            return;
        }
        _stickRepeating = true;
    } else {
        _stickRepeating = false;
    }
    _stickLeaning = true;
    _stickHeld = 0;
    // Checked after the timer is updated, so a held press blocks the move but the repeat rhythm
    // runs on.
    if (_pressKey != KeyCode::KEY_NONE) {
        return;
    }
    // The larger axis picks the direction; an exact diagonal counts as horizontal.
    if (std::fabs(stick.x) >= std::fabs(stick.y)) {
        move(stick.x > 0 ? Direction::RIGHT : Direction::LEFT);
    } else {
        move(stick.y > 0 ? Direction::UP : Direction::DOWN);
    }
}

void FocusNavigator::update(float dt) {
    followScene();
    const bool keys =
        Director::getInstance()->getEventDispatcher()->getInputMode() == EventDispatcher::InputMode::KEYS;
    // With the mouse in use settle is not reached, so the focus is neither replaced nor scrolled
    // to. Clearing _shown makes the next arrow key only reveal the focus.
    if (!keys || _suspended || !settle()) {
        _shown = false;
        _stickLeaning = false;
        return;
    }
    _shown = true;
    // Steering comes before the mark is placed, so the ring surrounds the new focus in the same
    // frame.
    steerByStick(dt);
    if (_mark == nullptr && !_cornerImage.empty()) {
        _mark = FocusRing::create(_cornerImage, _edgeImage);
        if (_mark != nullptr) {
            // The ring is auto-released and has no parent, so this reference alone keeps it beyond
            // the frame.
            _mark->retain();
        } else {
            _cornerImage.clear();  // logged once by the texture cache; not asked again
        }
    }
    if (_mark != nullptr) {
        // Measured anew on each update, so the ring follows a place that moves, scrolls or changes
        // size.
        _mark->surround(worldBox(_focused));
    }
}

void FocusNavigator::visitMark(Renderer& renderer, const AffineTransform& designToPixels) {
    // The focus can be gone while _shown is still true, for example after a key press that found
    // no place left, so both are tested.
    if (_shown && _mark != nullptr && _focused != nullptr) {
        _mark->visit(renderer, designToPixels);
    }
}

}  // namespace vh::ui
