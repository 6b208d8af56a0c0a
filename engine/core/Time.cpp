/*
 * Answers time queries from the current engine's clock at each call and keeps no state of its own.
 * The float getters narrow the clock's values, while the AsDouble forms return them without that
 * cast. fixedDeltaTime is a constant, so it needs no engine and ignores the time scale.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return static_cast<float>(Engine::Current().clock().deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(Engine::Current().clock().unscaledDeltaTime);
}
float Time::time() {
    return static_cast<float>(Engine::Current().clock().time);
}
double Time::timeAsDouble() {
    return Engine::Current().clock().time;
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().clock().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return Engine::Current().clock().unscaledTime;
}
float Time::timeScale() {
    return Engine::Current().clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so -0.5 stops game time rather than reversing it.
    Engine::Current().clock().timeScale = scale < 0 ? 0 : scale;
}
long long Time::frameCount() {
    return Engine::Current().clock().frameCount;
}
float Time::fixedDeltaTime() {
    return static_cast<float>(kPhysicsStep);
}
double Time::realtimeSinceStartup() {
    return Engine::Current().realtimeSinceStartup();
}

}  // namespace engine
