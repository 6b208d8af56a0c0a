#pragma once
// Frame pacing that the game asks for and the windowed loop honours: vertical synchronisation
// and a target frame rate. Headless runs ignore both.
namespace engine {

class FramePacing {
public:
    static constexpr int kUnlimited = -1;

    static bool vSync() { return vSync_; }
    static void SetVSync(bool on) { vSync_ = on; }

    /// Frames per second, or kUnlimited.
    static int targetFrameRate() { return targetFrameRate_; }
    /// Any rate below 1 means unlimited.
    static void SetTargetFrameRate(int framesPerSecond) {
        targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : kUnlimited;
    }
    /// The shortest time a frame may take, in seconds; 0 when unlimited.
    static double MinFrameSeconds() { return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0; }

    /// Back to the start-up state: vsync on, no frame-rate limit.
    static void Reset() {
        vSync_ = true;
        targetFrameRate_ = kUnlimited;
    }

private:
    static inline bool vSync_ = true;
    static inline int targetFrameRate_ = kUnlimited;
};

}  // namespace engine
