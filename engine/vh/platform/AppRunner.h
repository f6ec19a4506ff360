#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vh/base/Types.h"
#include "vh/input/KeyCode.h"
#include "vh/platform/FingerIds.h"
#include "vh/platform/GamePad.h"

union SDL_Event;  // SDL's event, declared here so the header needs no SDL

namespace vh {

class Application;

// The one automation core around the director, shared by the desktop shell, the end-to-end tests and
// bots. It brings up SDL, the view and the renderer, launches the application, and then runs frames:
// window events (or injected touches and keys) in, virtual time forward in headless runs, one
// `Director::mainLoop()`. At most one runner is initialised at a time.
// The window: a resize keeps the layout and shows it whole with bars (see GLView); F11 and Alt+Enter
// toggle fullscreen; losing focus or being minimised sends the application to the background (its
// handler stops the frame loop and the music, as the phone's host app would) and getting focus back
// brings it to the foreground.
class AppRunner {
  public:
    enum class RendererChoice {
        AUTO,      // windowed: accelerated when available; headless: software
        SOFTWARE,  // SDL software renderer (screenshots work)
        NONE,      // draws nothing (simulation)
    };

    struct Options {
        bool headless = false;  // no window, no audio device, virtual time
        int windowW = 800;      // window (or headless frame) size in pixels
        int windowH = 600;
        bool fullscreen = false;
        int frameMs = 16;              // virtual time step per frame, ms
        int64_t clockStartMicros = 0;  // the virtual clock's time of day at launch, microseconds
        bool virtualTime = false;      // windowed runs on virtual time too (headless runs always are)
        RendererChoice renderer = RendererChoice::AUTO;
        // false: the window's mouse, keys and focus changes are ignored (a replay plays alone)
        bool userInput = true;
        std::string title = "Volleyhold";
        // The window's class (X11 WM_CLASS, Wayland app id) that desktops match against the menu entry's
        // StartupWMClass; "" leaves SDL's default, the executable's name. SDL_VIDEO_X11_WMCLASS or
        // SDL_VIDEO_WAYLAND_WMCLASS in the environment still win.
        std::string windowClass;
    };

    AppRunner() = default;
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;
    // Shuts down if still initialised.
    ~AppRunner();

    // The engine's key for an SDL key code (SDL_Keycode): Escape, Backspace and the system back key are
    // KEY_BACK, the keypad digits and Enter count as the main ones, the arrows and F12 are themselves;
    // KEY_NONE for keys the engine does not name (those are not reported).
    static KeyCode keyOfSdlKey(int32_t sdlKey);

    // The initialised runner, or null (the desktop host reads game-loop time through it).
    static AppRunner* getInstance();

    // True when a window can be shown: SDL's Wayland or X11 driver connects to the display that
    // WAYLAND_DISPLAY or DISPLAY names, or SDL_VIDEODRIVER asks for a driver by name (the window-less
    // "offscreen" and "dummy" drivers are used only when asked for like that). Starts and stops SDL's video;
    // call it before init, never while a runner is initialised. In a browser: always (the page's canvas).
    static bool hasDisplay();

    // Initialises SDL (video only with a window), the view (headless: frame = window size), the renderer,
    // virtual time and the silent audio backend for headless runs, then calls
    // `applicationDidFinishLaunching()`. `app` is a plain link and must outlive the runner.
    // False with a log line when anything fails (or the application refuses to launch).
    bool init(Application& app, const Options& options);
    // On the real clock a frame's step is the steady clock's time since the last frame's start, at most
    // this (a suspended machine or a window held by the window system gives one long step, not hours).
    static constexpr int64_t MAX_REAL_STEP_MICROS = 10'000'000;

    // Runs one frame: events, the frame's step of the clock, `Director::mainLoop()`, and in windowed
    // real-time runs sleeps to the director's animation interval. In a browser it returns after the
    // page's next animation frame instead (virtual-time runs: now and then, after the page ran). The time of
    // day moves once per frame, before the director's loop, and holds still within it on either clock.
    void runFrame();
    // Runs frames until a quit is requested or the director ends.
    void run();
    // Calls the application's will-terminate hook (once, when it was launched), then tears down the
    // director, the caches, the audio engine and SDL; safe to call twice.
    void shutdown();

