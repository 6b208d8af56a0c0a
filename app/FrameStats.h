#pragma once
// Frame statistics for --stats: counts, game and wall time, frame work mean and p99, peak memory.
// Frame times are tallied per whole microsecond, so a run of any length keeps the same memory.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class FrameStats {
public:
    FrameStats();
    void Record(double frameWorkSeconds);
    /// "stats: frames=N game_s=X wall_s=Y frame_us_mean=A frame_us_p99=B peak_rss_mb=C"
    std::string Line(double gameSeconds) const;
    static double PeakRssMegabytes();
    /// The memory resident right now (peak memory never goes down, so it cannot show a leak).
    static double CurrentRssMegabytes();

private:
    double Percentile(double fraction) const;

    // Frames up to this many microseconds are counted in the table; longer ones, rare, are kept.
    static constexpr std::size_t kTabledMicroseconds = 1 << 16;
    std::chrono::steady_clock::time_point start_;
    std::vector<std::uint32_t> countsByMicrosecond_;
    std::vector<double> longFrames_;
    std::uint64_t frames_ = 0;
    double totalSeconds_ = 0;
};
