/*
 * Pins down the signed distance functions with points whose answers can be worked out by hand:
 * negative inside a shape, positive outside. A table pairs each shape with a point and an expected
 * distance, and one loop evaluates them all. Further tests cover turning a point before measuring
 * it and combining distances that are already computed.
 */
#include "game/content/Distance.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using distance::Vector2;

// One row of the table. An expected value of exactly 1 or -1 asks only for that sign, so a true
// distance of 1 cannot be checked through it.
struct Case {
    const char* what;
    std::function<float(Vector2)> shape;
    Vector2 point;
    float expected;
};

}  // namespace

TEST(Distance, ShapesMeasureSignedDistancesToTheirEdges) {
    // An arrow-head polygon with a notch: concave, listed clockwise.
    const std::vector<Vector2> notched{{0, 0}, {1, 2}, {2, 0}, {1, 1}};
    // The same outline listed backwards, to show that the sign does not depend on the winding.
    std::vector<Vector2> anticlockwise(notched.rbegin(), notched.rend());
    const std::vector<Vector2> star = distance::Star({0, 0}, 1.0f, 0.4f, 5);
    const Case cases[] = {
        {"circle inside",
         [](Vector2 p) {
             return distance::Circle(p, {1, 1}, 2);
         },
         {1, 1},
         -2},
        {"circle outside",
         [](Vector2 p) {
             // The point is 3 across and 4 up from the centre, so 5 away, less the radius of 2.
             return distance::Circle(p, {1, 1}, 2);
         },
         {4, 5},
         3},
        {"box beside",
         [](Vector2 p) {
             // The size is given as half extents: the right side is at x = 1, which leaves 2 to
             // the point.
             return distance::Box(p, {0, 0}, {1, 2});
         },
         {3, 0},
         2},
        {"box corner",
         [](Vector2 p) {
             return distance::Box(p, {0, 0}, {1, 1});
         },
         {4, 5},
         5},
        {"box inside",
         [](Vector2 p) {
             return distance::Box(p, {0, 0}, {1, 2});
         },
         {0.5f, 0},
         -0.5f},
        // Rounding pulls the corner in by r * (sqrt 2 - 1) along the diagonal.
        {"rounded corner",
         [](Vector2 p) {
             return distance::Box(p, {0, 0}, {1, 1}, 0.5f);
         },
         {1, 1},
         0.5f * (std::sqrt(2.0f) - 1.0f)},
        {"segment side",
         [](Vector2 p) {
             return distance::Segment(p, {0, 0}, {4, 0}, 0.5f);
         },
         {2, 3},
         2.5f},
        {"segment end",
         [](Vector2 p) {
             // Beyond the end, distance is measured from the end point (4, 0): 5, less the radius
             // of 0.5.
             return distance::Segment(p, {0, 0}, {4, 0}, 0.5f);
         },
         {7, 4},
         4.5f},
        {"arc on its sweep",
         [](Vector2 p) {
             // Angles are in degrees. The point is 3 from the centre: 3 - 2 - 0.25 = 0.75.
             return distance::Arc(p, {0, 0}, 2, 0.25f, 0, 90);
         },
         {0, 3},
         0.75f},
        // Past the sweep the nearest point is the arc's end at (2, 0).
        {"arc past its end",
         [](Vector2 p) {
             return distance::Arc(p, {0, 0}, 2, 0.25f, 0, 90);
         },
         {2, -3},
         2.75f},
        // A sweep that wraps past 360 degrees still covers the angles between.
        {"arc wrapping",
         [](Vector2 p) {
             return distance::Arc(p, {0, 0}, 2, 0.25f, 300, 420);
         },
         {2, 0},
         -0.25f},
        {"polygon in its notch",
         [&](Vector2 p) { return distance::Polygon(p, notched); },
         {1, 0.5f},
         0.5f / std::sqrt(2.0f)},
        {"polygon in an arm",
         [&](Vector2 p) { return distance::Polygon(p, notched); },
         {0.5f, 0.8f},
         -0.2f / std::sqrt(5.0f)},
        {"polygon either way round",
         [&](Vector2 p) { return distance::Polygon(p, anticlockwise); },
         {0.5f, 0.8f},
         -0.2f / std::sqrt(5.0f)},
        {"star tip is up", [&](Vector2 p) { return distance::Polygon(p, star); }, {0, 0.95f}, -1},
        {"star between tips", [&](Vector2 p) { return distance::Polygon(p, star); }, {0, -0.8f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float d = c.shape(c.point);
        if (c.expected == -1 || c.expected == 1) {
            EXPECT_EQ(d < 0 ? -1 : 1, c.expected);  // only the side matters here
        } else {
            EXPECT_NEAR(d, c.expected, 1e-4f);
        }
    }
}

TEST(Distance, TurningThePointTurnsTheShapeAnticlockwise) {
    // Covers x from -0.2 to 0.2 and y from 1 to 3.
    const auto bar = [](Vector2 p) { return distance::Box(p, {0, 2}, {0.2f, 1}); };
    // The point (-2, 0) has to turn clockwise to (0, 2) to hit the bar, which makes the bar itself
    // appear turned anticlockwise.
    EXPECT_LT(bar(distance::Turn({-2, 0}, {0, 0}, 90)), 0);
    EXPECT_GT(bar(distance::Turn({2, 0}, {0, 0}, 90)), 0);
    EXPECT_LT(bar(distance::Turn({0, 2.5f}, {1, 1}, 0)), 0);
    EXPECT_LT(bar(distance::Turn({0, -0.5f}, {0, 1}, 180)), 0);
}

TEST(Distance, CombinationsFollowTheSigns) {
    EXPECT_FLOAT_EQ(distance::Union(-1, 2), -1);
    EXPECT_FLOAT_EQ(distance::Intersect(-1, 2), 2);
    // Subtracting flips the second sign: the larger of -1 and 0.5 is 0.5.
    EXPECT_FLOAT_EQ(distance::Subtract(-1, -0.5f), 0.5f);
    EXPECT_FLOAT_EQ(distance::Outline(-0.3f, 0.1f), 0.2f);
    EXPECT_FLOAT_EQ(distance::Outline(0.3f, 0.1f), 0.2f);
}
