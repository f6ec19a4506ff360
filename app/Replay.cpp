/*
 * Turns a recorded run of the game into lines of printable ASCII and reads such text back
 * strictly. While a replay is filled, takeStore copies the stored settings and addStep packs the
 * frame durations; write then sends the result of toText to a file. In the other direction load
 * reads the file and parse cuts it into lines and words, passing save, input and control lines to
 * the helpers of the unnamed namespace. The writing and reading helpers share one line format, so
 * a change to a line's words belongs on both sides. Parsing fills a separate Replay that replaces
 * the object's content once the closing frames line has been checked.
 */
#include "Replay.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "NumberText.h"
#include "SceneManage/SceneManage.h"
#include "core/ParamFields.h"
#include "data/ItemLevel.h"
#include "vh/platform/AppRunner.h"
#include "vh/platform/FileUtils.h"
#include "vh/platform/FingerIds.h"
#include "vh/platform/UserDefault.h"

namespace {

constexpr const char* MAGIC = "volleyhold-replay";
// Bounds the keys of both the save lines and the control set lines; the length is counted in
// bytes.
constexpr size_t MAX_KEY_BYTES = 96;
constexpr size_t MAX_VERSION_BYTES = 32;
// The error texts of parseInput and parse spell out 16384, 1000 and 100000 as literals, so a new
// limit here needs the matching text changed there.
constexpr int64_t MAX_WINDOW_SIDE = 16384;  // pixels
constexpr int64_t MAX_FRAME_MS = 1000;
constexpr float MAX_COORDINATE = 100000.0f;  // design units
// The highest scene id a control scene line may carry. The check is a plain range from 0, so a
// scene numbered above this one would be refused until this constant moves with it.
constexpr int64_t LAST_SCENE_ID = SCENE_MAINGAME;

using Words = std::vector<std::string>;

// Gives the shortest decimal text that reads back as the same float, so a recorded coordinate is
// not rounded by its trip through the file. For example 0.1f becomes "0.1" and not "0.100000001".
std::string floatText(float value) {
    char buffer[64];
#if __cpp_lib_to_chars >= 201611L
    // to_chars writes no terminating zero, which is why the string is built from the range
    // buffer..end.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
#else
    // A standard library without floating-point to_chars (the browser build's): the fewest significant
    // digits that read back as the same float.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) {
            return buffer;
        }
    }
    // Nine significant digits are enough to tell any two floats apart, so this last form needs no
    // read-back test.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
#endif
}

bool isNameByte(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
           c == '_' || c == '-';
}

// Names are written into lines without quoting, so a space inside one would split it into two
// words. Restricting the bytes and refusing an empty name keeps a name one word.
bool isName(const std::string& text, size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) {
        return false;
    }
    for (char c : text) {
        if (!isNameByte(c)) {
            return false;
        }
    }
    return true;
}

// Writes two lowercase digits per byte, so spaces, line ends and non-ASCII bytes in a setting
// can't disturb the line format: "Az" becomes "417a".
std::string hexText(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The loop variable is unsigned because a negative char shifted right would index before the
    // digit table.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Uppercase digits give -1 like any other foreign character, so a byte has one accepted spelling,
// the one hexText writes.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes hexText. The limit counts decoded bytes, half the number of digits, and an odd number of
// digits is refused. The result is built aside, so out keeps its old value on failure; "2f" gives
// 2 * 16 + 15 = 47.
bool parseHex(const std::string& text, std::string& out) {
    if (text.size() % 2 != 0 || text.size() / 2 > Replay::MAX_STRING_BYTES) {
        return false;
    }
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]);
        int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    out = bytes;
    return true;
}

bool parseBool(const std::string& text, bool& out) {
    if (text != "true" && text != "false") {
        return false;
    }
    out = text == "true";
    return true;
}

// Both ends, -1 and 1, are accepted. The value goes through a local, so out is untouched when the
// text is refused.
bool parseStickAxis(const std::string& text, float& out) {
    float value = 0;
    if (!NumberText::parseFloat(text, value) || std::fabs(value) > 1) {
        return false;
    }
    out = value;
    return true;
}

bool parseCoordinate(const std::string& text, float& out) {
    float value = 0;
    if (!NumberText::parseFloat(text, value) || std::fabs(value) > MAX_COORDINATE) {
        return false;
    }
    out = value;
    return true;
}

