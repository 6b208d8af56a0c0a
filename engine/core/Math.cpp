/*
 * Holds the interpolation, angle and rotation helpers that need more than a one-line formula.
 * DeltaAngle and EulerAngles rely on Repeat360 to bring their angles into one range.
 */
#include "engine/core/Math.h"

#include <cstdio>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

namespace math {

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test matters when maxDelta is negative: coinciding points would otherwise divide by
    // zero below.
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDelta;
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -450 gives -90, which becomes 270.
    if (r < 0) {
        r += 360.0f;
    }
    // fmod of a tiny negative value plus 360 can round to exactly 360.
    if (r >= 360.0f) {
        r = 0.0f;
    }
    return r;
}

int RoundHalfToEven(double value) {
    double floor = std::floor(value);
    double fraction = value - floor;
    // An exact half moves up only from an odd floor: -2.5 has floor -3 and goes to -2, while 2.5
    // stays at 2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        floor += 1.0;
    }
    return static_cast<int>(floor);
}

float DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    // From 10 to 350 the wrapped difference is 340, so the short way is -20; exactly 180 stays
    // positive.
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

Quaternion Euler(const Vector3& degrees) {
    Quaternion qx = glm::angleAxis(degrees.x * kDeg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(degrees.y * kDeg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(degrees.z * kDeg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sinX = -at(1, 2);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float x = std::asin(sinX);
    float y, z;
    // Near a quarter turn about x, cos x is almost zero and both atan2 calls would work on
    // rounding noise.
    if (std::fabs(sinX) < 0.9999995f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: the z turn folds into y.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

std::string ToString(const Vector3& v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

}  // namespace math
}  // namespace engine
