#include "engine/render/AnimationCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Scene-data registration is header-only; including it here keeps it compiling.
#include "engine/assets/Json.h"
#include "engine/assets/Registry.h"
#include "engine/input/InputTypes.h"
#include "engine/render/RenderTypes.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, DefaultIsFlatZeroEverywhere) {
    AnimationCurve curve;
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].time, 1.0f);
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 5.0f}) {
        EXPECT_EQ(curve.Evaluate(t), 0.0f) << t;
    }
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldOutsideThem) {
    // Keys given out of order: 0 -> 1 with flat ends, then a key at 2 leaving at slope 0.
    AnimationCurve curve({{2, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}});
    struct Case {
        float time, value;
    };
    const Case cases[] = {
        {-3, 0},           {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f},
        {1.75f, 0.15625f}, {2, 0}, {10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << c.time;
    }
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);

    // Tangents bend the segment: leaving 0 at slope 2 and arriving flat at 1 with value 0.
    AnimationCurve bent({{0, 0, 0, 2}, {1, 0, 0, 0}});
    EXPECT_NEAR(bent.Evaluate(0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(bent.Evaluate(0.25f), 2 * (0.015625f - 0.125f + 0.25f), 1e-6f);
}

/// Straight pieces 0 -> 10 -> 20 -> 10 -> 0 over times 0..4, then a step up to 5 at time 5:
/// every segment has its own line, so a value taken from the wrong segment is far off.
AnimationCurve Zigzag() {
    return AnimationCurve({{0, 0, 10, 10},
                           {1, 10, 10, 10},
                           {2, 20, 10, -10},
                           {3, 10, -10, -10},
                           {4, 0, -10, 0},
                           {5, 0, 0, 0},
                           {5, 5, 0, 0},
                           {6, 5, 0, 0}});
}

float ZigzagAt(float t) {
    if (t <= 2) {
        return 10 * std::clamp(t, 0.0f, 2.0f);
    }
    if (t <= 4) {
        return 20 - 10 * (t - 2);
    }
    return t < 5 ? 0.0f : 5.0f;
}

TEST(AnimationCurveTest, RememberedSegmentFollowsAnyOrderOfTimes) {
    const AnimationCurve curve = Zigzag();
    // Forward steps, a jump back, a loop's wrap to the start, the step's two sides, times
    // outside the keys and a segment index remembered from a longer curve.
    const float times[] = {0.1f, 0.4f, 0.9f,  1.0f, 1.3f, 2.7f,  3.9f, 0.2f, 5.5f, 0.05f,
                           4.5f, 5.0f, 4.99f, 6.5f, 2.5f, -1.0f, 1.5f, 3.0f, 0.0f, 6.0f};
    std::size_t segment = 0;
    for (float t : times) {
        EXPECT_NEAR(curve.Evaluate(t, segment), ZigzagAt(t), 1e-4f) << t;
    }
    for (std::size_t stale : {std::size_t{3}, std::size_t{6}, std::size_t{7}, std::size_t{99}}) {
        std::size_t remembered = stale;
        EXPECT_NEAR(curve.Evaluate(1.5f, remembered), 15.0f, 1e-4f) << stale;
        EXPECT_NEAR(curve.Evaluate(4.5f, remembered), 0.0f, 1e-4f) << stale;
    }
}

TEST(AnimationCurveTest, FlatZeroCurvesStayExactlyPositiveZeroUntilAKeyChangesThem) {
    AnimationCurve zero = AnimationCurve::Constant(0, 2, 0);
    for (float t : {-1.0f, 0.0f, 0.001f, 0.7f, 1.999f, 2.0f, 9.0f}) {
        const float value = zero.Evaluate(t);
        EXPECT_EQ(value, 0.0f) << t;
        EXPECT_FALSE(std::signbit(value)) << t;
    }
    // Negative zero is held as it is at the ends, not replaced by +0.
    EXPECT_TRUE(std::signbit(AnimationCurve::Constant(0, 2, -0.0f).Evaluate(-1)));

    zero.AddKey({1, 3, 0, 0});
    EXPECT_EQ(zero.Evaluate(1), 3.0f);
    EXPECT_GT(zero.Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, LinearAndConstantHelpers) {
    AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
    for (float t : {0.0f, 1.0f, 2.5f, 4.0f}) {
        EXPECT_NEAR(line.Evaluate(t), 2 + 2 * t, 1e-5f) << t;
    }
    EXPECT_EQ(line.Evaluate(6), 10.0f);
    AnimationCurve flat = AnimationCurve::Constant(0, 1, 7);
    EXPECT_EQ(flat.Evaluate(0.4f), 7.0f);
}

TEST(AnimationCurveTest, ReadsKeysFromSceneData) {
    std::string error;
    // Keys without tangents take the slope through their neighbours: two make a straight line.
    auto line = AnimationCurve::FromJson(Json::parse("[[1, 4], [0, 0]]"), error);
    ASSERT_TRUE(line) << error;
    EXPECT_NEAR(line->Evaluate(0.25f), 1.0f, 1e-5f);
    auto three = AnimationCurve::FromJson(Json::parse("[[0, 0], [1, 1], [2, 0]]"), error);
    ASSERT_TRUE(three) << error;
    EXPECT_EQ(three->keys()[1].outTangent, 0.0f);  // a peak is flat on top
    EXPECT_EQ(three->keys()[0].outTangent, 1.0f);
    auto tangents = AnimationCurve::FromJson(Json::parse("[[0, 0, 0, 0], [1, 1, 0, 0]]"), error);
    ASSERT_TRUE(tangents) << error;
    EXPECT_NEAR(tangents->Evaluate(0.25f), 0.15625f, 1e-6f);
    auto constant = AnimationCurve::FromJson(Json::parse("0.5"), error);
    ASSERT_TRUE(constant) << error;
    EXPECT_EQ(constant->Evaluate(0.7f), 0.5f);
}

TEST(AnimationCurveTest, BadSceneDataSaysWhatWasExpected) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("fast")", "expected a curve"},
        {R"({"keys": []})", "expected a curve"},
        {R"([[0, 0], [1]])", "key 1: expected [time, value]"},
        {R"([[0, 0, 1]])", "key 0: expected [time, value]"},
        {R"([[0, "a"]])", "key 0: expected numbers"},
    };
    for (const auto& [json, message] : cases) {
        std::string error;
        EXPECT_FALSE(AnimationCurve::FromJson(Json::parse(json), error)) << json;
        EXPECT_NE(error.find(message), std::string::npos) << json << " -> " << error;
    }
}

}  // namespace
}  // namespace engine
