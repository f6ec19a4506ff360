#pragma once

#include "vh/input/KeyCode.h"
#include "vh/scene/Node.h"

namespace vh {

class Event;
class EventListenerKeyboard;

// A full-screen node (content size = the visible size, placed at the origin) that can listen to keys.
class Layer : public Node {
  public:
    // An empty layer; auto-released.
    static Layer* create();
    bool init() override;

    // Registers (or removes) a keyboard listener that calls `onKeyPressed` / `onKeyReleased`.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return _keyboardListener != nullptr; }
    // Key callbacks while the keyboard is enabled; nothing by default.
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

  protected:
    Layer() = default;

  private:
    EventListenerKeyboard* _keyboardListener = nullptr;  // plain link; the dispatcher retains it
};

}  // namespace vh
