// Easing curves: their values at known points and the out-back overshoot.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::Evaluate;

namespace {

TEST(Ease, ValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The quadratic values can be worked by hand: OutQuad at 0.25 is 1 - 0.75^2 = 0.4375. The four
    // OutBounce points fall in the curve's four arcs, one in each, so a wrong constant in any arc
    // shows up.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        // 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "t = " << c.t;
    }
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack,
                      Ease::OutBounce}) {
        SCOPED_TRACE(static_cast<int>(ease));
        // The start gets a small absolute tolerance because OutBack reaches 0 by cancelling larger
        // terms, 1 - 2.70158 + 1.70158, which can leave a rounding remainder.
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_FLOAT_EQ(Evaluate(ease, 1.0f), 1.0f);
    }
}

TEST(Ease, OutBackOvershootsByTheStandardAmount) {
    float peak = 0, peakAt = 0;
    // Steps of 0.001 are fine enough because the curve is flat around its top, near t = 0.58.
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.0f;
        if (float v = Evaluate(Ease::OutBack, t); v > peak) {
            peak = v;
            peakAt = t;
        }
    }
    // With overshoot 1.70158 the curve peaks 10 % past its end value.
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_GT(peakAt, 0.5f);
    EXPECT_LT(peakAt, 1.0f);
}

}  // namespace
