/*
 * Builds a node as large as the window and turns key events into two virtual calls a subclass can
 * override. The listener is created when the keyboard is switched on and dropped when it is
 * switched off, so its pointer doubles as the enabled flag.
 */
#include "vh/scene/Layer.h"

#include "vh/input/EventDispatcher.h"
#include "vh/input/EventListenerKeyboard.h"
#include "vh/scene/Director.h"

namespace vh {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Ignoring the anchor for position puts the layer's origin corner on its position, while scale and
// rotation still turn about its middle.
bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) {
        return;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(_keyboardListener);
        // The dispatcher owned the listener, so the link must be cleared here: it would dangle,
        // and the keyboard would still count as enabled.
        _keyboardListener = nullptr;
        return;
    }
    _keyboardListener = EventListenerKeyboard::create();
    // The lambdas hold a plain `this`; the node destructor has the dispatcher remove the listeners
    // bound to this node.
    _keyboardListener->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
    _keyboardListener->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
}

void Layer::onKeyPressed(KeyCode, Event*) {}

void Layer::onKeyReleased(KeyCode, Event*) {}

}  // namespace vh
