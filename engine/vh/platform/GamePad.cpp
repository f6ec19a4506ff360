/*
 * Turns the input of one game controller into key and stick events on the dispatcher.
 * `handleEvent` takes SDL's events and passes those of the open controller to `handleButton` and
 * `handleAxis`, which queue an event only when a key or a rounded stick position really changes.
 * What was last sent is kept in `_held`, `_sticks` and `_triggers`, so that `close` can undo it
 * when the controller goes away. A virtual controller can be driven by name; its input comes back
 * through SDL's events and takes the same path as a real one's.
 */
#include "vh/platform/GamePad.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"

namespace vh {

namespace {

// SDL's axes run from -32768 to 32767, so full deflection gives exactly 1 on the positive side and
// a hair beyond -1 on the other.
constexpr float AXIS_FULL = 32767.0f;

// One table serves buttons and triggers: a `button` from TRIGGER_BASE up is an axis number with
// TRIGGER_BASE added.
struct NamedButton {
    const char* name;
    int button;  // SDL_GameControllerButton, or an axis for the triggers (see TRIGGER_BASE)
};
// The triggers are axes; they are listed past the buttons.
constexpr int TRIGGER_BASE = 1000;
constexpr NamedButton BUTTONS[] = {
    {"a", SDL_CONTROLLER_BUTTON_A},
    {"b", SDL_CONTROLLER_BUTTON_B},
    {"x", SDL_CONTROLLER_BUTTON_X},
    {"y", SDL_CONTROLLER_BUTTON_Y},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"lt", TRIGGER_BASE + SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {"rt", TRIGGER_BASE + SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

const NamedButton* findButton(const std::string& name) {
    for (const NamedButton& b : BUTTONS) {
        if (name == b.name) {
            return &b;
        }
    }
    return nullptr;
}

// Snaps to multiples of 1 / STICK_STEPS, so jitter smaller than a step mostly yields the same
// value and `handleAxis` queues nothing for it.
float roundToStep(float value) {
    return std::round(value * GamePad::STICK_STEPS) / GamePad::STICK_STEPS;
}

// Clamped before scaling so the result fits 16 bits: 0.5 becomes 16384, and -3 becomes -32767 like
// -1.
int16_t axisValue(float value) {
    return static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, value)) * AXIS_FULL));
}

}  // namespace

GamePad::~GamePad() {
    stop();
}

// Written out by hand, so a name added to BUTTONS must be added here too.
const char* GamePad::buttonNames() {
    return "a, b, x, y, back, start, lb, rb, lt, rt, up, down, left, right";
}

bool GamePad::isButtonName(const std::string& name) {
    return findButton(name) != nullptr;
}

// Each button listed has a key of its own, and none uses the triggers' KEY_5 or KEY_SPACE. That
// lets `_held` keep a single flag per key. Buttons not listed, such as back, give KEY_NONE and are
// ignored.
KeyCode GamePad::keyOfButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::KEY_ENTER;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::KEY_BACK;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::KEY_P;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::KEY_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::KEY_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::KEY_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::KEY_RIGHT;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::KEY_1;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::KEY_2;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::KEY_3;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::KEY_4;
        default:
            return KeyCode::KEY_NONE;
    }
}

bool GamePad::start(bool virtualOnly) {
    // A repeated call changes nothing, not even `_virtualOnly`, and keeps the subsystem's start
    // matched by the single quit in `stop`.
    if (_started) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logWarn("GAMEPAD: SDL's game controllers cannot start: %s", SDL_GetError());
        return false;
    }
    _started = true;
    _virtualOnly = virtualOnly;
    return true;
}

// Devices are closed before the subsystem they belong to is shut down. There is no dispatcher
// here, so the held state is only forgotten; queueing the releases is the work of `close`.
void GamePad::stop() {
    if (!_started) {
        return;
    }
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
        _instance = -1;
    }
    if (_virtual != nullptr) {
        SDL_JoystickClose(_virtual);
        SDL_JoystickDetachVirtual(_virtualIndex);
        _virtual = nullptr;
        _virtualIndex = -1;
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _started = false;
    std::memset(_held, 0, sizeof _held);
    _sticks[0] = _sticks[1] = Vec2::ZERO;
    _triggers[0] = _triggers[1] = false;
}

// The first controller opened stays in use; others are passed over while it is there.
void GamePad::open(int deviceIndex) {
    if (_controller != nullptr || (_virtualOnly && !SDL_JoystickIsVirtual(deviceIndex))) {
        return;
    }
    _controller = SDL_GameControllerOpen(deviceIndex);
    if (_controller == nullptr) {
        logWarn("GAMEPAD: controller %d cannot be opened: %s", deviceIndex, SDL_GetError());
        return;
    }
    // A device index can shift when devices come and go. The instance id stays the same, and later
    // events name the controller by it.
    _instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller));
    logDebug("GAMEPAD: playing with [%s]", SDL_GameControllerName(_controller));
}

// Lets go of everything still held, so the game is not left with a key down or a stick pushed once
// the controller has gone. Needs an open controller.
void GamePad::close(EventDispatcher& dispatcher) {
    for (int i = 0; i <= static_cast<int>(KeyCode::KEY_F12); ++i) {
        if (_held[i]) {
            pressKey(static_cast<KeyCode>(i), false, dispatcher);
        }
    }
    for (int stick = 0; stick < 2; ++stick) {
        if (_sticks[stick] != Vec2::ZERO) {
            _sticks[stick] = Vec2::ZERO;
            dispatcher.queueStick(stick, Vec2::ZERO);
        }
    }
    // Nothing is queued for the triggers here: their keys are in `_held` and were released by the
    // loop above.
    _triggers[0] = _triggers[1] = false;
    SDL_GameControllerClose(_controller);
    _controller = nullptr;
    _instance = -1;
}

