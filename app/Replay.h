#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vh/base/Value.h"
#include "vh/input/EventDispatcher.h"

// A battle's replay: what a run needs to be played again, and every input it received with its frame.
// `--record FILE` writes one, `--replay FILE` plays it on virtual time and ends in the same dump.
//
// The file is text, one record a line, words split by one space, each line ending in '\n', printable
// ASCII only. The records, in this order:
//   volleyhold-replay 1          the format version (first line; any other version is refused)
//   game VERSION                 the game version that recorded it (1..32 bytes of [0-9A-Za-z.-_])
//   seed N                       the uniform random seed, 0..4294967295
//   frame-ms N                   the virtual frame step, 1..1000 ms
//   window W H                   the window size, 1..16384 pixels each
//   lang en|zh                   the device language
//   real-clock US                a run on the real clock: its time of day at launch, 0..MAX_CLOCK_MICROS
//                                  microseconds; the step lines then give every frame's step
//   host windowed|headless       how the desktop host answered: windowed, cards wait for the player;
//                                  headless, interstitials are skipped and cards answer themselves
//   save int KEY N               a settings-store value as the run started (int32); KEY is 1..96 bytes
//   save bool KEY true|false       of [0-9A-Za-z._-], each key once
//   save float KEY X             (finite; written shortest, so it reads back bit for bit)
//   save string KEY HEX          (the bytes as lowercase hex, at most 1024 bytes)
//   input F touch began|moved|ended X Y   an input the input phase of frame F received, in order;
//   input F key down|up NAME               X Y in design units, finite, |X|, |Y| <= 100000;
//   input F pointer X Y                    NAME as the scripts name keys (back, space, 0..9, a..z, ...)
//   input F touch began|moved|ended X Y ID  a finger of a touch screen, touch id 1..FingerIds::MAX_FINGERS
//                                  (the line without an id is touch 0, the mouse)
//   input F stick left|right X Y  a gamepad stick stood at (X, Y) from the input phase of frame F on
//                                  (each -1..1, y up)
//   input F focus off|on         the window lost or got back the focus at the start of frame F (a
//                                  focus loss pauses the game until the focus is back)
//   input F window W H           the window took W x H pixels (1..16384 each) at frame F
//   input F textures N           frame F delivered N (1..MAX_DELIVERIES) texture loads (real clock only)
//   step F COUNT US              frames F .. F+COUNT-1 each moved the clock by US microseconds
//                                  (0..AppRunner::MAX_REAL_STEP_MICROS); only with real-clock, where
//                                  the runs follow each other from frame 0 and cover every frame
//   control F scene ID           a script's scene switch (ID 0..5) before frame F
//   control F param NAME VALUE   a script's shared game parameter (an int, or true/false for a flag)
//   control F set KEY VALUE      a script's settings-store write (an int32, or true/false)
//   control F autoplay on|off    the built-in player switched on or off before frame F
//   control F levels N0 .. N30   the 31 upgrade levels (ItemLevel, each in its valid range) before F
//   control F battle DRAWS       before frame F: the random source moves to DRAWS draws after the seed
//                                  (0..MAX_RANDOM_DRAWS) and the battle scene is built
//   final-state HASH             optional: 16 hex digits of stateHash of the run's dump at its end, so
//                                  a replay that plays to another state says so
//   frames N                     the frames the run lasted, 1..MAX_FRAMES: the last line
// The real-clock and host lines are optional and come before the save lines. Frame numbers F count
// from 0, never go down (over input, control and step lines) and stay below N. A file is at most
// MAX_BYTES long.
//
// Without the real-clock line a replay runs on the fixed frame step, as its run did. With it, it runs
// on the virtual clock from the run's time of day at launch with the recorded steps, so every read of the
// time of day (which holds still within a frame on either clock) and every frame's delta are those of the
// run, and each frame delivers the texture loads the run's frame did (frames without a textures line
// none), where the real clock delivers them as the loader thread finishes.
//
// A replay either plays a whole run from the game's launch (`--record`), or one battle saved from its
// end screen (the R key), which began in the middle of a run. A battle replay puts that start back
// before its frame 0, on top of the launched game: the save lines are the settings store as it was
// when the battle was about to be built, then come a pointer input at the pointer's place then, a
// param line for every shared game parameter, the levels line and the battle line, all at frame 0.
// Frame 0 is the frame the battle was built in (its scene takes over at the end of it, so that frame's
// input still went to the screen before); the replay ends with the frame the battle was saved in. On the
// fixed step the game clock and the window's time start at 0 in a replay: the battle only uses their
// differences. On the real clock the replay's clock starts at the run's time of day before frame 0 and the
// step lines start with frame 0's step.
class Replay {
  public:
    static constexpr int FORMAT_VERSION = 1;
    // A real-clock run writes a step line for most frames: about 4 hours of play at 60 frames a second.
    static constexpr size_t MAX_BYTES = 64u << 20;
    static constexpr int64_t MAX_FRAMES = 100'000'000;  // about 18 days of play at 16 ms
    static constexpr size_t MAX_STRING_BYTES = 1024;
    // About MAX_FRAMES frames of a hundred draws; skipping them takes a minute at most.
    static constexpr int64_t MAX_RANDOM_DRAWS = 10'000'000'000;
    static constexpr int64_t MAX_CLOCK_MICROS = 100'000'000'000'000'000;  // the year 5138
    static constexpr int64_t MAX_DELIVERIES = 1'000'000;

