#pragma once
// Frame statistics for --stats: counts, game and wall time, frame work mean and p99, peak memory.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    /// `processStart` is taken first thing in main; the first frame's time counts from it.
    explicit FrameStats(Clock::time_point processStart = Clock::now())
        : processStart_(processStart), start_(Clock::now()) {
        workSeconds_.reserve(1 << 16);
    }
    void Record(double frameWorkSeconds) { workSeconds_.push_back(frameWorkSeconds); }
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

private:
    Clock::time_point processStart_;
    Clock::time_point start_;
    std::optional<Clock::time_point> firstFrameShown_;
    std::vector<double> workSeconds_;
};
