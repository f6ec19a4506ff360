#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vh/base/Value.h"

namespace vh {
class AppRunner;
}

// An automation script: one command per line, "#" starts a comment, coordinates in design units.
//   frames N        run N frames
//   wait MS         run frames until MS ms of game-loop time have passed
//   touch X Y       press at (X, Y), then run one frame
//   move X Y        drag the held touch to (X, Y), then run one frame
//   release         lift the touch where it last was, then run one frame
//   tap X Y         touch X Y, then release
//   hold X Y MS     touch X Y, wait MS, release
//   key back        press the back key, then run one frame
//   shot FILE.png   save a screenshot of the last drawn frame
//   scene ID        switch scenes through the scene manager and run the frame that puts it on screen
//   set KEY VALUE   write a settings-store key: an int, or true/false
//   param NAME VALUE  set a shared game parameter by its member name
//   autoplay on|off let the battle's built-in player play, or stop it
//   dump FILE       write the state dump
//   quit            stop here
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

    // Number of commands parsed (comments and blank lines are not commands).
    size_t getCommandCount() const { return _commands.size(); }

  private:
    enum class Kind {
        FRAMES,
        WAIT,
        TOUCH,
        MOVE,
        RELEASE,
        TAP,
        HOLD,
        KEY_BACK,
        SHOT,
        SCENE,
        SET,
        PARAM,
        AUTOPLAY,
        DUMP,
        QUIT
    };

    struct Command {
        Kind kind = Kind::QUIT;
        float x = 0;       // design units
        float y = 0;       // design units
        long number = 0;   // frames, ms or scene id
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
};
