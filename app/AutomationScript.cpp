/*
 * Reads a text script of one command per line, checks all of it against a grammar table, and then
 * plays it on the app runner. load passes the file's text to parse, which turns each line into a
 * Command through parseLine; run then walks the stored list. During a run a ScriptRun keeps the
 * frame budget and the last position of each touch. Input commands inject their event and then run
 * a frame, so the game can react before the next command. A script with one bad line leaves no
 * commands at all, so it never runs in part.
 */
#include "AutomationScript.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string_view>

#include "BattleDump.h"
#include "NumberText.h"
#include "SceneManage/SceneManage.h"
#include "StateDump.h"
#include "UiDump.h"
#include "battle/MainGameScene.h"
#include "bot/Autoplay.h"
#include "core/ParamFields.h"
#include "vh/base/Log.h"
#include "vh/input/EventDispatcher.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/FingerIds.h"
#include "vh/platform/GamePad.h"
#include "vh/platform/UserDefault.h"

namespace {

// A '#' starts a comment wherever it stands, even inside a word: "tap 10 20#x" gives tap, 10 and
// 20. Without one, find returns npos and the whole line is kept. Splitting on white space also
// drops the '\r' of a CRLF line, and since there is no quoting, a name or file can hold neither a
// space nor a '#'.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// An int, or true/false, as the settings store and the shared parameters take them.
bool parseIntOrBool(const std::string& text, vh::Value& out) {
    // Just these two exact words become booleans; 1 and 0 stay ints, and fitsParam relies on that
    // difference.
    if (text == "true" || text == "false") {
        out = vh::Value(text == "true");
        return true;
    }
    long number = 0;
    if (!NumberText::parseLong(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                               number)) {
        return false;
    }
    out = vh::Value(static_cast<int>(number));
    return true;
}

constexpr long MAX_COUNT = std::numeric_limits<int>::max();
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// `text` with control bytes (a NUL would end the message where it is printed) written as \xNN.
std::string printable(const std::string& text) {
    std::string out;
    // Read as unsigned, since bytes from 0x80 up would be negative in a signed char and pass the
    // test below 0x20, escaping all non-ASCII UTF-8 text. A tab, 0x09, comes out as \x09: high
    // half 0, low half 9.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

constexpr long MAX_WINDOW_SIDE = 16384;  // pixels

bool isPngName(const std::string& name) {
    // The size test refuses a bare ".png", which has no name before the extension.
    return name.size() > 4 && name.ends_with(".png");
}

// "WxH" with both sides in 1..MAX_WINDOW_SIDE.
bool parseSize(const std::string& text, long& width, long& height) {
    size_t x = text.find('x');
    // "800x600" splits at the first 'x' into 800 and 600. width may already be written when height
    // is refused, so the results count only on true.
    return x != std::string::npos && NumberText::parseLong(text.substr(0, x), 1, MAX_WINDOW_SIDE, width) &&
           NumberText::parseLong(text.substr(x + 1), 1, MAX_WINDOW_SIDE, height);
}
constexpr const char* KEY_USAGE = "NAME (back, space, enter, 0..9, a..z, left, right, up, down or f12)";
constexpr const char* PAD_USAGE =
    "BUTTON down|up (a, b, x, y, back, start, lb, rb, lt, rt, up, down, left, right)";

// True when name is a Param member and value has its type (bool members take true/false).
bool fitsParam(const std::string& name, const vh::Value& value) {
    const ParamFields::Field* field = ParamFields::find(name);
    // Compares two yes/no answers: is the member a bool, and is the value one. They must agree, so
    // 1 is refused for a bool member and true for an int member.
    return field && (field->boolValue != nullptr) == (value.getType() == vh::Value::Type::BOOLEAN);
}

// True when a battle runs and shows its end screen.
bool endScreenShown() {
    // Without a running battle the answer is false, so a wait for the end screen goes on through
    // the scenes before the battle.
    const MainGameScene* battle = BattleDump::findRunningBattle();
    return battle != nullptr && battle->isEndScreenShown();
}

// Dereferences the lookup without a check, so it may be called only with a name that fitsParam
// accepted while the script was parsed.
void setParam(const std::string& name, const vh::Value& value) {
    ParamFields::set(*ParamFields::find(name), value);
}

}  // namespace

bool AutomationScript::load(const std::string& path, std::string& error) {
    std::error_code ignored;
    // On some platforms a folder opens like a file and fails only when read, which would look like
    // an empty script. The error_code form does not throw; if the query itself fails, the open
    // below decides.
    if (std::filesystem::is_directory(path, ignored)) {
        error = "script " + path + " is a folder, not a file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read script " + path;
        return false;
    }
    // One byte past the limit tells a script that is too long (or endless, like /dev/zero) from one
    // that just fits.
    std::string text(MAX_SCRIPT_BYTES + 1, '\0');
    // A script shorter than the buffer makes read stop at the end of the file and set the fail
    // state, which is expected here. gcount tells how many bytes came, and the resize cuts off the
    // zero filling.
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > MAX_SCRIPT_BYTES) {
        error = "script " + path + " is longer than " + std::to_string(MAX_SCRIPT_BYTES) + " bytes";
        return false;
    }
    if (!parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool AutomationScript::parse(const std::string& text, std::string& error) {
    // Commands of an earlier script go first, even when the new text turns out to be bad.
    _commands.clear();
    // Editors may start a UTF-8 file with a byte-order mark; it is no part of the first command.
    std::istringstream in(text.starts_with(UTF8_BOM) ? text.substr(UTF8_BOM.size()) : text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Blank and comment lines are counted too, so the number in an error matches the one an
        // editor shows.
        ++lineNumber;
        std::vector<std::string> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        Command command;
        std::string reason;
        if (!parseLine(words, command, reason)) {
            // getline removes only the '\n'; the '\r' of a CRLF line would otherwise appear in the
            // message as \x0d.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            error =
                "line " + std::to_string(lineNumber) + ": '" + printable(line) + "': " + printable(reason);
            // Drops the good lines before the bad one as well, so a caller that runs the script
            // anyway plays nothing.
            _commands.clear();
            return false;
        }
        _commands.push_back(std::move(command));
    }
    return true;
}

// Each row gives the command word, its kind, the usage text for errors, the argument count and a
// reader that fills the Command. Readers index w[1] up to w[count] without checking, because
// parseLine compares the number of words first; a row's count must therefore cover every index its
// reader uses. The table is static and outlives this call, so its lambdas capture the local
// helpers by copy, not by reference.
const std::vector<AutomationScript::Syntax>& AutomationScript::grammar() {
    auto point = [](const std::vector<std::string>& w, Command& c) {
        return NumberText::parseFloat(w[1], c.x) && NumberText::parseFloat(w[2], c.y);
    };
    auto count = [](const std::vector<std::string>& w, Command& c) {
        return NumberText::parseLong(w[1], 0, MAX_COUNT, c.number);
    };
    auto file = [](const std::vector<std::string>& w, Command& c) {
        c.name = w[1];
        return true;
    };
    auto none = [](const std::vector<std::string>&, Command&) { return true; };
    // Accepts 0 to MAX_FINGERS with both ends included, the range that ScriptRun's touch array is
    // sized for. This is the only bounds check a finger gets before it is used as an index.
    auto finger = [](const std::string& word, Command& c) {
        long id = 0;
        if (!NumberText::parseLong(word, 0, vh::FingerIds::MAX_FINGERS, id)) {
            return false;
        }
        c.finger = static_cast<int>(id);
        return true;
    };
    auto fingerPoint = [point, finger](const std::vector<std::string>& w, Command& c) {
        return point(w, c) && finger(w[3], c);
    };
    auto key = [](const std::vector<std::string>& w, Command& c) {
        // An unknown name maps to KEY_NONE, which refuses the line.
        c.key = vh::keyFromName(w[1]);
        return c.key != vh::KeyCode::KEY_NONE;
    };
    static const std::vector<Syntax> forms = {
        {"frames", Kind::FRAMES, "N", 1, count},
        {"wait", Kind::WAIT, "MS", 1, count},
        {"untilend", Kind::UNTIL_END, "MS", 1, count},
        {"untilscene", Kind::UNTIL_SCENE, "ID MS", 2,
         [](const std::vector<std::string>& w, Command& c) {
             // The scene goes into number2 and the time limit into number, where the other timed
             // commands keep theirs: "untilscene ID 5000" stores 5000 in number.
             return NumberText::parseLong(w[1], SCENE_LOADING, SCENE_MAINGAME, c.number2) &&
                    NumberText::parseLong(w[2], 0, MAX_COUNT, c.number);
         }},
        {"touch", Kind::TOUCH, "X Y", 2, point},
        {"touch", Kind::TOUCH, "X Y FINGER", 3, fingerPoint},
        {"move", Kind::MOVE, "X Y", 2, point},
        {"move", Kind::MOVE, "X Y FINGER", 3, fingerPoint},
        {"release", Kind::RELEASE, "", 0, none},
        {"release", Kind::RELEASE, "FINGER", 1,
         [finger](const std::vector<std::string>& w, Command& c) { return finger(w[1], c); }},
        {"tap", Kind::TAP, "X Y", 2, point},
        {"press", Kind::PRESS, "NAME", 1, file},
        {"hold", Kind::HOLD, "X Y MS", 3,
         [point](const std::vector<std::string>& w, Command& c) {
             return point(w, c) && NumberText::parseLong(w[3], 0, MAX_COUNT, c.number);
         }},
        {"key", Kind::KEY, KEY_USAGE, 1, key},
        {"keydown", Kind::KEY_DOWN, KEY_USAGE, 1, key},
        {"keyup", Kind::KEY_UP, KEY_USAGE, 1, key},
        {"pointer", Kind::POINTER, "X Y", 2, point},
        {"pad", Kind::PAD, PAD_USAGE, 2,
         [](const std::vector<std::string>& w, Command& c) {
             // The fields are filled before the words are checked. That is harmless, since a
             // reader that returns false makes parse discard the command.
             c.name = w[1];
             c.value = vh::Value(w[2] == "down");
             return vh::GamePad::isButtonName(w[1]) && (w[2] == "down" || w[2] == "up");
         }},
        {"stick", Kind::STICK, "left|right X Y (each -1..1)", 3,
         [](const std::vector<std::string>& w, Command& c) {
             // Any word but "left" selects the right stick here; the next test then refuses
             // everything except "left" and "right".
             c.number = w[1] == "left" ? vh::EventDispatcher::STICK_LEFT : vh::EventDispatcher::STICK_RIGHT;
             return (w[1] == "left" || w[1] == "right") && NumberText::parseFloat(w[2], c.x) &&
                    NumberText::parseFloat(w[3], c.y) && c.x >= -1 && c.x <= 1 && c.y >= -1 && c.y <= 1;
         }},
        {"shot", Kind::SHOT, "FILE.png", 1,
         [](const std::vector<std::string>& w, Command& c) {
             c.name = w[1];
             return isPngName(c.name);
         }},
        {"windowshot", Kind::WINDOW_SHOT, "FILE.png", 1,
         [](const std::vector<std::string>& w, Command& c) {
             c.name = w[1];
             return isPngName(c.name);
         }},
        {"window", Kind::WINDOW, "WxH", 1,
         [](const std::vector<std::string>& w, Command& c) { return parseSize(w[1], c.number, c.number2); }},
        {"focus", Kind::FOCUS, "off|on", 1,
         [](const std::vector<std::string>& w, Command& c) {
             c.value = vh::Value(w[1] == "on");
             return w[1] == "on" || w[1] == "off";
         }},
        {"scene", Kind::SCENE, "ID", 1,
         [](const std::vector<std::string>& w, Command& c) {
             return NumberText::parseLong(w[1], std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max(), c.number);
         }},
        {"set", Kind::SET, "KEY VALUE (an int, true or false)", 2,
         [](const std::vector<std::string>& w, Command& c) {
             c.name = w[1];
             return parseIntOrBool(w[2], c.value);
         }},
        {"param", Kind::PARAM, "NAME VALUE (a Param member and a value of its type)", 2,
         [](const std::vector<std::string>& w, Command& c) {
             // The member's name and type are checked during parsing, so a misspelt param stops
             // the script before its first frame. The set command takes any key, as nothing here
             // lists the valid ones.
             c.name = w[1];
             return parseIntOrBool(w[2], c.value) && fitsParam(c.name, c.value);
         }},
        {"autoplay", Kind::AUTOPLAY, "on|off|spells|keys|stick", 1,
         [](const std::vector<std::string>& w, Command& c) {
             // value carries on or off and name the mode: "autoplay keys" gives true and "keys".
             // run needs both.
             c.value = vh::Value(w[1] != "off");
             c.name = w[1];
             return w[1] == "on" || w[1] == "off" || w[1] == "spells" || w[1] == "keys" || w[1] == "stick";
         }},
        {"autoplay", Kind::AUTOPLAY_ROUTE, "stage N|shop on|off", 2,
         [](const std::vector<std::string>& w, Command& c) {
             // The two routes use different fields: "stage 12" puts 12 in number, "shop on" puts
             // true in value. run tells them apart by name.
             c.name = w[1];
             if (w[1] == "stage") {
                 return NumberText::parseLong(w[2], 0, std::numeric_limits<int>::max(), c.number);
             }
             c.value = vh::Value(w[2] == "on");
             return w[1] == "shop" && (w[2] == "on" || w[2] == "off");
         }},
        {"dump", Kind::DUMP, "FILE", 1, file},
        {"quit", Kind::QUIT, "", 0, none},
    };
    return forms;
}

bool AutomationScript::parseLine(const std::vector<std::string>& words, Command& command,
                                 std::string& reason) {
    // A word may have forms of different lengths (autoplay on, autoplay stage 12): the length picks one.
    std::string usages;
    // The first form with the right word and length decides, and if its reader fails no later form
    // is tried. Forms of one word must therefore differ in argument count. "touch 1 2 3" skips the
    // two-argument form and is read with a finger.
    for (const Syntax& form : grammar()) {
        if (words[0] != form.word) {
            continue;
        }
        const std::string usage =
            std::string("'") + form.word + (form.argumentCount ? " " : "") + form.usage + "'";
        usages += (usages.empty() ? "" : " or ") + usage;
        // The command word itself is in words, hence the 1. The usage was collected above, so a
        // wrong length can list all forms: "touch 5" reports 'touch X Y' or 'touch X Y FINGER'.
        if (words.size() != form.argumentCount + 1) {
            continue;
        }
        command.kind = form.kind;
        if (!form.read(words, command)) {
            reason = "expected " + usage;
            return false;
        }
        return true;
    }
    // No usage was collected only if no form has this word, which separates an unknown command
    // from a wrong number of arguments.
    reason = usages.empty() ? "unknown command '" + words[0] + "'" : "expected " + usages;
    return false;
}

namespace {

// One run of a script: the runner, the frame budget and where each touch last was.
class ScriptRun {
  public:
    ScriptRun(vh::AppRunner& runner, long frameLimit) : _runner(runner), _frameLimit(frameLimit) {}

    // False once the run must end (window closed, quit requested, frame budget spent).
    bool isLive() const {
        // The limit is compared with the runner's own frame count, not one started with the
        // script: if the count already stands at 40, a limit of 100 leaves 60 frames.
        return !_runner.shouldQuit() && (_frameLimit == 0 || _runner.getFrameCount() < _frameLimit);
    }

    void frames(long count) {
        // count is an upper bound; the loop stops early when the run ends. Input commands come
        // through here too, so after that point they run no frame.
        for (long i = 0; i < count && isLive(); ++i) {
            _runner.runFrame();
        }
    }

    void wait(long ms) {
        // The deadline is on the game loop's clock, not the wall clock, and only whole frames run,
        // so it can be overshot. If a frame advances the clock by 16 ms, "wait 100" takes 7 frames
        // and ends at 112 ms; "wait 0" runs none.
        long until = _runner.getGameLoopMs() + ms;
        while (_runner.getGameLoopMs() < until && isLive()) {
            _runner.runFrame();
        }
    }

    void untilEnd(long ms) {
        // ms is a time limit, not a condition: when it passes without an end screen, the script
        // goes on with its next command and reports nothing. An end screen already showing costs
        // no frame.
        long until = _runner.getGameLoopMs() + ms;
        while (_runner.getGameLoopMs() < until && isLive() && !endScreenShown()) {
            _runner.runFrame();
        }
    }

    void untilScene(long id, long ms) {
        // Gives up quietly at the deadline like untilEnd, so a script that must know whether the
        // scene came has to find out by other means, such as a dump.
        long until = _runner.getGameLoopMs() + ms;
        while (_runner.getGameLoopMs() < until && isLive() &&
               SceneManage::getInstance()->getCurrentScene() != id) {
            _runner.runFrame();
        }
    }

    void touch(float x, float y, int finger = vh::FingerIds::MOUSE) {
        // The position is stored because release takes none and sends its event from where the
        // finger last was.
        at(finger) = vh::Vec2(x, y);
        _runner.injectTouchBegan(at(finger), finger);
        frames(1);
    }

    void move(float x, float y, int finger) {
        at(finger) = vh::Vec2(x, y);
        _runner.injectTouchMoved(at(finger), finger);
        frames(1);
    }

    void release(int finger = vh::FingerIds::MOUSE) {
        // Ends the touch at the point of its last touch or move, so a drag finishes where it
        // arrived, not where it began.
        _runner.injectTouchEnded(at(finger), finger);
        frames(1);
    }

    // Touch and release each run a frame, so a tap takes two and the game sees the finger down for
    // one. It uses the mouse's touch id, as do press and hold.
    void tap(float x, float y) {
        touch(x, y);
        release();
    }

    void press(const std::string& name) {
        // The node is looked up when the command runs, not when the script is parsed, so it may
        // belong to a scene opened by an earlier line. A missing one is logged and the script
        // continues without running a frame.
        const vh::Node* node = UiDump::findShown(name);
        if (!node) {
            vh::logError("SCRIPT: nothing named [%s] on screen to press", name.c_str());
            return;
        }
        const vh::Size size = node->getContentSize();
        // The middle is taken in the node's own coordinates and then converted: a node of 200 by
        // 80 is tapped at its local point (100, 40), wherever its parents place it.
        const vh::Vec2 middle = node->convertToWorldSpace(vh::Vec2(size.width / 2, size.height / 2));
        tap(middle.x, middle.y);
    }

    // The time counts from after the frame that touch runs. If the run ends during the wait,
    // release still injects the end of the touch but runs no frame for it.
    void hold(float x, float y, long ms) {
        touch(x, y);
        wait(ms);
        release();
    }

    void key(vh::KeyCode key) {
        _runner.injectKey(key);
        frames(1);
    }

    void keyDown(vh::KeyCode key) {
        _runner.injectKeyDown(key);
        frames(1);
    }

    void keyUp(vh::KeyCode key) {
        _runner.injectKeyUp(key);
        frames(1);
    }

    void pointer(float x, float y) {
        _runner.injectPointer(vh::Vec2(x, y));
        frames(1);
    }

    void pad(const std::string& button, bool down) {
        // A refused button is logged and the frame still runs, so the timing of the following
        // commands does not depend on it. stick does the same.
        if (!_runner.setPadButton(button, down)) {
            vh::logError("SCRIPT: the virtual gamepad did not take [%s]", button.c_str());
        }
        frames(1);
    }

    void stick(int which, float x, float y) {
        if (!_runner.setPadStick(which, vh::Vec2(x, y))) {
            vh::logError("SCRIPT: the virtual gamepad's stick did not move");
        }
        frames(1);
    }

    void shot(const std::string& path) {
        // No frame runs here, so taking a picture does not shift the timing of later commands.
        // windowShot behaves alike.
        if (!_runner.saveScreenshot(path)) {
            vh::logError("SCRIPT: screenshot [%s] not written", path.c_str());
        }
    }

    void windowShot(const std::string& path) {
        if (!_runner.saveWindowScreenshot(path)) {
            vh::logError("SCRIPT: window screenshot [%s] not written", path.c_str());
        }
    }

    void window(long width, long height) {
        // The casts lose nothing, as the grammar limits both sides to MAX_WINDOW_SIDE.
        _runner.resizeWindow(static_cast<int>(width), static_cast<int>(height));
        frames(1);
    }

    void focus(bool focused) {
        _runner.injectFocus(focused);
        frames(1);
    }

    void scene(long id) {
        // A replacement takes effect at the end of a frame: run that frame, so the next command (a
        // touch, say) already reaches the new scene.
        SceneManage::getInstance()->runSceneWithID(static_cast<SCENE_ID>(id));
        frames(1);
    }

  private:
    // Where touch `finger` (checked by the grammar) last was.
    vh::Vec2& at(int finger) { return _touches[static_cast<size_t>(finger)]; }

    vh::AppRunner& _runner;                                         // plain link
    long _frameLimit;                                               // 0 = no limit
    // One entry more than MAX_FINGERS, because touch ids run from 0 to MAX_FINGERS inclusive.
    std::array<vh::Vec2, vh::FingerIds::MAX_FINGERS + 1> _touches;  // by touch id, design units
};

// The type read from the script picks the store call: "true" is stored as a bool, 1 as an integer.
// The flush follows at once, so the value does not depend on a later one.
void writeSetting(const std::string& key, const vh::Value& value) {
    vh::UserDefault* store = vh::UserDefault::getInstance();
    if (value.getType() == vh::Value::Type::BOOLEAN) {
        store->setBoolForKey(key, value.asBool());
    } else {
        store->setIntegerForKey(key, value.asInt());
    }
    store->flush();
}

}  // namespace

void AutomationScript::run(vh::AppRunner& runner, long frameLimit) {
    // Made anew for each call, so touch positions do not carry over from one run to the next. The
    // commands are only read, so the same script can be run again.
    ScriptRun run(runner, frameLimit);
    for (const Command& c : _commands) {
        // Checked before every command, so once the budget is spent even those that run no frame,
        // such as set or dump, are skipped.
        if (!run.isLive()) {
            return;
        }
        // The observer hears of a command before it takes effect. Only these four kinds are
        // reported; scene passes its id as the number, the others pass 0.
        if (_controlObserver) {
            if (c.kind == Kind::SCENE) {
                _controlObserver("scene", "", c.number, c.value);
            } else if (c.kind == Kind::SET) {
                _controlObserver("set", c.name, 0, c.value);
            } else if (c.kind == Kind::PARAM) {
                _controlObserver("param", c.name, 0, c.value);
            } else if (c.kind == Kind::AUTOPLAY) {
                _controlObserver("autoplay", "", 0, c.value);
            }
        }
        switch (c.kind) {
            case Kind::FRAMES:
                run.frames(c.number);
                break;
            case Kind::WAIT:
                run.wait(c.number);
                break;
            case Kind::UNTIL_END:
                run.untilEnd(c.number);
                break;
            case Kind::UNTIL_SCENE:
                // number2 is the scene and number the limit, so the arguments stand in the
                // opposite order to the field names.
                run.untilScene(c.number2, c.number);
                break;
            case Kind::TOUCH:
                run.touch(c.x, c.y, c.finger);
                break;
            case Kind::MOVE:
                run.move(c.x, c.y, c.finger);
                break;
            case Kind::RELEASE:
                run.release(c.finger);
                break;
            case Kind::TAP:
                run.tap(c.x, c.y);
                break;
            case Kind::PRESS:
                run.press(c.name);
                break;
            case Kind::HOLD:
                run.hold(c.x, c.y, c.number);
                break;
            case Kind::KEY:
                run.key(c.key);
                break;
            case Kind::KEY_DOWN:
                run.keyDown(c.key);
                break;
            case Kind::KEY_UP:
                run.keyUp(c.key);
                break;
            case Kind::POINTER:
                run.pointer(c.x, c.y);
                break;
            case Kind::PAD:
                run.pad(c.name, c.value.asBool());
                break;
            case Kind::STICK:
                run.stick(static_cast<int>(c.number), c.x, c.y);
                break;
            case Kind::SHOT:
                run.shot(c.name);
                break;
            case Kind::WINDOW_SHOT:
                run.windowShot(c.name);
                break;
            case Kind::WINDOW:
                run.window(c.number, c.number2);
                break;
            case Kind::FOCUS:
                run.focus(c.value.asBool());
                break;
            case Kind::SCENE:
                run.scene(c.number);
                break;
            case Kind::SET:
                writeSetting(c.name, c.value);
                break;
            case Kind::PARAM:
                setParam(c.name, c.value);
                break;
            case Kind::AUTOPLAY:
                // All three settings are written each time, so no mode survives from an earlier
                // command: "autoplay on" after "autoplay spells" stops picking spells, and any
                // word but "keys" or "stick" returns the hand to TOUCH.
                Autoplay::setEnabled(c.value.asBool());
                Autoplay::setPicksSpells(c.name == "spells");
                Autoplay::setHand(c.name == "keys"    ? Autoplay::Hand::KEYS
                                  : c.name == "stick" ? Autoplay::Hand::STICK
                                                      : Autoplay::Hand::TOUCH);
                break;
            case Kind::AUTOPLAY_ROUTE:
                // The grammar admits only "stage" and "shop", so the else branch is always shop.
                if (c.name == "stage") {
                    Autoplay::setWantedStage(static_cast<int>(c.number));
                } else {
                    Autoplay::setShops(c.value.asBool());
                }
                break;
            case Kind::DUMP:
                StateDump::write(c.name);
                break;
            case Kind::QUIT:
                // Ends the script only, without asking the runner to quit. Lines after it never
                // run, yet they must still parse.
                return;
        }
    }
}