    // Touch input in design units, dispatched at the next frame's input phase. Touch 0 is the mouse: like
    // it, each also moves the pointer there first. Other ids are fingers of a touch screen, each on its
    // own, and leave the pointer where it is.
    void injectTouchBegan(const Vec2& design, int touchId = 0);
    void injectTouchMoved(const Vec2& design, int touchId = 0);
    void injectTouchEnded(const Vec2& design, int touchId = 0);
    // A key press and release, dispatched at the next frame's input phase.
    void injectKey(KeyCode key);
    // The window lost (false) or got back (true) the focus, as if the window system said so; handled at
    // the start of the next frame. Works headless too.
    void injectFocus(bool focused);
    // Asks the window system for a window of w x h pixels (the resize arrives as a window event); false
    // with a log line in headless runs.
    bool resizeWindow(int width, int height);
    // The window has width x height pixels now: the view takes the size at once and a window is asked
    // for it too (a replay putting a resize back; a headless run has only the view).
    void applyWindowSize(int width, int height);
    // One change of the window the game sees: the focus lost or back (minimising counts as lost), or
    // the size the view took, in pixels.
    struct WindowChange {
        enum class Kind { FOCUS, SIZE } kind = Kind::FOCUS;
        bool focused = true;  // FOCUS
        int width = 0;        // SIZE
        int height = 0;
    };
    // Called with every focus change that sends the application to the background or brings it back,
    // and every window size the window system reports, in the frame they take effect (before its input
    // phase; `getFrameCount` is that frame's number). Empty = none.
    using WindowObserver = std::function<void(const WindowChange&)>;
    void setWindowObserver(WindowObserver observer) { _windowObserver = std::move(observer); }
    // A key press, or a release, alone (a key held over frames), at the next frame's input phase.
    void injectKeyDown(KeyCode key);
    void injectKeyUp(KeyCode key);
    // Moves the pointer (the mouse with its button up) to `design` at the next frame's input phase.
    void injectPointer(const Vec2& design);
    // The virtual gamepad (attached on first use, see GamePad): a button down or up, a stick leaned;
    // its input arrives through SDL like a real controller's in the next frame. False with a log line.
    bool setPadButton(const std::string& name, bool down);
    bool setPadStick(int stick, const Vec2& value);

    // On virtual time, the step of the following frames in microseconds (default: frameMs); a replay of a
    // real-clock run puts back each frame's.
    void setFrameStep(int64_t micros) { _virtualStepMicros = micros; }
    // The time of day the run launched at, microseconds (the virtual start, or the real time then).
    int64_t getClockStartMicros() const { return _clockStartMicros; }
    // Called at the start of every frame with its step, after the clock took it (`getFrameCount` is that
    // frame's number). Empty = none.
    using StepObserver = std::function<void(int64_t stepMicros)>;
    void setStepObserver(StepObserver observer) { _stepObserver = std::move(observer); }

    // Writes the last drawn frame, at the size the scenes are laid out for, as PNG (software renderer
    // headless; any SDL renderer windowed); false with a log line otherwise.
    bool saveScreenshot(const std::string& path);
    // Writes the window as presented, bars included (software window renderer only); false with a log
    // line otherwise.
    bool saveWindowScreenshot(const std::string& path);

#ifdef __EMSCRIPTEN__
    // Called after every frame, just before the page gets the thread back. The page must not call into the
    // program while a frame waits (its stack is put aside then), so what the page asks of the program is
    // answered here. Empty = nothing.
    static void setBetweenFrames(std::function<void()> hook);
#endif

    void requestQuit() {
        _quit = true;
    }
    // True after `requestQuit`, a window close or `Director::end()`.
    bool shouldQuit() const;
    // Frames run by `runFrame` since `init`.
    long getFrameCount() const {
        return _frameCount;
    }
    // Sum of the frame steps since `init`, ms (virtual steps headless, measured steps windowed).
    long getGameLoopMs() const {
        return static_cast<long>(_gameLoopMicros / 1000);
    }

  private:
    bool initRenderer();
    void pollEvents();
    // A mouse, finger or key event of the window: queued as input for the next input phase.
    void handleInputEvent(const SDL_Event& event);
    // A finger of a touch screen (SDL's finger events, also a phone's browser's touches).
    void handleFingerEvent(const SDL_Event& event);
    void handleWindowEvent(int event, int data1, int data2);
    void handleKey(int keycode, int modifiers, bool pressed, bool repeat);
    // Enters or leaves the background once per change.
    void setBackground(bool background);
    bool usesVirtualTime() const {
        return _options.headless || _options.virtualTime;
    }
    void sleepToFrameEnd(int64_t frameStartMicros);
#ifdef __EMSCRIPTEN__
    // In a browser a frame never blocks the page: the page gets the thread back between frames.
    void handBackToBrowser();
    int64_t _lastHandBackMicros = 0;  // steady clock when a virtual-time run last handed the page back
#endif
    // Moves the time of day by this frame's step: virtual, or the steady time since the last frame held.
    void stepClock(int64_t frameStartMicros);

    // Controller events, for a headless run whose virtual gamepad is in use (windowed runs take them
    // with the window's).
    void pollPadEvents();

    Application* _app = nullptr;  // plain link
    GamePad _pad;
    Options _options;
    bool _initialised = false;
    bool _launched = false;  // applicationDidFinishLaunching was called and will-terminate not yet
    bool _sdlVideo = false;
    bool _quit = false;
    bool _mouseDown = false;
    FingerIds _fingers;  // the touch screen's fingers down, by their touch ids
    bool _background = false;
    std::vector<bool> _injectedFocus;  // focus changes for the next frame, in order
    WindowObserver _windowObserver;
    StepObserver _stepObserver;
    long _frameCount = 0;
    int64_t _gameLoopMicros = 0;
    int64_t _lastFrameMicros = 0;    // steady clock at the last frame's start (real clock)
    int64_t _clockStartMicros = 0;   // time of day at launch
    int64_t _clockMicros = 0;        // time of day held for the current frame (real clock)
    int64_t _virtualStepMicros = 0;  // virtual time step per frame
    int64_t _lastStepMicros = 0;
};

}  // namespace vh