// An int32 or true/false.
bool parseIntOrBool(const std::string& text, vh::Value& out) {
    // The words true and false are tried first, and the resulting type is kept: "1" becomes an
    // integer and never a boolean. parseControl relies on that difference when it checks a
    // parameter's kind.
    bool flag = false;
    if (parseBool(text, flag)) {
        out = vh::Value(flag);
        return true;
    }
    int64_t number = 0;
    if (!NumberText::parseInt64(text, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max(), number)) {
        return false;
    }
    out = vh::Value(static_cast<int>(number));
    return true;
}

// The counterpart of parseIntOrBool. A value that is not a boolean is written through asInt, so it
// is meant for the two types that function produces.
std::string intOrBoolText(const vh::Value& value) {
    if (value.getType() == vh::Value::Type::BOOLEAN) {
        return value.asBool() ? "true" : "false";
    }
    return std::to_string(value.asInt());
}

// Cuts at single spaces and keeps empty pieces: "a  b" gives "a", "" and "b", and an empty line
// gives one empty word. So the result has at least one word, and parse can spot doubled, leading
// or trailing spaces by looking for empty words.
Words split(const std::string& line) {
    Words words;
    size_t start = 0;
    while (true) {
        size_t space = line.find(' ', start);
        words.push_back(line.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) {
            return words;
        }
        start = space + 1;
    }
}

// Reads the four words save, type, key and value. On failure reason is set and out may be half
// filled, so the caller must drop the entry, as parse does.
bool parseSave(const Words& w, std::pair<std::string, vh::Value>& out, std::string& reason) {
    if (w.size() != 4) {
        reason = "expected: save int|bool|float|string KEY VALUE";
        return false;
    }
    if (!isName(w[2], MAX_KEY_BYTES)) {
        reason = "bad settings key";
        return false;
    }
    out.first = w[2];
    if (w[1] == "int") {
        int64_t n = 0;
        // The number is parsed as 64 bits but limited to the int32 range, so the cast to int below
        // can't change it: 2147483648 is refused and not wrapped.
        if (!NumberText::parseInt64(w[3], std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max(), n)) {
            reason = "the value is not an int32";
            return false;
        }
        out.second = vh::Value(static_cast<int>(n));
    } else if (w[1] == "bool") {
        bool b = false;
        if (!parseBool(w[3], b)) {
            reason = "the value is not true or false";
            return false;
        }
        out.second = vh::Value(b);
    } else if (w[1] == "float") {
        float f = 0;
        if (!NumberText::parseFloat(w[3], f)) {
            reason = "the value is not a finite number";
            return false;
        }
        out.second = vh::Value(f);
    } else if (w[1] == "string") {
        std::string s;
        if (!parseHex(w[3], s)) {
            reason = "the value is not lowercase hex of at most 1024 bytes";
            return false;
        }
        out.second = vh::Value(s);
    } else {
        reason = "unknown value type '" + w[1] + "'";
        return false;
    }
    return true;
}

