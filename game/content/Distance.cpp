/*
 * Computes signed distances from a point to flat shapes, with helpers that make star corners and
 * turn a point. Nothing is kept between calls. Strokes are measured to their centre line and then
 * reduced by the half width, which is what rounds their ends.
 */
#include "game/content/Distance.h"

#include <algorithm>
#include <cmath>

namespace distance {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

float Circle(Vector2 p, Vector2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// Measures to a box shrunk by cornerRadius, then takes the radius off again, so the radius must
// not exceed either half extent. With half (2, 1) and radius 0.5, a point 3 to the right of the
// centre gives q (1.5, -0.5) and a distance of 1.
float Box(Vector2 p, Vector2 centre, Vector2 half, float cornerRadius) {
    const Vector2 inner = half - Vector2(cornerRadius);
    const Vector2 q = glm::abs(p - centre) - inner;
    const float outside = glm::length(glm::max(q, Vector2(0.0f)));
    const float inside = std::min(std::max(q.x, q.y), 0.0f);
    return outside + inside - cornerRadius;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    const Vector2 along = b - a;
    const float lengthSquared = glm::dot(along, along);
    // When a and b coincide, t stays 0 and the stroke becomes a circle, avoiding a division by
    // zero.
    const float t =
        lengthSquared > 0 ? std::clamp(glm::dot(p - a, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + along * t)) - halfWidth;
}

float Arc(Vector2 p, Vector2 centre, float radius, float halfWidth, float fromDegrees,
          float toDegrees) {
    const Vector2 d = p - centre;
    float sweep = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (sweep < 0) {
        sweep += 360.0f;
    }
    float angle = std::atan2(d.y, d.x) / kPi * 180.0f - fromDegrees;
    // fmod keeps the sign of its input, so negative angles are shifted up: 10 degrees measured
    // from 350 is -340, which becomes 20.
    angle = std::fmod(angle, 360.0f);
    if (angle < 0) {
        angle += 360.0f;
    }
    if (angle <= sweep) {
        return std::fabs(glm::length(d) - radius) - halfWidth;
    }
    const auto end = [&](float degrees) {
        const float r = degrees * kPi / 180.0f;
        return centre + Vector2(std::cos(r), std::sin(r)) * radius;
    };
    // Outside the sweep the nearest point of the centre line is one of its two ends.
    const float toStart = glm::length(p - end(fromDegrees));
    const float toEnd = glm::length(p - end(fromDegrees + sweep));
    return std::min(toStart, toEnd) - halfWidth;
}

// The nearest edge gives the size; the crossing count of a ray to the right gives the sign.
float Polygon(Vector2 p, const std::vector<Vector2>& corners) {
    if (corners.size() < 3) {
        return 1e9f;
    }
    float nearest = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vector2 a = corners[j];
        const Vector2 b = corners[i];
        const Vector2 edge = b - a;
        const Vector2 w = p - a;
        const float t = std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        const Vector2 gap = w - edge * t;
        nearest = std::min(nearest, glm::dot(gap, gap));
        // One end is tested strictly and the other not, so a ray through a corner shared by a
        // rising pair of edges counts once.
        const bool straddles = (a.y > p.y) != (b.y > p.y);
        // The factor flips with the edge's direction, so either winding gives the same answer.
        if (straddles && Cross(edge, w) * (b.y > a.y ? 1.0f : -1.0f) > 0) {
            inside = !inside;
        }
    }
    const float size = std::sqrt(nearest);
    return inside ? -size : size;
}

std::vector<Vector2> Star(Vector2 centre, float outerRadius, float innerRadius, int points) {
    std::vector<Vector2> corners;
    const int count = std::max(points, 2) * 2;
    for (int i = 0; i < count; ++i) {
        // Five points give ten corners 36 degrees apart, starting at 90 degrees and alternating
        // outer and inner radius.
        const float angle = kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / count;
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(centre + Vector2(std::cos(angle), std::sin(angle)) * radius);
    }
    return corners;
}

Vector2 Turn(Vector2 p, Vector2 centre, float degrees) {
    // The negated angle makes the turn clockwise: (1, 0) turned 90 about the origin lands on (0,
    // -1).
    const float r = -degrees * kPi / 180.0f;
    const Vector2 d = p - centre;
    return centre +
           Vector2(d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r));
}

}  // namespace distance
