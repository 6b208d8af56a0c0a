#pragma once
// Signed distances to flat shapes, negative inside, in the units of the point. Sprites are drawn
// from these so that every edge can be sampled finely and any shape can be grown, shrunk,
// outlined or combined with plain min and max.
#include <vector>

#include "engine/core/Math.h"

namespace distance {

using engine::Vector2;

float Circle(Vector2 p, Vector2 centre, float radius);
/// A rectangle of half extents `half` around `centre` with corners rounded by `cornerRadius`.
float Box(Vector2 p, Vector2 centre, Vector2 half, float cornerRadius = 0.0f);
/// A stroke of half width `halfWidth` from a to b with round ends.
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
/// A stroke along a circle from `fromDegrees` anticlockwise to `toDegrees`, with round ends.
float Arc(Vector2 p, Vector2 centre, float radius, float halfWidth, float fromDegrees,
          float toDegrees);
/// Any simple polygon, corners in order (either way round).
float Polygon(Vector2 p, const std::vector<Vector2>& corners);
/// The corners of a star of `points` tips, the first tip pointing up; draw it with Polygon.
std::vector<Vector2> Star(Vector2 centre, float outerRadius, float innerRadius, int points);

/// `p` turned clockwise about `centre`: a shape evaluated there appears turned anticlockwise.
Vector2 Turn(Vector2 p, Vector2 centre, float degrees);

inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}
inline float Subtract(float from, float cut) {
    return Intersect(from, -cut);
}
/// The band of half width `halfWidth` around a shape's edge.
inline float Outline(float d, float halfWidth) {
    return (d < 0 ? -d : d) - halfWidth;
}

}  // namespace distance
