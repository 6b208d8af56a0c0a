#pragma once
// Frame statistics for --stats: counts, game and wall time, frame work mean and p99, peak memory,
// and the time from the process start to the first frame shown.
// Frame times are tallied per whole microsecond, so a run of any length keeps the same memory.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    /// `processStart` is taken first thing in main; the first frame's time counts from it.
    explicit FrameStats(Clock::time_point processStart = Clock::now());
    void Record(double frameWorkSeconds);
    /// Called once a frame is on the screen (or, headless, done); the first call is kept.
    void FrameShown() {
        if (!firstFrameShown_) {
            firstFrameShown_ = Clock::now();
        }
    }
    /// "stats: frames=N game_s=X wall_s=Y frame_us_mean=A frame_us_p99=B peak_rss_mb=C
    /// first_frame_ms=D", D being the time from the process start to the first frame shown.
    std::string Line(double gameSeconds) const;
    static double PeakRssMegabytes();
    /// The memory resident right now (peak memory never goes down, so it cannot show a leak).
    static double CurrentRssMegabytes();

private:
    double Percentile(double fraction) const;

    // Frames up to this many microseconds are counted in the table; longer ones, rare, are kept.
    static constexpr std::size_t kTabledMicroseconds = 1 << 16;
    Clock::time_point processStart_;
    Clock::time_point start_;
    std::optional<Clock::time_point> firstFrameShown_;
    std::vector<std::uint32_t> countsByMicrosecond_;
    std::vector<double> longFrames_;
    std::uint64_t frames_ = 0;
    double totalSeconds_ = 0;
};
