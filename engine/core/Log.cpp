/*
 * Stamps each message with UTC time and passes it to up to three outputs: an in-memory capture,
 * stderr and a log file. One process-wide state holds the outputs and their settings, so opening a
 * file or starting a capture affects all later writes.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "engine/core/AppendFile.h"

namespace engine {
namespace {

struct LogState {
    LogLevel stderrLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    bool capturing = false;
    bool quiet = false;
    std::vector<LogEntry> captured;
    ~LogState() {
        if (file) {
            std::fclose(file);
        }
    }
};

LogState& State() {
    // Built on first use, so code running during static initialisation can log too; its destructor
    // closes an open file at exit.
    static LogState state;
    return state;
}

void WriteLine(std::FILE* out, LogLevel level, std::string_view message) {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // time_t is used for whole seconds only, so the milliseconds come from the same instant: 12345
    // ms since the epoch leaves 345.
    int millis =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &parts);
    // A string_view need not end in a null byte, so its length is passed as the precision.
    std::fprintf(out, "%s.%03d %-7s %.*s\n", stamp, millis, Log::LevelName(level),
                 static_cast<int>(message.size()), message.data());
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // Capture ignores both level thresholds, so Debug entries are kept as well.
    if (s.capturing) {
        s.captured.push_back({level, std::string(message)});
    }
    if (!(s.capturing && s.quiet) && level >= s.stderrLevel) {
        WriteLine(stderr, level, message);
    }
    if (s.file && level >= LogLevel::Info) {
        WriteLine(s.file, level, message);
        // Flushed after each line so that what was logged survives a crash of the process.
        std::fflush(s.file);
    }
}

void Log::SetStderrLevel(LogLevel level) {
    State().stderrLevel = level;
}

bool Log::OpenFile(const std::string& path) {
    std::string ignored;
    return OpenFile(path, ignored);
}

bool Log::OpenFile(const std::string& path, std::string& error) {
    LogState& s = State();
    // The old file is closed before the new one is tried, so a failed open leaves no log file
    // active.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    const int fd = OpenRegularFileForAppend(path, error);
    if (fd < 0) {
        return false;
    }
    // On success the stream owns the descriptor and fclose closes it; on failure it must be closed
    // here.
    s.file = ::fdopen(fd, "a");
    if (!s.file) {
        // Read errno before close, which may overwrite it.
        error = std::strerror(errno);
        ::close(fd);
    }
    return s.file != nullptr;
}

void Log::StartCapture(bool quiet) {
    State().capturing = true;
    State().quiet = quiet;
    // Entries of an earlier capture are dropped here, not in StopCapture, so they can still be
    // read after capturing ends.
    State().captured.clear();
}

void Log::StopCapture() {
    State().capturing = false;
    State().quiet = false;
}

const std::vector<LogEntry>& Log::Captured() {
    return State().captured;
}
void Log::ClearCaptured() {
    State().captured.clear();
}

bool Log::HasCaptured(LogLevel level, std::string_view message) {
    for (const auto& entry : State().captured) {
        if (entry.level == level && entry.message == message) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
