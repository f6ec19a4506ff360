#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vh/base/Value.h"
#include "vh/input/KeyCode.h"

namespace vh {
class AppRunner;
}

// An automation script: one command per line, "#" starts a comment, coordinates in design units.
//   frames N        run N frames
//   wait MS         run frames until MS ms of game-loop time have passed
//   untilend MS     run frames until a battle's end screen shows, or at most MS ms of game-loop time
//   untilscene ID MS  run frames until scene ID (0..5) is on screen, or at most MS ms of game-loop time
//   touch X Y       press at (X, Y), then run one frame
//   move X Y        drag the held touch to (X, Y), then run one frame
//   release         lift the touch where it last was, then run one frame
//   touch X Y FINGER, move X Y FINGER, release FINGER  the same for one finger of a touch screen,
//                   FINGER 1..10, each held or lifted on its own (several at once; 0 is the mouse,
//                   the touch of the forms without FINGER)
//   tap X Y         touch X Y, then release
//   press NAME      tap the middle of the shown node named NAME (the topmost of that name), as a
//                   finger would; an error line when there is none
//   hold X Y MS     touch X Y, wait MS, release
//   key NAME        press and release a key in one frame, then run that frame (NAME: back, space,
//                   enter, 0..9, a..z, left, right, up, down, f12)
//   keydown NAME    press a key and keep it down, then run one frame
//   keyup NAME      release a key held down, then run one frame
//   pointer X Y     move the mouse pointer (button up) to (X, Y), then run one frame
//   pad BUTTON down|up  press or release a button of the virtual gamepad (a, b, x, y, back, start, lb,
//                   rb, lt, rt, up, down, left, right), then run one frame
//   stick left|right X Y  lean a stick of the virtual gamepad (each -1..1, y up), then run one frame
//   shot FILE.png   save a screenshot of the last drawn frame (at the size the scene is laid out for)
//   windowshot FILE.png  save the window as shown, bars included (windowed, software renderer)
//   window WxH      resize the window (windowed runs), then run one frame
//   focus off|on    the window loses or gets back the focus, then run one frame
//   scene ID        switch scenes through the scene manager and run the frame that puts it on screen
//   set KEY VALUE   write a settings-store key: an int, or true/false
//   param NAME VALUE  set a shared game parameter by its member name
//   autoplay on|off let the battle's built-in player play, or stop it
//   autoplay spells as on, and the player also picks its spells in the selection window first
//   autoplay keys|stick  as on, and the battle's player uses no touch: it presses start with Enter,
//                   steers the aim mark with the arrow keys (or the left stick) and holds Space to shoot
//   autoplay stage N  while on, the player walks through the menus to level N's battle, by touches
//                   (0: it leaves the menus alone)
//   autoplay shop on|off  whether the player buys in the research hub on its way (on at start)
//   dump FILE       write the state dump
//   quit            stop here
// Key names: back (Escape/Backspace), space, enter, 0..9, a..z. touch, move and release move the pointer
// along, as a mouse does. In a battle, keydown 1..5 arms spell slot 1..5 and aims it at the pointer,
// pointer moves aim it, keyup casts at the pointer; key back opens or closes the pause menu.
// The whole text is checked before anything runs, so a bad line never leaves a half-run script.
// A script file is at most MAX_SCRIPT_BYTES long and may start with a UTF-8 byte-order mark; control
// bytes in a bad line are shown as \xNN in the message.
class AutomationScript {
  public:
    // Parses and checks every line; false with "line N: <text>: <reason>" in error for the first bad one.
    bool parse(const std::string& text, std::string& error);
    // Longest script file read, in bytes: far more than any hand-written or recorded script.
    static constexpr size_t MAX_SCRIPT_BYTES = 1 << 20;

    // Reads and parses a script file; false with a message in error when it cannot be read, is a
    // folder, is longer than MAX_SCRIPT_BYTES, or is bad.
    bool load(const std::string& path, std::string& error);
    // Runs the commands on runner until the end, `quit`, a quit request of the window, or frameLimit
    // frames in total (0 = no limit). Commands that fail at run time (a screenshot that cannot be
    // written) log an error and the script goes on.
    void run(vh::AppRunner& runner, long frameLimit);

    // Told, just before it acts, about each scene, set, param and autoplay command: what changes the game
    // besides input, so a recording can put it back. Empty = none.
    using ControlObserver = std::function<void(const std::string& word, const std::string& name, long number,
                                               const vh::Value& value)>;
    void setControlObserver(ControlObserver observer) { _controlObserver = std::move(observer); }

    // Number of commands parsed (comments and blank lines are not commands).
    size_t getCommandCount() const { return _commands.size(); }

  private:
    enum class Kind {
        FRAMES,
        WAIT,
        UNTIL_END,
        UNTIL_SCENE,
        TOUCH,
        MOVE,
        RELEASE,
        TAP,
        PRESS,
        HOLD,
        KEY,
        KEY_DOWN,
        KEY_UP,
        POINTER,
        PAD,
        STICK,
        SHOT,
        WINDOW_SHOT,
        WINDOW,
        FOCUS,
        SCENE,
        SET,
        PARAM,
        AUTOPLAY,
        AUTOPLAY_ROUTE,
        DUMP,
        QUIT
    };

    struct Command {
        Kind kind = Kind::QUIT;
        float x = 0;       // design units
        float y = 0;       // design units
        long number = 0;   // frames, ms, scene id, level or window width (pixels)
        long number2 = 0;  // window height (pixels), or the scene id awaited
        int finger = 0;    // touch id of touch, move and release: 0 the mouse, 1.. a finger
        vh::KeyCode key = vh::KeyCode::KEY_NONE;
        std::string name;  // file, settings key or parameter name
        vh::Value value;   // for set and param: an int or a bool
    };

    // One command form: its word, its arguments (for the message on a bad line) and their reader.
    struct Syntax {
        const char* word;
        Kind kind;
        const char* usage;
        size_t argumentCount;
        std::function<bool(const std::vector<std::string>&, Command&)> read;
    };

    static const std::vector<Syntax>& grammar();
    static bool parseLine(const std::vector<std::string>& words, Command& command, std::string& reason);

    std::vector<Command> _commands;
    ControlObserver _controlObserver;
};