void GamePad::handleEvent(const SDL_Event& event, EventDispatcher& dispatcher) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index; for the removal, button and axis
            // events below it is an instance id.
            open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (_controller != nullptr && event.cdevice.which == _instance) {
                close(dispatcher);
                // The next connected controller takes over.
                for (int i = 0; i < SDL_NumJoysticks() && _controller == nullptr; ++i) {
                    if (SDL_IsGameController(i)) {
                        open(i);
                    }
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // `_instance` is -1 while no controller is open, so this test also drops input when
            // there is none.
            if (event.cbutton.which == _instance) {
                handleButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, dispatcher);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.which == _instance) {
                handleAxis(event.caxis.axis, event.caxis.value, dispatcher);
            }
            break;
        default:
            break;
    }
}

void GamePad::pressKey(KeyCode key, bool down, EventDispatcher& dispatcher) {
    bool& held = _held[static_cast<int>(key)];
    // Drops repeats, so the dispatcher sees presses and releases of a key strictly in turn.
    if (held == down) {
        return;
    }
    held = down;
    dispatcher.queueKey(key, down);
}

void GamePad::handleButton(int button, bool down, EventDispatcher& dispatcher) {
    const KeyCode key = keyOfButton(button);
    if (key != KeyCode::KEY_NONE) {
        pressKey(key, down, dispatcher);
    }
}

void GamePad::handleAxis(int axis, int value, EventDispatcher& dispatcher) {
    const float v = static_cast<float>(value) / AXIS_FULL;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const int side = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        // The threshold depends on the present state. With TRIGGER_UP below TRIGGER_DOWN, a value
        // between the two leaves the trigger as it is, so a finger resting there does not make the
        // key flicker.
        const bool pressed = _triggers[side] ? v > TRIGGER_UP : v > TRIGGER_DOWN;
        if (pressed != _triggers[side]) {
            _triggers[side] = pressed;
            pressKey(side == 0 ? KeyCode::KEY_5 : KeyCode::KEY_SPACE, pressed, dispatcher);
        }
        return;
    }
    const int stick = axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY
                          ? EventDispatcher::STICK_LEFT
                          : EventDispatcher::STICK_RIGHT;
    // An event carries one axis only, so the other coordinate is taken from the last position.
    Vec2 position = _sticks[stick];
    if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_RIGHTX) {
        position.x = roundToStep(v);
    } else {
        position.y = roundToStep(-v);  // SDL's y points down, the game's up
    }
    if (position != _sticks[stick]) {
        _sticks[stick] = position;
        dispatcher.queueStick(stick, position);
    }
}

// Called before each virtual input, and does its work only the first time. If the device cannot be
// opened it is detached again, so a later call starts afresh. The arrival event SDL sends
// afterwards finds a controller open and does nothing.
bool GamePad::attachVirtual() {
    if (_virtual != nullptr) {
        return true;
    }
    if (!start(_virtualOnly)) {
        return false;
    }
    _virtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
    if (_virtualIndex < 0) {
        logError("GAMEPAD: no virtual controller: %s", SDL_GetError());
        return false;
    }
    _virtual = SDL_JoystickOpen(_virtualIndex);
    if (_virtual == nullptr) {
        logError("GAMEPAD: the virtual controller cannot be opened: %s", SDL_GetError());
        SDL_JoystickDetachVirtual(_virtualIndex);
        _virtualIndex = -1;
        return false;
    }
    // SDL reads a trigger's whole axis range as 0..1: at rest is the axis's minimum, not its middle.
    SDL_JoystickSetVirtualAxis(_virtual, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(_virtual, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    // Played at once: its first buttons must not wait for the device's arrival event.
    open(_virtualIndex);
    return true;
}

bool GamePad::setVirtualButton(const std::string& name, bool down) {
    // The name is checked first, so an unknown one does not attach a device.
    const NamedButton* named = findButton(name);
    if (named == nullptr) {
        logError("GAMEPAD: no button [%s] (buttons: %s)", name.c_str(), buttonNames());
        return false;
    }
    if (!attachVirtual()) {
        return false;
    }
    // A trigger has no button to press: taking TRIGGER_BASE off gives its axis, which goes to one
    // end or the other.
    if (named->button >= TRIGGER_BASE) {
        return SDL_JoystickSetVirtualAxis(_virtual, named->button - TRIGGER_BASE,
                                          down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN) == 0;
    }
    return SDL_JoystickSetVirtualButton(_virtual, named->button, down ? 1 : 0) == 0;
}

bool GamePad::setVirtualStick(int stick, const Vec2& value) {
    if (!attachVirtual()) {
        return false;
    }
    const bool left = stick == EventDispatcher::STICK_LEFT;
    const int x = left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
    const int y = left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
    // The y sign is turned here and turned back in `handleAxis`: up (1) is sent as -32767 and
    // arrives as 1 again.
    return SDL_JoystickSetVirtualAxis(_virtual, x, axisValue(value.x)) == 0 &&
           SDL_JoystickSetVirtualAxis(_virtual, y, axisValue(-value.y)) == 0;
}

}  // namespace vh
