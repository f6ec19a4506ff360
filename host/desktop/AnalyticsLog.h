#pragma once

#include <string>

// The desktop stand-in for the level-analytics service: every reported event becomes one JSON line
// appended to a file (analytics.jsonl in the save folder):
//   {"method":"UMGameAgent_StartLevel","level":"12","time":1234}
// "time" is ms of the engine's time of day (virtual in headless runs); "level" is left out for events
// that carry none (the flush). Each line is written and closed at once, so a crash loses nothing.
class AnalyticsLog {
  public:
    // Appends to the file at path (created on the first event). An empty path keeps no log: the events
    // are dropped without a line (the shell has already said that the save folder cannot be used).
    explicit AnalyticsLog(std::string path) : _path(std::move(path)) {}

    // Appends one line for a level event; false with a log line when the file cannot be written, false
    // without one when there is no file.
    bool appendLevelEvent(const std::string& method, const std::string& level);
    // Appends one line for an event without a level.
    bool appendEvent(const std::string& method);

    const std::string& getPath() const { return _path; }

  private:
    bool appendLine(const std::string& method, const std::string* level);

    std::string _path;
};
