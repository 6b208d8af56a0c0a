/*
 * Checks how a target frame rate turns into a shortest frame time.
 */
#include "engine/platform/FramePacing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacing, RatesBelowOneMeanUnlimited) {
    FramePacing::SetVSync(false);
    FramePacing::SetTargetFrameRate(120);
    EXPECT_FALSE(FramePacing::vSync());
    EXPECT_EQ(FramePacing::targetFrameRate(), 120);
    EXPECT_DOUBLE_EQ(FramePacing::MinFrameSeconds(), 1.0 / 120);

    for (int rate : {0, -1, -30}) {
        FramePacing::SetTargetFrameRate(rate);
        EXPECT_EQ(FramePacing::targetFrameRate(), FramePacing::kUnlimited) << rate;
        EXPECT_EQ(FramePacing::MinFrameSeconds(), 0.0) << rate;
    }
    // The settings are static and outlive the test, so they are put back for later ones; VSync is
    // on again afterwards.
    FramePacing::Reset();
    EXPECT_TRUE(FramePacing::vSync());
}

}  // namespace
}  // namespace engine
