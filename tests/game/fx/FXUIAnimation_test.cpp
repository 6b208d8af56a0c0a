/*
 * Flies particles at a target and checks where they are after each frame, when the finished event
 * comes and which starts are refused. MakeParticle builds an animation of the chosen variant and
 * records the frame on which its event is raised; Fly starts it, steps the world until it stops
 * and returns the path. With the default delay and duration an undisturbed flight takes five
 * frames, four that move the particle and one that ends it. An animation must have stopped before
 * it is played again.
 */
#include "game/fx/FXUIAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

using engine::AnimationCurve;
using engine::Vector3;
using namespace Velmora::UI::FX;

// Frames of a quarter second, so a one-second flight takes four steps.
class FXUIAnimationTest : public ::testing::Test {
protected:
    // The target sits at x = 1, so a particle flying from the origin along a straight line has an
    // x equal to its timer.
    FXUIAnimationTest() : world(engine::EngineOptions{0.25}) {
        target = world.CreateObject("Target");
        target->transform().SetPosition({1, 0, 0});
    }

    // The handler also checks that isPlaying is already false when the event is raised, so a
    // listener may start the next flight from it.
    template <class Variant>
    Variant* MakeParticle() {
        auto* animation = world.CreateObject("Particle")->AddComponent<Variant>();
        animation->OnAnimationFinishedEvent.Subscribe([this](FXUIAnimation& finished) {
            finishedAtFrame.push_back(engine::Time::frameCount());
            EXPECT_FALSE(finished.isPlaying());
        });
        return animation;
    }
    // Steps until the flight has ended and returns the particle's position after each frame.
    std::vector<Vector3> Fly(FXUIAnimation& animation, const Vector3& start) {
        animation.Play(start, &target->transform());
        std::vector<Vector3> path;
        // The cap of 20 frames keeps a flight that never ends from hanging the test; the path is
        // then longer than the callers expect.
        for (int i = 0; i < 20 && animation.isPlaying(); ++i) {
            world.Frame();
            path.push_back(animation.transform().position());
        }
        return path;
    }

    engine::Engine world;
    engine::GameObject* target = nullptr;
    std::vector<long long> finishedAtFrame;
};

TEST_F(FXUIAnimationTest, StepsAfterTheDelayAndEndsOneFrameAfterReachingOne) {
    auto* animation = MakeParticle<FXUIAnimationDistance>();
    animation->distanceLerp = AnimationCurve::Linear(0, 0, 1, 1);
    target->transform().SetPosition({4, 0, 0});
    std::vector<Vector3> path = Fly(*animation, {0, 0, 0});
    // Frame 1 ends the 0.25 s delay with the first step; frame 5 ends the sequence.
    ASSERT_EQ(path.size(), 5u);
    // The linear curve makes the fraction equal to the timer, so steps of 0.25 towards x = 4 give
    // 1, 2, 3 and 4. The fifth frame only ends the flight and leaves the position alone.
    const float expectedX[] = {1, 2, 3, 4, 4};
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, expectedX[i], 1e-5) << "frame " << i + 1;
    }
    EXPECT_EQ(finishedAtFrame, std::vector<long long>{5});
}

