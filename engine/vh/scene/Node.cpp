/*
 * Runs a retained scene tree: each node owns its children, and state flows from parent to child.
 * Tree edits go through insertChild and detachChild, which keep the reference count, parent link,
 * displayed look and tree version in step. Transforms and child order are computed lazily, marked
 * dirty by setters and rebuilt when read or drawn, while displayed colour and opacity are pushed
 * down at once. Entering and leaving the stage walks snapshots of the children, since those
 * callbacks may edit the tree. Time and actions are handed to the director's scheduler and action
 * manager, with the node as the target.
 */
#include "vh/scene/Node.h"

#include <algorithm>

#include "vh/action/ActionManager.h"
#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/render/Renderer.h"
#include "vh/scene/Director.h"
#include "vh/scene/Scheduler.h"

namespace vh {

namespace {
// Arrival stamps shared by all nodes: a later add or z change sorts after earlier ones of equal z.
unsigned long gNextOrderOfArrival = 1;
}  // namespace

unsigned long Node::s_treeVersion = 0;

// The node joins the autorelease pool only once `init` has succeeded. A failed node is deleted
// directly, so no pool entry is left pointing at freed memory.
Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

bool Node::init() {
    return true;
}

Node::~Node() {
    // The managers are reached only while a director exists, so a node destroyed after it does not
    // call for one.
    if (Director::hasInstance()) {
        Director* director = Director::getInstance();
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    for (Node* child : _children) {
        // A child retained elsewhere outlives this node, so its plain parent link is cleared
        // before the release; otherwise it would point at freed memory.
        child->_parent = nullptr;
        child->release();
    }
}

// --- tree ---

void Node::addChild(Node* child) {
    // Keeps the z the child already has, so a `setLocalZOrder` made before the add still counts.
    // Null goes on to the overload that logs it.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        logError("NODE: addChild with a null child");
        return;
    }
    if (child->_parent) {
        logError("NODE: child already has a parent");
        return;
    }
    if (child == this) {
        logError("NODE: a node cannot be its own child");
        return;
    }
    insertChild(child, localZOrder);
    // Entering comes after the insertion, so the child's callbacks already see their parent and
    // displayed look. On a node not yet running nothing is called here; its own `onEnter` reaches
    // the child later.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) {
        // Set before the add, because on a running parent the add calls `onEnter`, which may read
        // the tag.
        child->setTag(tag);
    }
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) {
        child->setName(name);
    }
    addChild(child, localZOrder);
}

// Callers have already ruled out null, self and a child with a parent. The push only appends and
// marks the order dirty, so several adds in a row cost one sort at the next draw.
void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = gNextOrderOfArrival++;
    _children.push_back(child);
    _childrenSortDirty = true;
    ++s_treeVersion;
    child->updateDisplayedOpacity(parentOpacityForChildren());
    child->updateDisplayedColor(parentColorForChildren());
}

// A node that is not a child of this one is ignored without a log line.
void Node::removeChild(Node* child, bool cleanup) {
    auto found = std::find(_children.begin(), _children.end(), child);
    if (found != _children.end()) {
        detachChild(static_cast<size_t>(found - _children.begin()), cleanup);
    }
}

// `index` must be valid. The child leaves the list before its callbacks run, so a callback that
// removes it again finds nothing and does no harm. The parent link stays until `onExit` and
// `cleanup` are done, so they can still use it.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = _children[index];
    _children.erase(_children.begin() + static_cast<long>(index));
    ++s_treeVersion;
    if (child->_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->_parent = nullptr;
    // With no parent the child shows its own opacity and colour again. This has to precede the
    // release, which may delete the child.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (child) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Each removal may run callbacks that change the list, so take from the back until empty.
    while (!_children.empty()) {
        detachChild(_children.size() - 1, cleanup);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

// The parent's release may be the last one and delete this node, so a caller without its own
// reference must not touch the node afterwards.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) {
        _parent->removeChild(this, cleanup);
    }
}