// Picks the form by the word count together with the third word; a known word with the wrong count
// falls through to the usage text at the end. The caller must have checked that there are at least
// three words. On failure e may be partly filled and has to be discarded.
bool parseInput(const Words& w, Replay::Event& e, std::string& reason) {
    using Kind = vh::EventDispatcher::QueuedInput::Kind;
    // The default for touch, key, pointer and stick. The focus, window and textures branches
    // replace it, because they share the input prefix but are events of their own kind.
    e.kind = Replay::Event::Kind::INPUT;
    if ((w.size() == 6 || w.size() == 7) && w[2] == "touch") {
        e.input.kind = Kind::TOUCH;
        if (w[3] == "began") {
            e.input.phase = vh::TouchPhase::BEGAN;
        } else if (w[3] == "moved") {
            e.input.phase = vh::TouchPhase::MOVED;
        } else if (w[3] == "ended") {
            e.input.phase = vh::TouchPhase::ENDED;
        } else {
            reason = "the touch phase is not began, moved or ended";
            return false;
        }
        if (!parseCoordinate(w[4], e.input.location.x) || !parseCoordinate(w[5], e.input.location.y)) {
            reason = "a coordinate is not a number within 100000";
            return false;
        }
        // The seventh word is optional: without it the touch belongs to the mouse, and with it the
        // id must be 1..MAX_FINGERS. This matches inputLine, which leaves the id out for the
        // mouse.
        int64_t finger = vh::FingerIds::MOUSE;
        if (w.size() == 7 && !NumberText::parseInt64(w[6], 1, vh::FingerIds::MAX_FINGERS, finger)) {
            reason = "a finger's touch id is not 1.." + std::to_string(vh::FingerIds::MAX_FINGERS);
            return false;
        }
        e.input.touchId = static_cast<int>(finger);
        return true;
    }
    if (w.size() == 5 && w[2] == "key") {
        e.input.kind = Kind::KEY;
        if (w[3] != "down" && w[3] != "up") {
            reason = "a key goes down or up";
            return false;
        }
        e.input.pressed = w[3] == "down";
        e.input.key = vh::keyFromName(w[4]);
        // KEY_NONE stands for a name that was not recognised, so a key event can't name that key
        // itself.
        if (e.input.key == vh::KeyCode::KEY_NONE) {
            reason = "unknown key '" + w[4] + "'";
            return false;
        }
        return true;
    }
    if (w.size() == 5 && w[2] == "pointer") {
        e.input.kind = Kind::POINTER;
        if (!parseCoordinate(w[3], e.input.location.x) || !parseCoordinate(w[4], e.input.location.y)) {
            reason = "a coordinate is not a number within 100000";
            return false;
        }
        return true;
    }
    if (w.size() == 6 && w[2] == "stick") {
        e.input.kind = Kind::STICK;
        if (w[3] != "left" && w[3] != "right") {
            reason = "a stick is left or right";
            return false;
        }
        // From here location holds the two stick axes in -1..1 and not a screen position; the
        // input's kind tells a reader which meaning applies.
        e.input.stick = w[3] == "left" ? vh::EventDispatcher::STICK_LEFT : vh::EventDispatcher::STICK_RIGHT;
        if (!parseStickAxis(w[4], e.input.location.x) || !parseStickAxis(w[5], e.input.location.y)) {
            reason = "a stick axis is not a number in -1..1";
            return false;
        }
        return true;
    }
    if (w.size() == 4 && w[2] == "focus") {
        e.kind = Replay::Event::Kind::FOCUS;
        if (w[3] != "on" && w[3] != "off") {
            reason = "the focus is on or off";
            return false;
        }
        e.value = vh::Value(w[3] == "on");
        return true;
    }
    if (w.size() == 5 && w[2] == "window") {
        e.kind = Replay::Event::Kind::WINDOW;
        // The two sides travel in number and number2, width first, the order in which eventLine
        // writes them.
        if (!NumberText::parseInt64(w[3], 1, MAX_WINDOW_SIDE, e.number) ||
            !NumberText::parseInt64(w[4], 1, MAX_WINDOW_SIDE, e.number2)) {
            reason = "the window is not W H with 1..16384 pixels each";
            return false;
        }
        return true;
    }
    if (w.size() == 4 && w[2] == "textures") {
        e.kind = Replay::Event::Kind::TEXTURES;
        if (!NumberText::parseInt64(w[3], 1, Replay::MAX_DELIVERIES, e.number)) {
            reason = "the texture loads are not 1.." + std::to_string(Replay::MAX_DELIVERIES);
            return false;
        }
        return true;
    }
    reason =
        "expected: input F touch PHASE X Y, key down|up NAME, pointer X Y, stick left|right X Y, focus "
        "off|on, "
        "window W H or textures N";
    return false;
}

// The 31 upgrade levels of a levels line, each in its item's valid range.
bool parseLevels(const Words& w, Replay::Event& e, std::string& reason) {
    // The count is checked before the loop because w[3 + i] is read without a further test; item 0
    // stands in word 3, after "control", the frame and "levels".
    e.kind = Replay::Event::Kind::LEVELS;
    if (w.size() != 3 + ItemLevel::ITEM_COUNT) {
        reason = "expected: control F levels and " + std::to_string(ItemLevel::ITEM_COUNT) + " levels";
        return false;
    }
    for (int i = 0; i < ItemLevel::ITEM_COUNT; ++i) {
        // Each item has its own bounds, so the same number can be valid in one position and
        // refused in another. Positions follow the item index, which means a reordering of the
        // items would change what existing lines say.
        const ItemLevel::Range range = ItemLevel::validRange(i);
        int64_t level = 0;
        if (!NumberText::parseInt64(w[3 + i], range.min, range.max, level)) {
            reason = "upgrade level " + std::to_string(i) + " is not " + std::to_string(range.min) + ".." +
                     std::to_string(range.max);
            return false;
        }
        e.levels.push_back(static_cast<int>(level));
    }
    return true;
}

