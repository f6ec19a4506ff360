/*
 * Formats log lines and sends them to the installed sink or, without one, to stderr when their
 * level is high enough. The printf-style functions share `writeFormatted`, which hands the
 * finished text to `Log::write`. One mutex guards the sink and the output, while the terminal
 * level is atomic and changes without it.
 */
#include "vh/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace vh {

namespace {

// Built on first use, like the sink and level below, so logging also works during static
// initialisation.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

std::atomic<LogLevel>& terminalLevel() {
    static std::atomic<LogLevel> level{LogLevel::WARN};
    return level;
}

const char* prefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG:
            return "[debug] ";
        case LogLevel::INFO:
            return "[info] ";
        case LogLevel::WARN:
            return "[warn] ";
        case LogLevel::ERROR:
            return "[error] ";
    }
    return "";
}

void writeFormatted(LogLevel level, const char* format, va_list args) {
    char buffer[1024];
    // Text beyond 1023 characters is cut off.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    Log::write(level, buffer);
}

}  // namespace

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    currentSink() = std::move(sink);
}

void Log::resetSink() {
    setSink(nullptr);
}

void Log::write(LogLevel level, const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex());
    // A sink gets lines of every level, whatever the terminal level. It runs with the mutex held,
    // so it must not log or replace the sink itself.
    if (currentSink()) {
        currentSink()(level, line);
        return;
    }
    if (level >= terminalLevel().load()) {
        std::fprintf(stderr, "%s%s\n", prefixOf(level), line.c_str());
    }
}

void Log::setTerminalLevel(LogLevel level) {
    terminalLevel().store(level);
}

LogLevel Log::getTerminalLevel() {
    return terminalLevel().load();
}

bool Log::isShown(LogLevel level) {
    std::lock_guard<std::mutex> lock(logMutex());
    // Follows the same choice as `write`, so a caller can skip preparing a line that would go
    // nowhere.
    return currentSink() || level >= terminalLevel().load();
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::INFO, format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::DEBUG, format, args);
    va_end(args);
}

void logWarn(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::WARN, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeFormatted(LogLevel::ERROR, format, args);
    va_end(args);
}

}  // namespace vh
