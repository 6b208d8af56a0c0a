// A frame that took seconds (a dragged window, a suspended app) reaches the game as at most a
// third of a second, and every clock that runs on frame time moves by that much only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::Time;
using enginetest::Journal;
using enginetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Fifteen times the cap, so stalled time that got past the limit would miss the expected values by
// far.
constexpr double kStall = 5.0;
constexpr float kCap = 1.0f / 3.0f;

// The coroutine keeps self as a reference, so the component must outlive the routine. The
// real-time wait begins only after the game-time wait has ended, and the two notes tell the test
// which wait is over.
engine::Routine WaitThenNote(Recorder& self, float gameSeconds, float realSeconds) {
    co_await engine::WaitForSeconds{gameSeconds};
    self.Note("game wait over");
    co_await engine::WaitForSecondsRealtime{realSeconds};
    self.Note("real wait over");
}

struct PhysicsStepCounter : engine::EngineSystem {
    int steps = 0;
    void FixedStep(float /*dt*/) override { ++steps; }
};

TEST(LongFrame, ReachesTheGameAsAThirdOfASecondOnTheRealClockAndTheFixedStep) {
    // A fixedDeltaTime of 0 makes the engine measure real time, and any other value is the length
    // of each frame. The forced stall must be capped in both modes.
    for (double fixedStep : {0.0, 1.0 / 120.0}) {
        SCOPED_TRACE(fixedStep == 0 ? "real clock" : "fixed step");
        Engine world(engine::EngineOptions{.fixedDeltaTime = fixedStep});
        world.Frame();
        const double before = world.clock().time;
        world.SetNextFrameTime(kStall);
        world.Frame();
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kCap);
        EXPECT_FLOAT_EQ(Time::deltaTime(), kCap);
        EXPECT_NEAR(world.clock().time - before, kCap, 1e-6);

        // The stall is one frame only; the clock goes back to its own pace after it.
        world.Frame();
        // On the real clock the next frame lasts as long as the machine takes, so only an upper
        // bound can be checked; the fixed step gives an exact value.
        EXPECT_LT(Time::unscaledDeltaTime(), 0.1f);
        if (fixedStep > 0) {
            EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 120.0f);
        }
    }
}

TEST(LongFrame, TimeScaleAppliesAfterTheCapAndAPausedGameStaysPaused) {
    Engine world;
    world.Frame();
    Time::SetTimeScale(0.5f);
    // The order shows in the result: 5 s capped to 1/3 and then halved gives 1/6, while halving
    // first would give 2.5 s, capped to 1/3.
    world.SetNextFrameTime(kStall);
    world.Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f * kCap);

    Time::SetTimeScale(0.0f);
    const float paused = Time::time();
    world.SetNextFrameTime(kStall);
    world.Frame();
    EXPECT_FLOAT_EQ(Time::time(), paused);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kCap);
    // The scale is set through a static call, so it is put back rather than left at a pause.
    Time::SetTimeScale(1.0f);
}

TEST(LongFrame, RunsPhysicsForTheCappedTimeOnly) {
    Engine world;
    PhysicsStepCounter physics;
    world.AddSystem(&physics);
    world.SetNextFrameTime(kStall);
    world.Frame();
    // 0.3333 / 0.02 is about 16.7, so 16 whole steps run and the rest is too short for another.
    EXPECT_EQ(physics.steps, 16) << "a third of a second in 0.02 s steps, not 250";
    // physics is declared after world and so is destroyed first; it has to be taken out of the
    // engine before that.
    world.RemoveSystem(&physics);
}

TEST(LongFrame, AdvancesRoutineWaitsByTheCapOnly) {
    Journal journal;
    Engine world;
    auto* r = world.CreateObject("r")->AddComponent<Recorder>(journal, "r");
    r->StartRoutine(WaitThenNote(*r, 0.9f, 0.5f));
    journal.clear();

    // 0.9 s of game time takes three stalled frames, not one.
    world.SetNextFrameTime(kStall);
    world.Frame();
    world.SetNextFrameTime(kStall);
    world.Frame();
    // Two capped frames make 0.667 s, short of 0.9; the third reaches 1.0 s and ends the wait.
    EXPECT_THAT(enginetest::Only(journal, "r.game"), IsEmpty());
    world.SetNextFrameTime(kStall);
    world.Frame();
    EXPECT_THAT(enginetest::Only(journal, "r.game"), ElementsAre("r.game wait over"));

    // A real-time wait counts the capped time as well: 0.5 s are two stalled frames.
    Time::SetTimeScale(0.0f);
    world.SetNextFrameTime(kStall);
    world.Frame();
    EXPECT_THAT(enginetest::Only(journal, "r.real"), IsEmpty());
    world.SetNextFrameTime(kStall);
    world.Frame();
    EXPECT_THAT(enginetest::Only(journal, "r.real"), ElementsAre("r.real wait over"));
    Time::SetTimeScale(1.0f);
}

TEST(LongFrame, AdvancesGameAndUnscaledTweensByTheCapOnly) {
    Engine world;
    world.Frame();
    auto* target = world.CreateObject("target");
    float game = 0;
    float unscaled = 0;
    int completions = 0;
    // A linear tween from 0 to 1 over one second has a value equal to its elapsed seconds, so it
    // can be compared with kCap directly.
    engine::TweenFloat(target, 0.0f, 1.0f, 1.0f, [&](float v) { game = v; })
        ->SetEase(engine::Ease::Linear)
        .OnComplete([&] { ++completions; });
    engine::TweenFloat(target, 0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; })
        ->SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([&] { ++completions; });

    Time::SetTimeScale(0.0f);  // the unscaled one still moves while the game is paused
    world.SetNextFrameTime(kStall);
    world.Frame();
    EXPECT_FLOAT_EQ(game, 0.0f);
    EXPECT_NEAR(unscaled, kCap, 1e-5);

    Time::SetTimeScale(1.0f);
    world.SetNextFrameTime(kStall);
    world.Frame();
    EXPECT_NEAR(game, kCap, 1e-5);
    EXPECT_NEAR(unscaled, 2 * kCap, 1e-5);
    EXPECT_EQ(completions, 0);

    // Three more capped frames would bring the game tween to 4/3 s and the unscaled one to 5/3 s.
    // Both must stop at exactly 1 and must not complete again in the frames left over.
    for (int i = 0; i < 3; ++i) {
        world.SetNextFrameTime(kStall);
        world.Frame();
    }
    EXPECT_FLOAT_EQ(game, 1.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_EQ(completions, 2) << "each completes exactly once";
}

TEST(LongFrame, ANegativeFrameTimeCountsAsNoTime) {
    Engine world;
    world.Frame();
    const float before = Time::time();
    // Time must stand still here and not run backwards.
    world.SetNextFrameTime(-2.0);
    world.Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), before);
}

}  // namespace