// Works like parseInput: word count and third word choose the form, reason explains a refusal, and
// a refused e is to be dropped. It too needs at least three words from the caller.
bool parseControl(const Words& w, Replay::Event& e, std::string& reason) {
    if (w.size() == 4 && w[2] == "scene") {
        e.kind = Replay::Event::Kind::SCENE;
        if (!NumberText::parseInt64(w[3], 0, LAST_SCENE_ID, e.number)) {
            reason = "the scene id is not 0.." + std::to_string(LAST_SCENE_ID);
            return false;
        }
        return true;
    }
    if (w.size() == 5 && w[2] == "param") {
        e.kind = Replay::Event::Kind::PARAM;
        const ParamFields::Field* field = ParamFields::find(w[3]);
        if (!field) {
            reason = "unknown parameter '" + w[3] + "'";
            return false;
        }
        // A field with a boolValue accepts true or false, and any other field accepts an int32. So
        // "1" for a boolean field is refused, as is "true" for a numeric one, instead of being
        // converted.
        if (!parseIntOrBool(w[4], e.value) ||
            (e.value.getType() == vh::Value::Type::BOOLEAN) != (field->boolValue != nullptr)) {
            reason = "the parameter's value is not of its kind";
            return false;
        }
        e.name = w[3];
        return true;
    }
    if (w.size() == 5 && w[2] == "set") {
        e.kind = Replay::Event::Kind::SET;
        // Unlike param, the key is checked for its form and not looked up in a table, so a key
        // that is well formed but unknown passes here.
        if (!isName(w[3], MAX_KEY_BYTES) || !parseIntOrBool(w[4], e.value)) {
            reason = "expected: control F set KEY int32|true|false";
            return false;
        }
        e.name = w[3];
        return true;
    }
    if (w.size() == 4 && w[2] == "autoplay") {
        e.kind = Replay::Event::Kind::AUTOPLAY;
        if (w[3] != "on" && w[3] != "off") {
            reason = "autoplay is on or off";
            return false;
        }
        e.value = vh::Value(w[3] == "on");
        return true;
    }
    // Accepts three words or more, so a line with the wrong number of levels gets the precise
    // message of parseLevels and not the general usage text.
    if (w.size() >= 3 && w[2] == "levels") {
        return parseLevels(w, e, reason);
    }
    if (w.size() == 4 && w[2] == "battle") {
        e.kind = Replay::Event::Kind::BATTLE;
        // Zero is valid: a battle may start before any random number has been drawn.
        if (!NumberText::parseInt64(w[3], 0, Replay::MAX_RANDOM_DRAWS, e.number)) {
            reason = "the random draws are not 0.." + std::to_string(Replay::MAX_RANDOM_DRAWS);
            return false;
        }
        return true;
    }
    reason =
        "expected: control F scene ID, param NAME VALUE, set KEY VALUE, autoplay on|off, levels N0 .. N30 "
        "or battle DRAWS";
    return false;
}

const char* phaseText(vh::TouchPhase phase) {
    switch (phase) {
        case vh::TouchPhase::BEGAN:
            return "began";
        case vh::TouchPhase::MOVED:
            return "moved";
        // A phase other than began or moved is written as ended, since the format knows three
        // phases.
        default:
            return "ended";
    }
}

// Writes the words in the order parseInput expects. The touch, key and stick kinds are tested
// first and whatever remains is written as a pointer line, so a new input kind needs its own
// branch before that last return.
std::string inputLine(const std::string& frame, const vh::EventDispatcher::QueuedInput& input) {
    using Kind = vh::EventDispatcher::QueuedInput::Kind;
    if (input.kind == Kind::TOUCH) {
        // The mouse's lines stay as they were before touch screens had fingers of their own.
        const std::string finger =
            input.touchId == vh::FingerIds::MOUSE ? "" : " " + std::to_string(input.touchId);
        return "input " + frame + " touch " + phaseText(input.phase) + " " + floatText(input.location.x) +
               " " + floatText(input.location.y) + finger + "\n";
    }
    if (input.kind == Kind::KEY) {
        return "input " + frame + " key " + (input.pressed ? "down " : "up ") + vh::keyName(input.key) + "\n";
    }
    if (input.kind == Kind::STICK) {
        return "input " + frame + " stick " +
               (input.stick == vh::EventDispatcher::STICK_LEFT ? "left " : "right ") +
               floatText(input.location.x) + " " + floatText(input.location.y) + "\n";
    }
    return "input " + frame + " pointer " + floatText(input.location.x) + " " + floatText(input.location.y) +
           "\n";
}

