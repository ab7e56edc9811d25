#pragma once

#include <string>
#include <vector>

namespace plat {

enum class Priority { Verbose, Debug, Info, Warn, Error };

// One printf-style line. Lines go to standard error, to "glimmora.log" in the writable
// folder, and to the capture while it is on. Safe from any thread.
void log(Priority priority, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The game's assertion line for its own bugs: "<file> function:<function> line:<line>"
// at error priority. Execution goes on; the caller decides what is safe to return.
void logAssert(const char* file, const char* function, int line);

struct LogLine {
    Priority priority;
    std::string text;
};

// Capture for tests: every line logged while it is on, in order.
void setLogCapture(bool on);
std::vector<LogLine> capturedLogLines();
void clearCapturedLogLines();
// True when some captured line contains `fragment`.
bool logCaptured(const std::string& fragment);

// Standard error is on by default; tests that provoke expected errors may turn it off.
void setLogToStderr(bool on);
// The file sink opens lazily in the writable folder; an empty path turns it off.
void setLogFilePath(const std::string& path);
std::string logFilePath();
// Lines below this priority are dropped by every sink (default Debug).
void setLogLevel(Priority lowest);
// Closes the file and restores the defaults (stderr on, capture off, default file).
void resetLog();

const char* priorityName(Priority priority);
// The priority named "debug", "info", "warn" or "error"; false for any other name.
bool priorityNamed(const std::string& name, Priority& priority);

} // namespace plat
