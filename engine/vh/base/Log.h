#pragma once

#include <functional>
#include <string>

#include "vh/base/LogLevel.h"

namespace vh {

// The engine log: one line per call, printf style, written to stderr with a level prefix
// ("[info] ", "[debug] ", "[warn] ", "[error] "), or handed to a sink that tests install to capture lines.
// The terminal shows lines from the terminal level up (warnings and errors unless the desktop shell
// lowers it for --verbose); a sink always receives every line, whatever the terminal level.
class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    // Sends every later line to `sink` (the text without level prefix or newline) instead of stderr.
    static void setSink(Sink sink);
    // Back to stderr.
    static void resetSink();
    // Writes one formatted line; thread-safe (the loader thread logs too).
    static void write(LogLevel level, const std::string& line);

    // The lowest level written to stderr (default WARN).
    static void setTerminalLevel(LogLevel level);
    static LogLevel getTerminalLevel();
    // True when a line of `level` would reach stderr or a sink; callers skip costly formatting otherwise.
    static bool isShown(LogLevel level);
};

// Info level (the engine's plain log).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vh
