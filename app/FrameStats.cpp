#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

double FrameStats::PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

std::string FrameStats::Line(double gameSeconds) const {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    double mean = 0;
    double p99 = 0;
    if (!workSeconds_.empty()) {
        mean = std::accumulate(workSeconds_.begin(), workSeconds_.end(), 0.0) /
               static_cast<double>(workSeconds_.size());
        std::vector<double> sorted = workSeconds_;
        std::size_t index = static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1));
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(index), sorted.end());
        p99 = sorted[index];
    }
    const double firstFrame =
        firstFrameShown_ ? std::chrono::duration<double>(*firstFrameShown_ - processStart_).count()
                         : 0.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats: frames=%zu game_s=%.3f wall_s=%.3f frame_us_mean=%.1f frame_us_p99=%.1f "
                  "peak_rss_mb=%.1f first_frame_ms=%.1f",
                  workSeconds_.size(), gameSeconds, wall, mean * 1e6, p99 * 1e6, PeakRssMegabytes(),
                  firstFrame * 1e3);
    return line;
}
