/*
 * Builds a shake as a list of offsets, then reads it back by progress. The constructor draws a
 * heading per vibration, each turned from the reverse of the one before, and At interpolates
 * between neighbouring points. All randomness is spent while building, so the same progress gives
 * the same offset.
 */
#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

Vector3 RandomDirection() {
    // Uniform on the sphere: a uniform height and a uniform angle around the vertical.
    float z = Random::Range(-1.0f, 1.0f);
    float angle = Random::Range(0.0f, kTwoPi);
    float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

/// `direction` turned by a random angle of up to `maxDegrees` about a random perpendicular axis.
Vector3 TurnRandomly(const Vector3& direction, float maxDegrees) {
    Vector3 axis = glm::cross(direction, RandomDirection());
    // A random direction nearly parallel to the heading leaves a cross product too short to
    // normalize, so a fixed axis stands in.
    if (glm::length(axis) < 1e-4f) {
        axis = glm::cross(direction, std::fabs(direction.x) < 0.9f ? kVectorRight : kVectorUp);
    }
    float angle = Random::Range(0.0f, maxDegrees) * math::kDeg2Rad;
    return glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * direction);
}

}  // namespace

ShakePath::ShakePath(const ShakeSettings& settings) {
    // 10 per second over 0.25 s is 2.5, which lround takes to 3.
    const int vibrations =
        std::max(1, static_cast<int>(std::lround(settings.vibrato * settings.duration)));
    const float randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
    points_.reserve(static_cast<std::size_t>(vibrations) + 2);
    points_.emplace_back(0.0f);
    Vector3 heading = RandomDirection();
    for (int i = 0; i < vibrations; ++i) {
        if (i > 0) {
            heading = TurnRandomly(-heading, randomness);  // swings back, give or take
        }
        // Four vibrations get 1, 0.75, 0.5 and 0.25; the closing rest point supplies the zero.
        float amplitude = settings.fadeOut ? 1.0f - static_cast<float>(i) / vibrations : 1.0f;
        points_.push_back(heading * settings.strength * amplitude);
    }
    points_.emplace_back(0.0f);
}

Vector3 ShakePath::At(float progress) const {
    const std::size_t segments = points_.size() - 1;
    if (progress <= 0.0f) {
        return points_.front();
    }
    if (progress >= 1.0f) {
        return points_.back();
    }
    float position = progress * static_cast<float>(segments);
    // Progress just under 1 can round up to position == segments; the cap keeps index + 1 inside
    // the list.
    std::size_t index = std::min(static_cast<std::size_t>(position), segments - 1);
    return math::LerpUnclamped(points_[index], points_[index + 1],
                               position - static_cast<float>(index));
}

}  // namespace engine
