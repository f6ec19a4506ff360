#pragma once

#include <string>
#include <vector>

#include "vh/base/Types.h"
#include "vh/input/KeyCode.h"

namespace vh {

class Node;
class Renderer;
struct AffineTransform;

namespace ui {

class FocusRing;

// Focus navigation for players without a mouse. The places the focus can rest on are the nodes of the
// running scene (and the notification node) that carry a focus kind (Node::setFocusKind), are shown,
// and, for widgets, take touches; while a focus scope (Node::setFocusScope) shows, only those inside the
// topmost one count. A node outside the screen counts only inside a scroll view, which is scrolled to
// show it when the focus comes to it.
// The arrow keys (and a gamepad's left stick, through the dispatcher's stick state) move the focus to the
// nearest place in the direction pressed; Enter and Space press the focused place as a finger would: a
// touch begins at its centre on the key's press and ends there on its release, through the same touch
// routing as the mouse. The focus starts on the scope's default place (Node::setFocusDefault), else the
// first one drawn. The mark (a FocusRing) shows while the dispatcher's input mode is KEYS; the mouse hides
// it. Owned by the director, which asks it first with every key and updates it once a frame.
class FocusNavigator {
  public:
    FocusNavigator() = default;
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;
    ~FocusNavigator();

    // The mark's pictures (file names, see FocusRing); "" (the start) draws no mark.
    void setMarkImages(const std::string& corner, const std::string& edge);
    // While suspended (a battle in play steers with the arrows itself) no key is taken and no mark shows.
    // A new running scene lifts it.
    void setSuspended(bool suspended);

    // A key press or release; true when the navigation took it (the arrows, Enter and Space while there is
    // a place to focus, and the release of a key it took the press of).
    bool handleKey(KeyCode key, bool pressed);
    // Once a frame, before drawing: keeps the focus on a place that is still there, steers by the left
    // stick and places the mark.
    void update(float dt);
    // Draws the mark over everything (the director's last drawing step).
    void visitMark(Renderer& renderer, const AffineTransform& designToPixels);
    // Drops the mark's pictures (their renderer is going); they are made again when next shown.
    void dropMark();
    // Lets go of the focused node (the director is tearing the scenes down).
    void clear();

    // The focused node while the mark shows, else null (plain link).
    Node* getFocused() const { return _shown ? _focused : nullptr; }
    // The places the focus can rest on now, in drawing order (plain links).
    void collectPlaces(std::vector<Node*>& places) const;
    // A node's on-screen box in world space (design units): its content rectangle through its transform,
    // or for a node of no size (a group of pictures) the box around its shown children's boxes.
    static Rect worldBox(const Node* node);

    // How far a stick must lean to move the focus, and how far back it must come to move it again.
    static constexpr float STICK_PUSH = 0.5f;
    static constexpr float STICK_REST = 0.3f;
    // A stick held over: the focus moves again after the first delay, then at each repeat (seconds).
    static constexpr float STICK_FIRST_REPEAT = 0.4f;
    static constexpr float STICK_REPEAT = 0.15f;

  private:
    enum class Direction { LEFT, RIGHT, UP, DOWN };

    // A new running scene: the focus starts again there, and the suspension ends.
    void followScene();
    // Moves the focus in `direction` (a no-op when nothing lies that way).
    void move(Direction direction);
    // The focus on a place that is there now (the default one when it was lost); false when none is.
    bool settle();
    void focus(Node* node);
    void press(KeyCode key);
    void release(KeyCode key);
    void steerByStick(float dt);
    static Rect childrenBox(const Node* node);
    // Shows `node` whole inside the scroll views around it.
    static void scrollIntoView(Node* node);

    Node* _focused = nullptr;      // retained
    const Node* _scene = nullptr;  // the running scene the focus was found in (never dereferenced)
    bool _suspended = false;
    bool _shown = false;
    KeyCode _pressKey = KeyCode::KEY_NONE;  // the key whose touch is down
    Vec2 _pressPoint;                       // where it went down, design units
    bool _stickLeaning = false;
    float _stickHeld = 0;  // seconds since the stick's last move of the focus
    bool _stickRepeating = false;
    std::string _cornerImage;
    std::string _edgeImage;
    FocusRing* _mark = nullptr;  // retained
    std::vector<Node*> _places;  // the places of the last settle (plain links), reused
};

}  // namespace ui
}  // namespace vh