    enum class Host { UNSAID, WINDOWED, HEADLESS };

    struct Event {
        enum class Kind { INPUT, FOCUS, WINDOW, TEXTURES, SCENE, PARAM, SET, AUTOPLAY, LEVELS, BATTLE };
        int64_t frame = 0;
        Kind kind = Kind::INPUT;
        vh::EventDispatcher::QueuedInput input;  // INPUT
        int64_t number = 0;   // SCENE: the scene id; WINDOW: the width; BATTLE: draws; TEXTURES: the loads
        int64_t number2 = 0;  // WINDOW: the height
        std::string name;     // PARAM: the field, SET: the key
        vh::Value value;      // PARAM, SET: an int or a bool; AUTOPLAY, FOCUS: a bool
        std::vector<int> levels;  // LEVELS: ItemLevel::ITEM_COUNT levels in item order
    };

    // `count` frames from `frame` on, each a clock step of `micros` microseconds.
    struct StepRun {
        int64_t frame = 0;
        int64_t count = 0;
        int64_t micros = 0;
    };

    std::string gameVersion;
    uint32_t seed = 0;
    int frameMs = 16;
    int windowWidth = 800;
    int windowHeight = 600;
    bool chinese = false;
    bool realClock = false;
    int64_t clockStartMicros = 0;  // real clock: the time of day the replay's clock starts at
    Host host = Host::UNSAID;      // UNSAID: the host answers as the replaying run's own mode says
    std::vector<std::pair<std::string, vh::Value>> save;  // int, bool, float or string values
    std::vector<Event> events;
    std::vector<StepRun> steps;  // real clock: every frame's step, in frame order
    int64_t frames = 0;
    std::string finalState;  // stateHash of the run's end, "" when the file does not carry it

    // The frames the step runs cover (they start at frame 0 and follow each other).
    int64_t stepFrames() const;
    // Appends the step of frame `stepFrames()`, lengthening the last run when it took the same step.
    void addStep(int64_t micros);

    // Adds the settings store's values a replay can carry (ints, flags, floats and strings) to save.
    void takeStore();

    // A digest (16 hex digits) of a state dump's game state: the dump without its "ui" section, whose
    // label boxes a replay draws differently (its end screen offers no replay of itself).
    static std::string stateHash(const std::string& dumpJson);

    // The file's text.
    std::string toText() const;
    // Reads a whole file's text; false with "line N: <reason>" (or a reason for the whole text) in error,
    // and this replay unchanged, when anything is wrong.
    bool parse(const std::string& text, std::string& error);
    // Reads and parses the file at path (at most MAX_BYTES); false with a message otherwise.
    bool load(const std::string& path, std::string& error);
    // Writes the file; false with a message when it cannot be written or would be too long to read.
    bool write(const std::string& path, std::string& error) const;
};
