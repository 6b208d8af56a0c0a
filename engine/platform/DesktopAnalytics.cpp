#include "engine/platform/DesktopAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/AppendFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Where the start of a line found cut off at the end of the queue goes, so that the queue holds
// only whole lines and the fragment can still be looked at.
std::string CutLinesPath(const std::filesystem::path& queue) {
    return queue.string() + ".cut";
}

// The size of the queue's whole lines: up to and with its last newline (0 when it has none).
off_t WholeLinesSize(int fd, off_t size) {
    char chunk[4096];
    off_t end = size;
    while (end > 0) {
        const off_t begin = end > static_cast<off_t>(sizeof chunk) ? end - sizeof chunk : 0;
        const ssize_t got = ::pread(fd, chunk, static_cast<std::size_t>(end - begin), begin);
        if (got != end - begin) {
            return -1;
        }
        for (off_t i = got; i > 0; --i) {
            if (chunk[i - 1] == '\n') {
                return begin + i;
            }
        }
        end = begin;
    }
    return 0;
}

// Copies [from, size) of the queue to the cut-lines file, ended with a newline.
bool MoveAside(int fd, off_t from, off_t size, const std::string& cutPath) {
    std::string error;
    const int aside = OpenRegularFileForAppend(cutPath, error);
    if (aside < 0) {
        return false;
    }
    char chunk[4096];
    bool copied = true;
    for (off_t at = from; copied && at < size;) {
        const auto want = static_cast<std::size_t>(std::min<off_t>(sizeof chunk, size - at));
        const ssize_t got = ::pread(fd, chunk, want, at);
        copied = got > 0 && ::write(aside, chunk, static_cast<std::size_t>(got)) == got;
        at += got > 0 ? got : 0;
    }
    copied = copied && ::write(aside, "\n", 1) == 1;
    ::close(aside);
    return copied;
}

}  // namespace

void DesktopAnalytics::Send(const AnalyticsReport& report) {
    std::string line = ToJsonLine(report);
    Log::Debug("Analytics report: " + line);
    if (queue_.empty()) {
        return;
    }
    std::string error = Append(line + "\n");
    if (error.empty()) {
        ++written_;
        failing_ = false;
        if (onAppend_) {
            onAppend_();
        }
        return;
    }
    // One warning per run of failures keeps a full disk from flooding the log.
    if (!failing_) {
        Log::Warning("Analytics: could not append to \"" + queue_.string() + "\": " + error +
                     "; reports are dropped");
        failing_ = true;
    }
}

std::string DesktopAnalytics::Append(const std::string& line) {
    std::string error;
    const int file = OpenRegularFileForAppend(queue_.string(), error, true);
    if (file < 0) {
        return error;
    }
    struct stat info {};
    if (::fstat(file, &info) != 0) {
        error = std::strerror(errno);
    } else if (!RepairCutLine(file, info.st_size)) {
        error = "its last line is cut off and cannot be taken out";
    } else if (::write(file, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        // A short write (a full disk) would leave half a line: take it back.
        error = std::strerror(errno ? errno : ENOSPC);
        if (::fstat(file, &info) == 0 && info.st_size > 0) {
            if (off_t whole = WholeLinesSize(file, info.st_size); whole >= 0) {
                (void)::ftruncate(file, whole);
            }
        }
    }
    ::close(file);
    return error;
}

bool DesktopAnalytics::RepairCutLine(int file, off_t size) {
    if (size == 0) {
        return true;
    }
    const off_t whole = WholeLinesSize(file, size);
    if (whole < 0) {
        return false;
    }
    if (whole == size) {
        return true;
    }
    // Killed mid-write, or a short write on a full disk: the fragment goes aside (or, when even
    // that cannot be written, away: it is no report anyway), and the whole lines stay.
    const std::string aside = CutLinesPath(queue_);
    Log::Warning("Analytics: the queue \"" + queue_.string() + "\" ended in a cut-off line; " +
                 (MoveAside(file, whole, size, aside) ? "it was moved to " + aside
                                                      : std::string("it was dropped")));
    return ::ftruncate(file, whole) == 0;
}

}  // namespace engine
