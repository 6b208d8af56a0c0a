#pragma once
// Frame time of the current engine. Game time is scaled by timeScale; unscaled time is not.
namespace engine {

class Time {
public:
    /// min(frame time, 1/3 s) * timeScale.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
    /// The physics step, 0.02 s.
    static float fixedDeltaTime();
    /// Wall-clock seconds since the engine started.
    static double realtimeSinceStartup();
};

/// The longest frame time the game ever sees; a longer stall is cut to this.
inline constexpr double kMaxFrameTime = 1.0 / 3.0;

}  // namespace engine
