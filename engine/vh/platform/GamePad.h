#pragma once

#include <string>

#include "vh/base/Types.h"
#include "vh/input/KeyCode.h"

union SDL_Event;  // SDL's event, declared here so the header needs no SDL
struct _SDL_GameController;
struct _SDL_Joystick;

namespace vh {

class EventDispatcher;

// The gamepad, through SDL's game controller interface (its built-in controller database, hot-plug):
// the first connected controller plays, and when it goes the next connected one takes over. Its input
// becomes the engine's own, queued for the next input phase like the keyboard's, so focus, battles,
// recordings and replays treat both alike:
//   d-pad: the arrow keys · A: Enter · B: the back key · Start: P (pause) · LB, RB, X, Y, left trigger:
//   the spell keys 1..5 · right trigger: Space (shoot) · the sticks: the dispatcher's stick state.
// A trigger counts as pressed past TRIGGER_DOWN and as released below TRIGGER_UP. Stick positions are
// rounded to 1 / STICK_STEPS, and only a change is queued. For scripts and tests a virtual controller (SDL's
// virtual joystick of the game-controller kind) is attached on first use and driven button by button, so
// the same path as a real pad's is exercised, headless too.
class GamePad {
  public:
    GamePad() = default;
    GamePad(const GamePad&) = delete;
    GamePad& operator=(const GamePad&) = delete;
    ~GamePad();

    // Starts SDL's game controller subsystem; with `virtualOnly` real controllers are left alone (headless
    // runs stay repeatable whatever is plugged in). False with a log line when SDL refuses.
    bool start(bool virtualOnly);
    // Closes the controllers and the subsystem; safe to call twice.
    void stop();
    bool isStarted() const { return _started; }

    // A controller event (device added or removed, button, axis); other events are ignored. Input goes
    // to `dispatcher`'s queue.
    void handleEvent(const SDL_Event& event, EventDispatcher& dispatcher);

    // The virtual controller's button `name` (see buttonNames) goes down or up; "lt" and "rt" pull the
    // triggers all the way or let them go. False (with a log line) for an unknown name or when no
    // virtual controller can be attached.
    bool setVirtualButton(const std::string& name, bool down);
    // Leans the virtual controller's stick (STICK_LEFT or STICK_RIGHT) to `value` (each -1..1, y up).
    bool setVirtualStick(int stick, const Vec2& value);
    // The button names scripts use: a, b, x, y, back, start, lb, rb, lt, rt, up, down, left, right.
    static const char* buttonNames();
    // True for a name of buttonNames.
    static bool isButtonName(const std::string& name);
    // The engine key a controller button (SDL_GameControllerButton) stands for; KEY_NONE for none.
    static KeyCode keyOfButton(int button);

    static constexpr float TRIGGER_DOWN = 0.5f;
    static constexpr float TRIGGER_UP = 0.3f;
    static constexpr float STICK_STEPS = 100;  // stick positions are whole hundredths

  private:
    void open(int deviceIndex);
    // Lets go of everything the controller held (keys up, sticks at rest), then closes it.
    void close(EventDispatcher& dispatcher);
    void handleButton(int button, bool down, EventDispatcher& dispatcher);
    void handleAxis(int axis, int value, EventDispatcher& dispatcher);
    void pressKey(KeyCode key, bool down, EventDispatcher& dispatcher);
    bool attachVirtual();

    bool _started = false;
    bool _virtualOnly = false;
    _SDL_GameController* _controller = nullptr;  // owned: the one that plays
    int _instance = -1;                          // its joystick instance id
    _SDL_Joystick* _virtual = nullptr;           // owned: the virtual controller, once attached
    int _virtualIndex = -1;
    Vec2 _sticks[2];                                          // as last queued
    bool _triggers[2] = {};                                   // left, right: pressed
    bool _held[static_cast<int>(KeyCode::KEY_F12) + 1] = {};  // keys the controller holds down
};

}  // namespace vh