// With duplicate tags the first in the current list order wins, and a sort can change which one
// that is. Asking for INVALID_TAG finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) {
        return;
    }
    _localZOrder = z;
    // A new stamp even when the z returns to an earlier value. With A and B at z 0 and stamps 1
    // and 2, moving A to z 1 and back to 0 leaves it with stamp 4, so it now draws after B.
    _orderOfArrival = gNextOrderOfArrival++;
    ++s_treeVersion;
    if (_parent) {
        _parent->_childrenSortDirty = true;
    }
}

void Node::sortAllChildren() {
    if (!_childrenSortDirty) {
        return;
    }
    // `std::sort` is not stable, but the stamps of siblings differ, so the order is still fully
    // determined. Children (z, stamp) of (0, 1), (-1, 2), (0, 3) become (-1, 2), (0, 1), (0, 3).
    // The tree version needs no step here, as the change that set the flag already made one.
    std::sort(_children.begin(), _children.end(), [](const Node* l, const Node* r) {
        return l->_localZOrder != r->_localZOrder ? l->_localZOrder < r->_localZOrder
                                                  : l->_orderOfArrival < r->_orderOfArrival;
    });
    _childrenSortDirty = false;
}

// --- transform ---

void Node::setPosition(const Vec2& position) {
    if (position == _position) {
        return;
    }
    _position = position;
    _transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == _anchorPoint) {
        return;
    }
    _anchorPoint = anchor;
    _transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == _ignoreAnchorPointForPosition) {
        return;
    }
    _ignoreAnchorPointForPosition = ignore;
    _transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    if (size == _contentSize) {
        return;
    }
    _contentSize = size;
    // The anchor is a fraction of the size, so a new size moves the anchor point and with it the
    // whole transform.
    _transformDirty = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == _scaleX && scaleY == _scaleY) {
        return;
    }
    _scaleX = scaleX;
    _scaleY = scaleY;
    _transformDirty = true;
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, _scaleY);
}

void Node::setScaleY(float scaleY) {
    setScale(_scaleX, scaleY);
}

void Node::setRotation(float degrees) {
    if (degrees == _rotation) {
        return;
    }
    _rotation = degrees;
    _transformDirty = true;
}

// For a 100 x 50 node with anchor (0.5, 0.5) at position (200, 100), unscaled and unrotated, the
// anchor is (50, 25) in points and the bottom-left corner lands at (150, 75). With the anchor
// ignored for position the origin becomes (250, 125), so the corner lands at (200, 100).
const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        // position ∘ rotation ∘ scale ∘ (-anchor): the anchor point lands on the position and is the
        // centre of rotation and scale.
        Vec2 anchorInPoints(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
        Vec2 origin = _ignoreAnchorPointForPosition ? _position + anchorInPoints : _position;
        _transform = AffineTransform::translation(origin.x, origin.y) *
                     AffineTransform::rotationClockwise(_rotation) *
                     AffineTransform::scaling(_scaleX, _scaleY) *
                     AffineTransform::translation(-anchorInPoints.x, -anchorInPoints.y);
        _transformDirty = false;
    }
    return _transform;
}

// Each ancestor is multiplied on the left, so a point passes through this node's transform first
// and the root's last. The product is rebuilt on each call; only the per-node parts are cached, so
// moving an ancestor need not dirty its descendants.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().getInverse();
}

// Covers the content rectangle only, not the children. A 100 x 50 node rotated by 90 degrees gives
// bounds 50 wide and 100 high.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, _contentSize));
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    return getNodeToWorldTransform().apply(local);
}

// --- look ---

