/*
 * Writes each event as one JSON object on its own line at the end of a file. Both public methods
 * go through appendLine, which opens and closes the file per call, so no stream is held between
 * events.
 */
#include "AnalyticsLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <fstream>

#include "vh/base/Log.h"
#include "vh/platform/TimeOfDay.h"

namespace {

int64_t timeOfDayMs() {
    long seconds = 0;
    long microseconds = 0;
    vh::TimeOfDay::get(seconds, microseconds);
    // Widened before multiplying, since a 32-bit long would overflow. 12 s and 345678 µs give
    // 12345.
    return static_cast<int64_t>(seconds) * 1000 + microseconds / 1000;
}

}  // namespace

bool AnalyticsLog::appendLevelEvent(const std::string& method, const std::string& level) {
    return appendLine(method, &level);
}

bool AnalyticsLog::appendEvent(const std::string& method) {
    return appendLine(method, nullptr);
}

bool AnalyticsLog::appendLine(const std::string& method, const std::string* level) {
    rapidjson::StringBuffer line;
    rapidjson::Writer<rapidjson::StringBuffer> writer(line);
    writer.StartObject();
    writer.Key("method");
    writer.String(method.c_str(), static_cast<rapidjson::SizeType>(method.size()));
    // Null omits the key, whereas an empty level is still written as "".
    if (level) {
        writer.Key("level");
        writer.String(level->c_str(), static_cast<rapidjson::SizeType>(level->size()));
    }
    writer.Key("time");
    writer.Int64(timeOfDayMs());
    writer.EndObject();

    if (_path.empty()) {
        return false;
    }
    std::ofstream file(_path, std::ios::app | std::ios::binary);
    file << line.GetString() << '\n';
    // Closing flushes the buffer, so the check below catches failed opens, writes and flushes
    // alike.
    file.close();
    if (!file) {
        vh::logError("HOST: analytics [%s] not written", _path.c_str());
        return false;
    }
    return true;
}