std::string eventLine(const Replay::Event& e) {
    using Kind = Replay::Event::Kind;
    const std::string frame = std::to_string(e.frame);
    // There is no default case, which lets a compiler that checks enum switches point out a kind
    // without a line. The empty string after the switch adds nothing to the text.
    switch (e.kind) {
        case Kind::INPUT:
            return inputLine(frame, e.input);
        case Kind::SCENE:
            return "control " + frame + " scene " + std::to_string(e.number) + "\n";
        case Kind::PARAM:
            return "control " + frame + " param " + e.name + " " + intOrBoolText(e.value) + "\n";
        case Kind::SET:
            return "control " + frame + " set " + e.name + " " + intOrBoolText(e.value) + "\n";
        case Kind::AUTOPLAY:
            return "control " + frame + " autoplay " + (e.value.asBool() ? "on" : "off") + "\n";
        case Kind::FOCUS:
            return "input " + frame + " focus " + (e.value.asBool() ? "on" : "off") + "\n";
        case Kind::WINDOW:
            return "input " + frame + " window " + std::to_string(e.number) + " " +
                   std::to_string(e.number2) + "\n";
        case Kind::TEXTURES:
            return "input " + frame + " textures " + std::to_string(e.number) + "\n";
        case Kind::LEVELS: {
            std::string line = "control " + frame + " levels";
            for (int level : e.levels) {
                line += " " + std::to_string(level);
            }
            return line + "\n";
        }
        case Kind::BATTLE:
            return "control " + frame + " battle " + std::to_string(e.number) + "\n";
    }
    return "";
}

std::string stepLine(const Replay::StepRun& run) {
    return "step " + std::to_string(run.frame) + " " + std::to_string(run.count) + " " +
           std::to_string(run.micros) + "\n";
}

}  // namespace

// The runs follow each other without gaps from frame 0, so the end of the last one is the number
// of frames covered: runs at 0 with count 3 and at 3 with count 2 give 5. The same number is the
// start frame of the next run.
int64_t Replay::stepFrames() const {
    return steps.empty() ? 0 : steps.back().frame + steps.back().count;
}

// Packs equal neighbouring durations into one run. Steps of 16000, 16000 and 17000 microseconds
// become {0, 2, 16000} and {2, 1, 17000}. Only the last run is compared, so a duration that
// returns later opens a new run and the order of frames is kept.
void Replay::addStep(int64_t micros) {
    if (!steps.empty() && steps.back().micros == micros) {
        ++steps.back().count;
    } else {
        steps.push_back({stepFrames(), 1, micros});
    }
}

// Appends to save without clearing it, while parse refuses a settings key that appears twice. It
// should therefore run once, on a replay whose save list is still empty.
void Replay::takeStore() {
    for (const auto& [key, value] : vh::UserDefault::getInstance()->getAllEntries()) {
        switch (value.getType()) {
            case vh::Value::Type::BOOLEAN:
            case vh::Value::Type::INTEGER:
            case vh::Value::Type::FLOAT:
            case vh::Value::Type::DOUBLE:
            case vh::Value::Type::STRING:
                save.emplace_back(key, value);
                break;
            // Types the save lines have no form for are left out.
            default:
                break;
        }
    }
}

