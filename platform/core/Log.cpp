/*
 * Formats printf-style lines and hands each to as many as three sinks: an in-memory capture,
 * standard error and a log file. The settings and the open file live in one LogState behind one
 * mutex; log() does its formatting before taking it. The file is opened by the first line that
 * passes the level, and turned over by closing it, so that the next line finds it too large and
 * renames it. The mutex is not recursive, so nothing called while it is held may log.
 */
#include "platform/core/Log.h"

#include "platform/core/FileUtils.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// 1,048,576 bytes. A file of exactly this size is still appended to; one byte more turns it over.
constexpr off_t kLogFileLimit = 1 << 20;

struct LogState {
    std::mutex mutex;
    bool capture = false;
    bool toStderr = true;
    // True once filePath has been decided, even if decided to be empty: an empty path then means
    // no file, not a path still to be looked up.
    bool fileChosen = false;
    bool fileFailed = false;
    std::string filePath;
    FILE* file = nullptr;
    off_t fileSize = 0;
    Priority lowest = Priority::Debug;
    std::vector<LogLine> captured;
};

LogState& state()
{
    static LogState s;
    return s;
}

void closeFile(LogState& s)
{
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
}

// Called with the mutex held.
FILE* logFile(LogState& s)
{
    // After a failed open this returns null at once, until setLogFilePath() or resetLog() clears
    // the flag.
    if (s.file || s.fileFailed) {
        return s.file;
    }
    if (!s.fileChosen) {
        // No player folder, no log file: the lines still reach standard error.
        std::string folder = FileUtils::getInstance()->getWritablePath();
        s.filePath = folder.empty() ? folder : folder + "glimmora.log";
        s.fileChosen = true;
    }
    if (s.filePath.empty()) {
        return nullptr;
    }
    // The log of a player's earlier runs is kept, but only one run back once it has
    // grown large, so that the file never fills the disk.
    struct stat st;
    s.fileSize = ::stat(s.filePath.c_str(), &st) == 0 ? st.st_size : 0;
    if (s.fileSize > kLogFileLimit) {
        // The rename replaces an .old file already there, so only one older log is kept.
        std::rename(s.filePath.c_str(), (s.filePath + ".old").c_str());
        s.fileSize = 0;
    }
    // Never through a link: the log goes into this player's own file or nowhere.
    int fd = ::open(s.filePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    s.file = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    if (!s.file && fd >= 0) {
        ::close(fd);
    }
    if (!s.file) {
        // Keep logging elsewhere; one failure is enough to stop trying.
        s.fileFailed = true;
    }
    return s.file;
}

void emit(Priority priority, const std::string& text)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Compares by the order in which Priority declares its values, so that order must run from
    // least to most severe.
    if (priority < s.lowest) {
        return;
    }
    if (s.capture) {
        s.captured.push_back({ priority, text });
    }
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %s\n", priorityName(priority), text.c_str());
    }
    if (FILE* f = logFile(s)) {
        int written = std::fprintf(f, "[%s] %s\n", priorityName(priority), text.c_str());
        std::fflush(f);
        // A long run (or a line logged every frame) turns the file over while it runs
        // too: the log never holds more than this run's last two megabytes or so.
        s.fileSize += written > 0 ? written : 0;
        // Only closes the file: the next line reopens it through logFile(), which measures it and
        // moves it aside.
        if (s.fileSize > kLogFileLimit) {
            closeFile(s);
        }
    }
}

} // namespace

void log(Priority priority, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // real pass.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        // One byte more for the terminator that vsnprintf writes, cut off again below: "%d" with
        // 42 measures 2, grows to 3 and ends at 2. An empty result or a format error skips this
        // and logs an empty line.
        text.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(needed));
    }
    va_end(args);
    emit(priority, text);
}

void logAssert(const char* file, const char* function, int line)
{
    log(Priority::Error, "%s function:%s line:%d", file, function, line);
}

void setLogCapture(bool on)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().capture = on;
}

std::vector<LogLine> capturedLogLines()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().captured;
}

void clearCapturedLogLines()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().captured.clear();
}

bool logCaptured(const std::string& fragment)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    for (const LogLine& line : state().captured) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void setLogToStderr(bool on)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().toStderr = on;
}

void setLogFilePath(const std::string& path)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Closing makes the next line open the new path, and clearing fileFailed gives that path its
    // own try after an earlier failure.
    closeFile(s);
    s.filePath = path;
    s.fileChosen = true;
    s.fileFailed = false;
}

std::string logFilePath()
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Works out the default path without storing it, so asking does not settle the choice.
    if (!s.fileChosen) {
        std::string folder = FileUtils::getInstance()->getWritablePath();
        return folder.empty() ? folder : folder + "glimmora.log";
    }
    return s.filePath;
}

void setLogLevel(Priority lowest)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().lowest = lowest;
}

void resetLog()
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    closeFile(s);
    s.capture = false;
    s.toStderr = true;
    s.fileChosen = false;
    s.fileFailed = false;
    s.filePath.clear();
    s.lowest = Priority::Debug;
    s.captured.clear();
}

const char* priorityName(Priority priority)
{
    switch (priority) {
    case Priority::Verbose:
        return "verbose";
    case Priority::Debug:
        return "debug";
    case Priority::Info:
        return "info";
    case Priority::Warn:
        return "warn";
    case Priority::Error:
        return "error";
    }
    return "?";
}

// Verbose is not tried, so "verbose" gives false. On false, `priority` keeps its value.
bool priorityNamed(const std::string& name, Priority& priority)
{
    for (Priority p : { Priority::Debug, Priority::Info, Priority::Warn, Priority::Error }) {
        if (name == priorityName(p)) {
            priority = p;
            return true;
        }
    }
    return false;
}

} // namespace plat
