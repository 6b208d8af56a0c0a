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
    /// The physics step, kPhysicsStep.
    static float fixedDeltaTime();
    /// Wall-clock seconds since the engine started.
    static double realtimeSinceStartup();
};

/// The physics step in seconds: the frame loop runs fixed steps of this length.
inline constexpr double kPhysicsStep = 0.02;

/// The longest frame time the game ever sees; a longer stall is cut to this.
inline constexpr double kMaxFrameTime = 1.0 / 3.0;

}  // namespace engine
