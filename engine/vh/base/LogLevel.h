#pragma once

namespace vh {

// Severity of a log line; the stderr prefix names it ("[debug] ", "[info] ", "[warn] ", "[error] ").
enum class LogLevel { DEBUG, INFO, WARN, ERROR };

}  // namespace vh
