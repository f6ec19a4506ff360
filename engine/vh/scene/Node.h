#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vh/base/Ref.h"
#include "vh/base/Types.h"

namespace vh {

class Action;
class Renderer;

// A node of the scene tree: its transform relative to the parent, its look (colour, opacity,
// visibility), its children (sorted by z, then order of arrival) and its time (scheduled updates,
// actions). Coordinates are design units; the anchor is in units of the content size; rotation is in
// degrees, positive turning clockwise on screen. Opacity cascades by default: a child's displayed
// opacity is its own times its parent's displayed opacity / 255. Colour cascades only when enabled.
//
// Children are retained by their parent. Removal and scene replacement are safe from a node's own
// callbacks: the scheduler, the action manager and the event dispatcher keep the node alive until its
// callback returns.
class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // An empty node; auto-released.
    static Node* create();
    // Sets up a new node; subclasses extend it. False stops `create`.
    virtual bool init();
    ~Node() override;

    // --- tree ---
    // Adds `child` (retained) with z 0 / `z`; a child that already has a parent is refused with a log line.
    // A child added to a running node enters at once.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Detaches `child` (exits it if running); with `cleanup` also stops its actions and schedules.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    // Children in draw order once drawn (sorted by z, then arrival).
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    // Plain link to the parent, or null.
    Node* getParent() const { return _parent; }
    // First child with the tag / name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Changes z; the node then counts as the latest arrival among children of equal z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // --- focus (keys and gamepads move a focus mark between the nodes that carry a focus kind) ---
    // A kind ("button", "level", "tab", "card", ...) makes the node a place the focus can rest on; ""
    // (the default) makes it none. Buttons start as "button".
    void setFocusKind(const std::string& kind) { _focusKind = kind; }
    const std::string& getFocusKind() const { return _focusKind; }
    // Where the focus starts on the node's screen or scope: its main button.
    void setFocusDefault(bool isDefault) { _focusDefault = isDefault; }
    bool isFocusDefault() const { return _focusDefault; }
    // A scope (a popup or a menu over its screen): while it shows, the focus stays among its own nodes.
    void setFocusScope(bool scope) { _focusScope = scope; }
    bool isFocusScope() const { return _focusScope; }

    // --- transform ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    // Anchor in units of the content size: (0, 0) bottom left, (0.5, 0.5) centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    // When ignored (scenes and layers) the position places the bottom-left corner and the anchor only
    // centres rotation and scale.
    void setIgnoreAnchorPointForPosition(bool ignore);
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    // The x scale (meaningful when x and y scales are equal).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, positive turns clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    // This node's content rectangle in parent space (axis-aligned bounds).
    Rect getBoundingBox() const;
    // Node space (origin at the bottom left of the content) to parent space.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // World (scene) design units to this node's space, and back.
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;

    // --- look ---
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    // 0..255.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    void setCascadeColorEnabled(bool enabled);
    // An invisible node draws nothing, nor do its children, and its touch listeners are skipped.
    virtual void setVisible(bool visible) {
        if (visible != _visible) {
            _visible = visible;
            ++s_treeVersion;
        }
    }
    bool isVisible() const { return _visible; }
    // A counter of changes to what any tree draws and in which order: it moves on whenever a child is
    // added or removed, a z order or visibility changes, or a node enters or leaves the stage. Caches of
    // draw order (the event dispatcher's) compare it instead of walking the trees again.
    static unsigned long getTreeVersion() { return s_treeVersion; }

    // --- time ---
    // Calls `update(dt)` every frame while running, in the order nodes were scheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Seconds since the previous frame; called once per frame after `scheduleUpdate`.
    virtual void update(float dt);
    // Calls `callback(dt)` every frame / every `interval` seconds under `key` (a key in use is replaced).
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    // Calls `callback` once after `delay` seconds.
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every schedule of this node, `update` included.
    void unscheduleAllCallbacks();

    // --- actions (run by the director's action manager while this node is running) ---
    // Starts `action` (retained by the manager) on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    int getNumberOfRunningActions() const;

    // --- lifecycle ---
    // Called when the node joins a running scene (children after the node itself is marked running).
    virtual void onEnter();
    // Called after `onEnter` once the node is fully on stage.
    virtual void onEnterTransitionDidFinish();
    // Called when the node leaves a running scene (children first).
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops actions and schedules of this node and all its children.
    virtual void cleanup();

    // --- drawing ---
    // Draws this node and its children (negative z before the node, the rest after) with `parentTransform`
    // (parent space to output pixels; for a renderer that builds no vertices it is handed on unchanged,
    // as nothing reads it). Invisible nodes return at once.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws this node only; `transform` maps node space to output pixels. Draws nothing by default.
    virtual void draw(Renderer& renderer, const AffineTransform& transform, uint8_t displayedOpacity);
    // Sorts the children by z, then arrival, when an add or z change made that necessary.
    void sortAllChildren();

    // Propagation of displayed colour and opacity from the parent (the engine calls these).
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

  protected:
    Node();

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    // Calls `visitChild` for each child, over a snapshot with each child retained for its call; a child
    // that an earlier call took away from this node is skipped.
    void forEachChildSafely(const std::function<void(Node*)>& visitChild);
    // Every `seconds` (0 = every frame), or once after `seconds`; an empty key is refused with a log line.
    void scheduleWithKey(const std::function<void(float)>& callback, float seconds, bool once,
                         const std::string& key);
    uint8_t parentOpacityForChildren() const;
    Color3B parentColorForChildren() const;

    Node* _parent = nullptr;       // plain link
    std::vector<Node*> _children;  // retained
    bool _childrenSortDirty = false;
    int _localZOrder = 0;
    unsigned long _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    std::string _focusKind;
    bool _focusDefault = false;
    bool _focusScope = false;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;  // degrees, clockwise
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

    Color3B _color;
    Color3B _displayedColor;
    uint8_t _opacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeOpacity = true;
    bool _cascadeColor = false;
    bool _visible = true;

    bool _running = false;

    static unsigned long s_treeVersion;  // main thread only
};

}  // namespace vh
