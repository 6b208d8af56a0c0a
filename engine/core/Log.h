#pragma once
// The application log: information, warning and error lines. Each line ends with the message
// text exactly as given, so tools and tests can match it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// Lines go to stderr (from `stderrLevel` up) and to the optional log file (Info up).
    static void SetStderrLevel(LogLevel level);
    /// Appends to this file from now on; an empty path closes it. False when it cannot be opened.
    static bool OpenFile(const std::string& path);
    /// Same, saying in `error` why the file cannot be opened (a FIFO or folder is refused).
    static bool OpenFile(const std::string& path, std::string& error);
    /// Keeps every entry in memory (for tests); the stderr copy can be switched off.
    static void StartCapture(bool quiet = true);
    static void StopCapture();
    static const std::vector<LogEntry>& Captured();
    static void ClearCaptured();
    /// True when a captured line of this level has exactly this text.
    static bool HasCaptured(LogLevel level, std::string_view message);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