TEST_F(FXUIAnimationTest, TimerIsCutAtExactlyOne) {
    struct Case {
        float duration;
        std::vector<float> timers;
    };
    // At 0.6 s the third step would reach 0.75 / 0.6 = 1.25 and is cut to 1. Zero, negative and
    // NaN durations must land on the target in the first step, not divide their way to a bad
    // position.
    const Case cases[] = {
        {1, {0.25f, 0.5f, 0.75f, 1}},
        {0.6f, {0.25f / 0.6f, 0.5f / 0.6f, 1}},
        {0, {1}},
        {-1, {1}},
        {std::numeric_limits<float>::quiet_NaN(), {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        // Flat offsets: the particle sits at the timer's fraction of the way to x = 1.
        auto* animation = MakeParticle<FXUIAnimationOffset>();
        animation->duration = c.duration;
        animation->animationStartDelay = 0;
        std::vector<Vector3> path = Fly(*animation, {0, 0, 0});
        ASSERT_EQ(path.size(), c.timers.size() + 1);  // and the frame that ends it
        for (std::size_t i = 0; i < c.timers.size(); ++i) {
            EXPECT_NEAR(path[i].x, c.timers[i], 1e-5);
        }
        EXPECT_FLOAT_EQ(path.back().x, 1);
    }
}

TEST_F(FXUIAnimationTest, FlatDefaultCurvesHoldDistanceAndMoveOffsetAlongTheLine) {
    const Vector3 start{-2, 3, 5};
    target->transform().SetPosition({2, -1, 1});
    // The default distance curve stays at zero, so the fraction never leaves the start.
    std::vector<Vector3> held = Fly(*MakeParticle<FXUIAnimationDistance>(), start);
    for (const Vector3& p : held) {
        EXPECT_EQ(p, start);
    }
    std::vector<Vector3> line = Fly(*MakeParticle<FXUIAnimationOffset>(), start);
    ASSERT_EQ(line.size(), 5u);
    // The offset variant moves by the timer itself: the first frame is already a quarter of the
    // way, and the fourth is exactly on the target.
    EXPECT_EQ(line[0], engine::math::Lerp(start, {2, -1, 1}, 0.25f));
    EXPECT_EQ(line[2], engine::math::Lerp(start, {2, -1, 1}, 0.75f));
    EXPECT_EQ(line[3], Vector3(2, -1, 1));
}

TEST_F(FXUIAnimationTest, FractionIsClampedOffsetsAreNotAndDepthNeverMoves) {
    auto* animation = MakeParticle<FXUIAnimationDistanceAndOffset>();
    animation->distanceLerp = AnimationCurve::Constant(0, 1, 2);
    animation->offsetOverLifeTimeX = AnimationCurve::Constant(0, 1, 3);
    animation->offsetOverLifeTimeY = AnimationCurve::Constant(0, 1, -1);
    target->transform().SetPosition({10, 0, 7});
    std::vector<Vector3> path = Fly(*animation, {0, 0, 5});
    // The fraction 2 is cut to 1, which lands on the target at (10, 0, 7). The offsets 3 and -1
    // are then added in full to x and y, while z gets the target's depth with no offset.
    EXPECT_EQ(path.back(), Vector3(13, -1, 7));

    auto* below = MakeParticle<FXUIAnimationDistance>();
    below->distanceLerp = AnimationCurve::Constant(0, 1, -4);
    // The other end of the clamp: -4 is cut to 0, so the particle stays at its start instead of
    // flying away from the target.
    EXPECT_EQ(Fly(*below, {0, 0, 5}).back(), Vector3(0, 0, 5));
}

TEST_F(FXUIAnimationTest, MovingTargetIsFollowedEveryStep) {
    auto* animation = MakeParticle<FXUIAnimationOffset>();
    animation->Play({0, 0, 0}, &target->transform());
    // Each step takes the timer's fraction of the way from the fixed start to where the target is
    // now, giving 0.5, 2, 4.5 and 8.
    const float expected[] = {0.25f * 2, 0.5f * 4, 0.75f * 6, 1 * 8};
    for (int step = 0; step < 4; ++step) {
        target->transform().SetPosition({2.0f * (step + 1), 0, 0});
        world.Frame();
        EXPECT_NEAR(animation->transform().position().x, expected[step], 1e-5);
    }
}

TEST_F(FXUIAnimationTest, SecondPlayIsRefusedAndTheRunningFlightGoesOn) {
    auto* animation = MakeParticle<FXUIAnimationOffset>();
    animation->Play({0, 0, 0}, &target->transform());
    EXPECT_TRUE(animation->isPlaying());
    try {
        animation->Play({5, 5, 5}, &target->transform());
        FAIL() << "a second Play was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not start animation while another one is running");
    }
    // Five frames are one whole flight. The refused call must neither restart it nor add a second
    // event.
    for (int i = 0; i < 5; ++i) {
        world.Frame();
    }
    EXPECT_EQ(finishedAtFrame.size(), 1u);
    EXPECT_EQ(animation->transform().position(), Vector3(1, 0, 0));
    EXPECT_NO_THROW(animation->Play({0, 0, 0}, &target->transform()));
    EXPECT_THROW(animation->Play({0, 0, 0}, nullptr), std::exception);
}

TEST_F(FXUIAnimationTest, SwitchingTheParticleOffStopsTheFlightWithoutTheEvent) {
    auto* animation = MakeParticle<FXUIAnimationOffset>();
    animation->Play({0, 0, 0}, &target->transform());
    // Two frames put the particle in mid-flight: past the delay, with two of its four steps taken.
    world.Frame();
    world.Frame();
    animation->gameObject().SetActive(false);
    // More frames than the rest of the flight needs, so an event that was merely late would show
    // up.
    for (int i = 0; i < 6; ++i) {
        world.Frame();
    }
    EXPECT_TRUE(finishedAtFrame.empty());
    // The stopped flight has ended, so the particle can fly again once it is back on.
    EXPECT_FALSE(animation->isPlaying());
    animation->gameObject().SetActive(true);
    // A full five-frame path shows that the delay and the timer start afresh and do not resume
    // where the flight was stopped.
    EXPECT_EQ(Fly(*animation, {0, 0, 0}).size(), 5u);
    EXPECT_EQ(finishedAtFrame.size(), 1u);
}

}  // namespace