// Parses the dump, drops its top-level "ui" member and hashes the compact text written from the
// rest. Changes inside "ui" and differences in white space thus don't alter the hash, but the
// order of the members does.
std::string Replay::stateHash(const std::string& dumpJson) {
    rapidjson::Document dump;
    dump.Parse(dumpJson.c_str());
    // RapidJSON asserts when a member is removed from something that is not an object, so the type
    // is tested first. RemoveMember may move the last member into the gap, so the position of "ui"
    // in the dump can affect the hashed order.
    if (dump.IsObject()) {
        dump.RemoveMember("ui");
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    dump.Accept(writer);
    uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
    for (size_t i = 0; i < text.GetSize(); ++i) {
        // The multiplication wraps modulo 2^64, which unsigned arithmetic guarantees. The cast
        // keeps bytes from 0x80 up from being sign-extended and flipping the upper bits of the
        // hash.
        hash = (hash ^ static_cast<unsigned char>(text.GetString()[i])) * 1099511628211ull;
    }
    // Sixteen digits and the terminating zero. The format pads with leading zeros, because parse
    // wants exactly 16 lowercase digits on the final-state line.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

std::string Replay::toText() const {
    // These first six lines must stay in the order of the header table in parse, which checks them
    // by line number. The real-clock and host lines follow and must come before any save, step or
    // event line.
    std::string out = std::string(MAGIC) + " " + std::to_string(FORMAT_VERSION) + "\n";
    out += "game " + gameVersion + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "frame-ms " + std::to_string(frameMs) + "\n";
    out += "window " + std::to_string(windowWidth) + " " + std::to_string(windowHeight) + "\n";
    out += std::string("lang ") + (chinese ? "zh" : "en") + "\n";
    if (realClock) {
        out += "real-clock " + std::to_string(clockStartMicros) + "\n";
    }
    if (host != Host::UNSAID) {
        out += std::string("host ") + (host == Host::HEADLESS ? "headless" : "windowed") + "\n";
    }
    for (const auto& [key, value] : save) {
        switch (value.getType()) {
            case vh::Value::Type::BOOLEAN:
                out += "save bool " + key + (value.asBool() ? " true\n" : " false\n");
                break;
            case vh::Value::Type::INTEGER:
                out += "save int " + key + " " + std::to_string(value.asInt()) + "\n";
                break;
            // The format has one kind of decimal number, so a double is narrowed to a float here
            // and is read back as a float.
            case vh::Value::Type::FLOAT:
            case vh::Value::Type::DOUBLE:
                out += "save float " + key + " " + floatText(value.asFloat()) + "\n";
                break;
            case vh::Value::Type::STRING:
                out += "save string " + key + " " + hexText(value.asString()) + "\n";
                break;
            default:
                break;
        }
    }
    // Events and step runs in frame order; a run starting at a frame comes before that frame's events.
    size_t step = 0;
    for (const Event& e : events) {
        // With runs at frames 0 and 3 and events at frames 1 and 3, the order becomes run 0, event
        // 1, run 3, event 3. The events must already be sorted by frame, as parse refuses a frame
        // number that goes down.
        for (; step < steps.size() && steps[step].frame <= e.frame; ++step) {
            out += stepLine(steps[step]);
        }
        out += eventLine(e);
    }
    for (; step < steps.size(); ++step) {
        out += stepLine(steps[step]);
    }
    if (!finalState.empty()) {
        out += "final-state " + finalState + "\n";
    }
    out += "frames " + std::to_string(frames) + "\n";
    return out;
}

// Checks one line at a time and stops at the first that breaks a rule, with its number in error.
// Values are collected in out, so a failed parse leaves this replay as it was.
bool Replay::parse(const std::string& text, std::string& error) {
    if (text.size() > MAX_BYTES) {
        error = "longer than " + std::to_string(MAX_BYTES) + " bytes";
        return false;
    }
    // The check on the last byte catches a file cut off in the middle of a line. It also
    // guarantees that the search for a line end in the loop succeeds, so end is never npos.
    if (text.empty() || text.back() != '\n') {
        error = "truncated: the last line has no end";
        return false;
    }
    Replay out;
    std::set<std::string> keys;
    // The fixed header lines, in order; then save, input and control lines; then frames.
    static const char* const header[] = {MAGIC, "game", "seed", "frame-ms", "window", "lang"};
    size_t lineNumber = 0;
    size_t start = 0;
    bool ended = false;
    int64_t lastFrame = 0;
    size_t bodyLines = 0;  // save, input, control and step lines so far
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Returns false so that a check can refuse the text and leave parse in one statement. It
        // captures by reference and therefore reports the line being read.
        auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        };
        for (char c : line) {
            // This also refuses tabs and carriage returns, so a file saved with Windows line ends
            // fails on its first line. A byte from 0x80 up is caught whether char is signed or
            // not: it is either negative or above 0x7e.
            if (c < 0x20 || c > 0x7e) {
                return fail("a byte that is not printable ASCII");
            }
        }
        if (ended) {
            return fail("text after the frames line");
        }
        const Words w = split(line);
        for (const std::string& word : w) {
            if (word.empty()) {
                return fail("an empty word (two spaces, or a space at an end)");
            }
        }
        // Line numbers start at 1, hence the index minus one. After this test the first six lines
        // are known to carry the right word. The branches below test the number again, so a second
        // seed line further down ends as an unknown record.
        if (lineNumber <= std::size(header)) {
            if (w[0] != header[lineNumber - 1]) {
                return fail(std::string("expected the '") + header[lineNumber - 1] + "' line");
            }
        }
        // Scratch numbers for the branches below; n is 64 bits wide so the full uint32 range of
        // the seed fits.
        int64_t n = 0;
        int64_t m = 0;
        if (w[0] == MAGIC && lineNumber == 1) {
            if (w.size() != 2 || !NumberText::parseInt64(w[1], 0, std::numeric_limits<int32_t>::max(), n)) {
                return fail("not a volleyhold replay");
            }
            // The version is compared before any other line is read, so a file of another format
            // is reported as such and not as a list of odd lines.
            if (n != FORMAT_VERSION) {
                return fail("replay format version " + w[1] + ", this game reads version " +
                            std::to_string(FORMAT_VERSION));
            }
        } else if (w[0] == "game" && lineNumber == 2) {
            if (w.size() != 2 || !isName(w[1], MAX_VERSION_BYTES)) {
                return fail("bad game version");
            }
            out.gameVersion = w[1];
        } else if (w[0] == "seed" && lineNumber == 3) {
            if (w.size() != 2 || !NumberText::parseInt64(w[1], 0, std::numeric_limits<uint32_t>::max(), n)) {
                return fail("the seed is not 0..4294967295");
            }
            out.seed = static_cast<uint32_t>(n);
        } else if (w[0] == "frame-ms" && lineNumber == 4) {
            if (w.size() != 2 || !NumberText::parseInt64(w[1], 1, MAX_FRAME_MS, n)) {
                return fail("the frame step is not 1..1000 ms");
            }
            out.frameMs = static_cast<int>(n);
        } else if (w[0] == "window" && lineNumber == 5) {
            if (w.size() != 3 || !NumberText::parseInt64(w[1], 1, MAX_WINDOW_SIDE, n) ||
                !NumberText::parseInt64(w[2], 1, MAX_WINDOW_SIDE, m)) {
                return fail("the window is not W H with 1..16384 pixels each");
            }
            out.windowWidth = static_cast<int>(n);
            out.windowHeight = static_cast<int>(m);
        } else if (w[0] == "lang" && lineNumber == 6) {
            if (w.size() != 2 || (w[1] != "en" && w[1] != "zh")) {
                return fail("the language is not en or zh");
            }
            out.chinese = w[1] == "zh";
        } else if (w[0] == "real-clock" && bodyLines == 0 && !out.realClock) {
            if (w.size() != 2 || !NumberText::parseInt64(w[1], 0, MAX_CLOCK_MICROS, n)) {
                return fail("the clock start is not 0.." + std::to_string(MAX_CLOCK_MICROS) +
                            " microseconds");
            }
            out.realClock = true;
            out.clockStartMicros = n;
        } else if (w[0] == "host" && bodyLines == 0 && out.host == Host::UNSAID) {
            if (w.size() != 2 || (w[1] != "windowed" && w[1] != "headless")) {
                return fail("the host is not windowed or headless");
            }
            out.host = w[1] == "headless" ? Host::HEADLESS : Host::WINDOWED;
        } else if (w[0] == "step") {
            ++bodyLines;
            StepRun run;
            if (w.size() != 4 || !NumberText::parseInt64(w[1], 0, MAX_FRAMES - 1, run.frame) ||
                !NumberText::parseInt64(w[2], 1, MAX_FRAMES, run.count) ||
                !NumberText::parseInt64(w[3], 0, vh::AppRunner::MAX_REAL_STEP_MICROS, n)) {
                return fail("expected: step F COUNT US with US 0.." +
                            std::to_string(vh::AppRunner::MAX_REAL_STEP_MICROS));
            }
            if (!out.realClock) {
                return fail("a step line without the real-clock line");
            }
            // The first condition refuses gaps and overlaps: after a run at 0 with count 3 the
            // next must start at 3. The second refuses a run placed after an event of a later
            // frame, which keeps the lines in playing order.
            if (run.frame != out.stepFrames() || run.frame < lastFrame) {
                return fail("the step runs do not follow each other from frame 0");
            }
            lastFrame = run.frame;
            run.micros = n;
            out.steps.push_back(run);
        } else if (w[0] == "save") {
            // Save lines raise bodyLines and the size of save together, so the two are equal until
            // the first step, input or control line. From then on bodyLines is larger, and a
            // further save line is refused.
            if (bodyLines > out.save.size()) {
                return fail("a save line after the first event");
            }
            std::pair<std::string, vh::Value> entry;
            std::string reason;
            if (!parseSave(w, entry, reason)) {
                return fail(reason);
            }
            if (!keys.insert(entry.first).second) {
                return fail("the settings key " + entry.first + " twice");
            }
            out.save.push_back(std::move(entry));
            ++bodyLines;
        } else if (w[0] == "input" || w[0] == "control") {
            ++bodyLines;
            Event e;
            // The test for three words also covers parseInput and parseControl, which read w[2]
            // without checking.
            if (w.size() < 3 || !NumberText::parseInt64(w[1], 0, MAX_FRAMES - 1, e.frame)) {
                return fail("the frame number is not 0..MAX_FRAMES-1");
            }
            // Equal frames are allowed, so several events can share a frame and keep the order of
            // their lines.
            if (e.frame < lastFrame) {
                return fail("the frame number goes down");
            }
            lastFrame = e.frame;
            std::string reason;
            if (!(w[0] == "input" ? parseInput(w, e, reason) : parseControl(w, e, reason))) {
                return fail(reason);
            }
            if (e.kind == Event::Kind::TEXTURES && !out.realClock) {
                return fail("a textures line without the real-clock line");
            }
            out.events.push_back(std::move(e));
        } else if (w[0] == "final-state" && lineNumber > std::size(header)) {
            if (w.size() != 2 || w[1].size() != 16 ||
                w[1].find_first_not_of("0123456789abcdef") != std::string::npos) {
                return fail("the final state is not 16 hex digits");
            }
            out.finalState = w[1];
        } else if (w[0] == "frames" && lineNumber > std::size(header)) {
            if (w.size() != 2 || !NumberText::parseInt64(w[1], 1, MAX_FRAMES, n)) {
                return fail("the frame count is not 1.." + std::to_string(MAX_FRAMES));
            }
            // Frames count from 0, so with "frames 10" the last event may be at frame 9. The test
            // for events is there because lastFrame can also come from a step run; runs are
            // checked by their total below.
            if (!out.events.empty() && lastFrame >= n) {
                return fail("an event after the last frame");
            }
            // With a real clock the runs must add up to exactly the frame count. As n is at least
            // 1, such a replay needs at least one step line.
            if (out.realClock && out.stepFrames() != n) {
                return fail("the step runs do not cover the " + std::to_string(n) + " frames");
            }
            out.frames = n;
            ended = true;
        } else {
            return fail("unknown record '" + w[0] + "'");
        }
    }
    // Reached when the lines ran out before a frames line. Fewer than six lines means that the
    // header itself was cut short.
    if (!ended) {
        error = lineNumber < std::size(header) ? "truncated: the header is incomplete"
                                               : "truncated: no frames line at the end";
        return false;
    }
    *this = std::move(out);
    return true;
}

