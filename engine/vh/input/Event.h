#pragma once

namespace vh {

class Node;

// The event handed to listener callbacks. A callback may stop the event so that no later listener gets it.
class Event {
  public:
    enum class Type { TOUCH, KEYBOARD, MOUSE };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    // Keeps the event from every listener after the current one.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

  private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;  // plain link, valid during the callback
};

}  // namespace vh
