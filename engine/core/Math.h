#pragma once
// Vector math shared by every layer: glm types under the names the game speaks in, plus the
// rotation conventions (Y up, +Z forward, Euler applied z, then x, then y; degrees).
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// RGBA colour with float channels in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    /// 8-bit channels become float channels (channel / 255).
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

inline float Clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}
/// a + (b - a) * t with t clamped to 0..1.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
/// Moves `current` towards `target` by at most `maxDelta`, never past it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
/// Shortest signed difference from angle a to angle b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
/// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);
/// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int RoundHalfToEven(double value);

/// Rotation from Euler angles in degrees: z about forward, then x about right, then y about up.
Quaternion Euler(const Vector3& degrees);
/// Euler angles of a rotation in the same convention, each in [0, 360).
Vector3 EulerAngles(const Quaternion& rotation);
/// Rotates a direction.
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}

std::string ToString(const Vector3& v);

}  // namespace math

/// A half-line: origin plus a unit direction.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

inline constexpr Vector3 kVectorForward{0, 0, 1};
inline constexpr Vector3 kVectorUp{0, 1, 0};
inline constexpr Vector3 kVectorRight{1, 0, 0};

}  // namespace engine
