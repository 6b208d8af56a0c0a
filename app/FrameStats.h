#pragma once
// Frame statistics for --stats: counts, game and wall time, frame work mean and p99, peak memory.
#include <chrono>
#include <string>
#include <vector>

class FrameStats {
public:
    FrameStats() : start_(std::chrono::steady_clock::now()) { workSeconds_.reserve(1 << 16); }
    void Record(double frameWorkSeconds) { workSeconds_.push_back(frameWorkSeconds); }
    /// "stats: frames=N game_s=X wall_s=Y frame_us_mean=A frame_us_p99=B peak_rss_mb=C"
    std::string Line(double gameSeconds) const;
    static double PeakRssMegabytes();

private:
    std::chrono::steady_clock::time_point start_;
    std::vector<double> workSeconds_;
};
