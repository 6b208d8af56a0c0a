/*
 * Tallies how long each frame's work took and formats the totals as one line of text. Record puts
 * a frame either in a table with one counter per whole microsecond or, when it is too long for the
 * table, in a list of exact times. Percentile walks the table first and the list second, which is
 * ascending order because a listed frame is longer than any tabled one. Memory figures are read
 * from the system at the moment they are asked for.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

FrameStats::FrameStats(Clock::time_point processStart)
    : processStart_(processStart),
      start_(Clock::now()),
      countsByMicrosecond_(kTabledMicroseconds, 0) {}

void FrameStats::Record(double frameWorkSeconds) {
    ++frames_;
    totalSeconds_ += frameWorkSeconds;
    // Negative times count as 0, since casting a negative double to an index is undefined. A frame
    // of 0.0123456 s lands in slot 12345.
    const double micros = std::floor(std::max(0.0, frameWorkSeconds) * 1e6);
    // Compared as doubles before the cast, so a huge value goes to the list and cannot overflow
    // the index. The table ends at 65535 microseconds, about 65.5 ms.
    if (micros < static_cast<double>(kTabledMicroseconds)) {
        ++countsByMicrosecond_[static_cast<std::size_t>(micros)];
    } else {
        longFrames_.push_back(frameWorkSeconds);
    }
}

// The frame at rank floor(fraction * (frames - 1)) in ascending order, in seconds; a tabled frame
// reads as its whole microsecond.
double FrameStats::Percentile(double fraction) const {
    if (frames_ == 0) {
        return 0;
    }
    // With 200 frames and a fraction of 0.99 this is floor(197.01) = 197, the 198th shortest
    // frame.
    auto rank = static_cast<std::uint64_t>(fraction * static_cast<double>(frames_ - 1));
    for (std::size_t micros = 0; micros < countsByMicrosecond_.size(); ++micros) {
        if (rank < countsByMicrosecond_[micros]) {
            return static_cast<double>(micros) * 1e-6;
        }
        rank -= countsByMicrosecond_[micros];
    }
    // The rank left over is now an index into the long frames. It stays in range because the
    // table's counts and this list add up to frames_. The list is copied because nth_element
    // reorders it and this method is const.
    std::vector<double> sorted = longFrames_;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(rank), sorted.end());
    return sorted[rank];
}

double FrameStats::PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

double FrameStats::CurrentRssMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long sizePages = 0;
    long long residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) {
        return 0;
    }
    // statm counts in pages: 25600 resident pages of 4096 bytes are 100 MB.
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

std::string FrameStats::Line(double gameSeconds) const {
    // Wall time runs up to this call, so whatever happens between the last frame and the call is
    // included.
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    double mean = frames_ == 0 ? 0 : totalSeconds_ / static_cast<double>(frames_);
    const double firstFrame =
        firstFrameShown_ ? std::chrono::duration<double>(*firstFrameShown_ - processStart_).count()
                         : 0.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats: frames=%llu game_s=%.3f wall_s=%.3f frame_us_mean=%.1f frame_us_p99=%.1f "
                  "peak_rss_mb=%.1f first_frame_ms=%.1f",
                  static_cast<unsigned long long>(frames_), gameSeconds, wall, mean * 1e6,
                  Percentile(0.99) * 1e6, PeakRssMegabytes(), firstFrame * 1e3);
    return line;
}