bool Replay::load(const std::string& path, std::string& error) {
    std::error_code ignored;
    // Opening a folder as a stream can succeed on some systems and fail only at the first read,
    // which would look like an empty file. The error_code overload keeps the test from throwing; a
    // path that can't be examined goes on to the open below.
    if (std::filesystem::is_directory(path, ignored)) {
        error = path + " is a folder, not a replay file";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::string text;
    char buffer[65536];
    // The last read usually fills part of the buffer and reports failure, so gcount decides
    // whether there is still data: 100000 bytes arrive as 65536 and then 34464. Testing the size
    // after each piece stops an oversized file early, with at most one buffer beyond the limit in
    // memory.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        if (text.size() > MAX_BYTES) {
            error = path + ": longer than " + std::to_string(MAX_BYTES) + " bytes";
            return false;
        }
    }
    if (!parse(text, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool Replay::write(const std::string& path, std::string& error) const {
    const std::string text = toText();
    // Checked before the file is touched, against the same limit load applies, so an overlong
    // recording leaves an existing file at this path alone.
    if (text.size() > MAX_BYTES) {
        error = "the replay " + path + " would be longer than " + std::to_string(MAX_BYTES) + " bytes";
        return false;
    }
    // A result other than 0 is treated as an errno value and turned into text by strerror.
    if (const int failure = vh::FileUtils::replaceFile(text, path); failure != 0) {
        error = "cannot write the replay " + path + ": " + std::strerror(failure);
        return false;
    }
    return true;
}
