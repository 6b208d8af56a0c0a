#include "engine/platform/DesktopAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

void DesktopAnalytics::Send(const AnalyticsReport& report) {
    std::string line = ToJsonLine(report);
    Log::Debug("Analytics report: " + line);
    if (queue_.empty()) {
        return;
    }
    if (Append(line + "\n")) {
        ++written_;
        failing_ = false;
        if (onAppend_) {
            onAppend_();
        }
        return;
    }
    // One warning per run of failures keeps a full disk from flooding the log.
    if (!failing_) {
        Log::Warning("Analytics: could not append to \"" + queue_.string() +
                     "\": " + std::strerror(errno) + "; reports are dropped");
        failing_ = true;
    }
}

bool DesktopAnalytics::Append(const std::string& line) {
    // A single O_APPEND write keeps each line whole even if another process shares the queue.
    int file = ::open(queue_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) {
        return false;
    }
    ssize_t written = ::write(file, line.data(), line.size());
    int writeError = errno;
    ::close(file);
    errno = writeError;
    return written == static_cast<ssize_t>(line.size());
}

}  // namespace engine
