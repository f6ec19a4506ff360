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
//   save int KEY N               a settings-store value as the run started (int32); KEY is 1..96 bytes
//   save bool KEY true|false       of [0-9A-Za-z._-], each key once
//   save float KEY X             (finite; written shortest, so it reads back bit for bit)
//   save string KEY HEX          (the bytes as lowercase hex, at most 1024 bytes)
//   input F touch began|moved|ended X Y   an input the input phase of frame F received, in order;
//   input F key down|up NAME               X Y in design units, finite, |X|, |Y| <= 100000;
//   input F pointer X Y                    NAME as the scripts name keys (back, space, 0..9, a..z)
//   control F scene ID           a script's scene switch (ID 0..5) before frame F
//   control F param NAME VALUE   a script's shared game parameter (an int, or true/false for a flag)
//   control F set KEY VALUE      a script's settings-store write (an int32, or true/false)
//   control F autoplay on|off    the built-in player switched on or off before frame F
//   frames N                     the frames the run lasted, 1..MAX_FRAMES: the last line
// Frame numbers F count from 0, never go down and stay below N. A file is at most MAX_BYTES long.
class Replay {
  public:
    static constexpr int FORMAT_VERSION = 1;
    static constexpr size_t MAX_BYTES = 16u << 20;
    static constexpr long MAX_FRAMES = 100'000'000;  // about 18 days of play at 16 ms
    static constexpr size_t MAX_STRING_BYTES = 1024;

    struct Event {
        enum class Kind { INPUT, SCENE, PARAM, SET, AUTOPLAY };
        long frame = 0;
        Kind kind = Kind::INPUT;
        vh::EventDispatcher::QueuedInput input;  // INPUT
        long number = 0;                         // SCENE: the scene id
        std::string name;                        // PARAM: the field, SET: the key
        vh::Value value;                         // PARAM, SET: an int or a bool; AUTOPLAY: a bool
    };

    std::string gameVersion;
    uint32_t seed = 0;
    int frameMs = 16;
    int windowWidth = 800;
    int windowHeight = 600;
    bool chinese = false;
    std::vector<std::pair<std::string, vh::Value>> save;  // int, bool, float or string values
    std::vector<Event> events;
    long frames = 0;

    // The file's text.
    std::string toText() const;
    // Reads a whole file's text; false with "line N: <reason>" (or a reason for the whole text) in error,
    // and this replay unchanged, when anything is wrong.
    bool parse(const std::string& text, std::string& error);
    // Reads and parses the file at path (at most MAX_BYTES); false with a message otherwise.
    bool load(const std::string& path, std::string& error);
    // Writes the file; false with a message when it cannot be written.
    bool write(const std::string& path, std::string& error) const;
};