void Node::setColor(const Color3B& color) {
    _color = color;
    updateDisplayedColor(_parent ? _parent->parentColorForChildren() : Color3B::WHITE);
}

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
    updateDisplayedOpacity(_parent ? _parent->parentOpacityForChildren() : 255);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == _cascadeOpacity) {
        return;
    }
    // The flag changes first, because parentOpacityForChildren reads it: switching off hands the
    // children 255, switching on hands them this node's displayed opacity.
    _cascadeOpacity = enabled;
    for (Node* child : _children) {
        child->updateDisplayedOpacity(parentOpacityForChildren());
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == _cascadeColor) {
        return;
    }
    _cascadeColor = enabled;
    for (Node* child : _children) {
        child->updateDisplayedColor(parentColorForChildren());
    }
}

uint8_t Node::parentOpacityForChildren() const {
    return _cascadeOpacity ? _displayedOpacity : 255;
}

Color3B Node::parentColorForChildren() const {
    return _cascadeColor ? _displayedColor : Color3B::WHITE;
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int and the division rounds down: 128 under a parent at 128 gives
    // 16384 / 255 = 64. A parent value of 255 leaves the node's own opacity unchanged.
    _displayedOpacity = static_cast<uint8_t>(_opacity * parentOpacity / 255);
    // Without cascading the children were last given 255, which this change does not affect, so
    // the walk stops here.
    if (_cascadeOpacity) {
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = Color3B(static_cast<uint8_t>(_color.r * parentColor.r / 255),
                              static_cast<uint8_t>(_color.g * parentColor.g / 255),
                              static_cast<uint8_t>(_color.b * parentColor.b / 255));
    if (_cascadeColor) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

// --- time ---

void Node::scheduleUpdate() {
    Director::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unschedule(this, "");
}

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    scheduleWithKey(callback, interval, false, key);
}

// The `once` flag turns the seconds from a repeat interval into a delay before a single call.
void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    scheduleWithKey(callback, delay, true, key);
}

void Node::scheduleWithKey(const std::function<void(float)>& callback, float seconds, bool once,
                           const std::string& key) {
    // The empty key belongs to `update`.
    if (key.empty()) {
        logError("NODE: a schedule needs a key");
        return;
    }
    Director::getInstance()->getScheduler()->schedule(this, key, callback, seconds, once);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        logError("NODE: runAction with a null action");
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

int Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- lifecycle ---

void Node::forEachChildSafely(const std::function<void(Node*)>& visitChild) {
    // A snapshot, each child kept alive for its call: a lifecycle call may add or remove siblings.
    std::vector<Node*> children = _children;
    // The whole snapshot is retained before the first call, so a callback that removes a later
    // sibling cannot free it while it is still to be checked. Each reference is dropped even when
    // the child is skipped.
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        if (child->_parent == this) {
            visitChild(child);
        }
        child->release();
    }
}

// Overrides must call this, or the node never counts as running. The flag is set before the
// children are walked, so one added by a callback is entered by `addChild`. A child removed and
// added again during the walk is already running, and the check keeps it from entering twice.
void Node::onEnter() {
    _running = true;
    ++s_treeVersion;
    forEachChildSafely([](Node* child) {
        if (!child->_running) {
            child->onEnter();
        }
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

// The reverse of `onEnter`: the children leave while this node is still marked running.
void Node::onExit() {
    forEachChildSafely([](Node* child) {
        if (child->_running) {
            child->onExit();
        }
    });
    _running = false;
    ++s_treeVersion;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : _children) {
        child->cleanup();
    }
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!_visible) {
        return;
    }
    // A backend that builds no vertices reads no transform: the draws are only counted.
    AffineTransform transform =
        renderer.buildsVertices() ? parentTransform * getNodeToParentTransform() : parentTransform;
    // The sort must come first: the loop below stops at the first child whose z is not negative.
    // Children at z -1, 0 and 2 give the order -1, this node, 0, 2.
    sortAllChildren();
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, transform);
    }
    draw(renderer, transform, _displayedOpacity);
    for (; i < _children.size(); ++i) {
        _children[i]->visit(renderer, transform);
    }
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

}  // namespace vh
