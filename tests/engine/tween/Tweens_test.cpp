// Tweens as the game starts them: values along the way, start values, stopping, time, loops.
#include "engine/tween/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using engine::Axis;
using engine::Color;
using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::Space;
using engine::Time;
using engine::Transform;
using engine::TweenHandle;
using engine::Vector3;
using ::testing::ElementsAre;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Tweening : ::testing::Test {
    // Quarter-second frames: a one-second tween is at exactly 0.25, 0.5, 0.75 and 1.
    Engine world{engine::EngineOptions{0.25}};
    // The members depend on each other in order: the object needs the world, and the transform
    // reference needs the object. Reordering them would use a member before it is initialised.
    GameObject* object = world.CreateObject("object");
    Transform& t = object->transform();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame();
        }
    }
};

// With no ease set, halfway gives 1 - (1 - 0.5)^2 = 0.75, where linear easing would give 0.5. A
// tween made between frames takes its first step on the next one.
TEST_F(Tweening, DefaultEasingIsOutQuad) {
    float value = -1;
    engine::TweenFloat(object, 0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    Frames(2);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Frames(2);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(Tweening, PositionTweensInWorldOrLocalSpaceAndOnOneAxis) {
    GameObject* parent = world.CreateObject("parent");
    parent->transform().SetPosition({100, 0, 0});
    t.SetParent(&parent->transform(), false);
    t.SetLocalPosition({1, 2, 3});

    engine::TweenMove(t, {0, 0, 0}, 1.0f, Space::Local)->SetEase(Ease::Linear);
    Frames(2);
    ExpectNear(t.localPosition(), {0.5f, 1, 1.5f});
    Frames(2);
    // The local origin is the parent's position, so reaching local zero means standing at x = 100
    // in the world.
    ExpectNear(t.position(), {100, 0, 0});

    // Without a space argument the end is in world coordinates. Under a parent at x = 100, world x
    // = 0 is local x = -100.
    engine::TweenMove(t, {0, 10, 0}, 1.0f)->SetEase(Ease::Linear);
    Frames(4);
    ExpectNear(t.position(), {0, 10, 0});
    ExpectNear(t.localPosition(), {-100, 10, 0});

    // Only x moves; y and z keep what anything else gives them meanwhile.
    engine::TweenMoveAxis(t, Axis::X, -98.0f, 1.0f, Space::Local)->SetEase(Ease::Linear);
    Frames(2);
    // Changes y and z halfway and passes x through unchanged. A tween that wrote the whole vector
    // would put them back to 10 and 0.
    t.SetLocalPosition({t.localPosition().x, 7, 8});
    Frames(2);
    ExpectNear(t.localPosition(), {-98, 7, 8});
}

TEST_F(Tweening, StartValuesAreReadWhenTheDelayIsOver) {
    // The delay takes two frames. If the start were read at creation, the tween would run from 1
    // to 3 and stand at 2 halfway; read after the delay, it runs from 2 to 3 and stands at 2.5.
    engine::TweenScale(t, {3, 3, 3}, 1.0f)->SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(1);
    t.SetLocalScale({2, 2, 2});  // moved during the delay: the tween starts from here
    Frames(1);
    ExpectNear(t.localScale(), {2, 2, 2});
    Frames(2);
    ExpectNear(t.localScale(), {2.5f, 2.5f, 2.5f});
    Frames(2);
    ExpectNear(t.localScale(), {3, 3, 3});
}

TEST_F(Tweening, RotationTakesTheShortWayAndRotateByTurnsExactly) {
    t.SetLocalEulerAngles({0, 350, 0});
    engine::TweenRotate(t, {0, 10, 0}, 1.0f)->SetEase(Ease::Linear);
    Frames(2);
    // From 350 to 10 the short way is 20 degrees through 0. The angle may read as just above 0 or
    // just below 360, so the difference is compared rather than the number.
    EXPECT_NEAR(engine::math::DeltaAngle(t.localEulerAngles().y, 0.0f), 0.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(t.localEulerAngles().y, 10.0f, 1e-3f);

    std::vector<float> headings;
    // TweenRotateBy adds the angle instead of seeking a heading; by the short way, a full turn
    // would not move at all. The callback runs after the new rotation is applied, so the first
    // heading is already 10 + 90 = 100.
    engine::TweenRotateBy(t, {0, 360, 0}, 1.0f)->SetEase(Ease::Linear).OnUpdate([&] {
        headings.push_back(t.localEulerAngles().y);
    });
    Frames(4);
    ASSERT_EQ(headings.size(), 4u);
    EXPECT_NEAR(headings[0], 100.0f, 1e-3f);
    EXPECT_NEAR(headings[1], 190.0f, 1e-3f);
    EXPECT_NEAR(headings[2], 280.0f, 1e-3f);
    EXPECT_NEAR(engine::math::DeltaAngle(headings[3], 10.0f), 0.0f, 1e-3f);
}

TEST_F(Tweening, IntStepsRoundHalfToEven) {
    struct Case {
        int from, to, expectedAtHalf;
    };
    // Halfway by linear progress lands on a half: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    const Case cases[] = {{0, 5, 2}, {0, 7, 4}, {0, -5, -2}, {200, 1700, 950}, {5, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        std::vector<int> values;
        engine::TweenInt(object, c.from, c.to, 1.0f, [&](int v) {
            values.push_back(v);
        })->SetEase(Ease::Linear);
        Frames(4);
        // A fatal check, because the indexing below needs four entries. Entry 1 is the halfway
        // step and entry 3 the last, which must hit the end exactly.
        ASSERT_EQ(values.size(), 4u);
        EXPECT_EQ(values[1], c.expectedAtHalf);
        EXPECT_EQ(values[3], c.to);
    }
}

TEST_F(Tweening, IntFromAGetterStartsWhereTheValueIsWhenItStarts) {
    int money = 100;
    // The getter and the setter share one variable. The delay uses up the first frame, then the
    // tween runs from 200 to 300, so two further frames give 250. A start read at creation would
    // give 200 there.
    engine::TweenInt(
        object, [&] { return money; }, 300, 1.0f, [&](int v) { money = v; })
        ->SetDelay(0.25f)
        .SetEase(Ease::Linear);
    money = 200;  // changed before the tween starts
    Frames(3);
    EXPECT_EQ(money, 250);
    Frames(2);
    EXPECT_EQ(money, 300);
}

TEST_F(Tweening, ColourBlendIsClampedEvenWithOvershoot) {
    Color colour = Color::Clear();
    std::vector<Color> seen;
    engine::TweenColor(
        object, [&] { return colour; }, Color(1, 0.5f, 0, 1), 1.0f,
        [&](const Color& c) {
            colour = c;
            seen.push_back(c);
        })
        ->SetEase(Ease::OutBack);
    // Halfway, OutBack gives about 1.088, so red and alpha would pass 1 if the blend were not
    // clamped.
    Frames(4);
    for (const Color& c : seen) {
        EXPECT_LE(c.r, 1.0f);
        EXPECT_LE(c.a, 1.0f);
    }
    EXPECT_EQ(colour, Color(1, 0.5f, 0, 1));
}

TEST_F(Tweening, CustomCurveShapesTheProgress) {
    float value = 0;
    engine::TweenFloat(object, 0.0f, 10.0f, 1.0f, [&](float v) {
        // A function can stand in for a named ease: it takes the linear progress and returns the
        // eased one. This one jumps at 0.5, so the value goes from 0 to 10 between the first and
        // second frames.
        value = v;
    })->SetEase([](float p) { return p < 0.5f ? 0.0f : 1.0f; });
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(Tweening, StoppingATargetsTweensWithAndWithoutCompletion) {
    std::vector<std::string> calls;
    engine::TweenScale(t, {0, 0, 0}, 1.0f)->OnComplete([&] { calls.push_back("shrunk"); });
    engine::TweenMove(t, {4, 0, 0}, 1.0f)->OnComplete([&] { calls.push_back("moved"); });
    GameObject* other = world.CreateObject("other");
    engine::TweenMove(other->transform(), {0, 9, 0}, 1.0f)->OnComplete([&] {
        calls.push_back("other");
    });
    Frames(1);
    Vector3 scaleWhenStopped = t.localScale();

    // Returns how many tweens were stopped, here the scale and the move. By default they stay
    // where they are and OnComplete is not called; the other object's tween carries on.
    EXPECT_EQ(engine::KillTweens(object), 2);
    Frames(4);
    EXPECT_THAT(calls, ElementsAre("other"));
    ExpectNear(t.localScale(), scaleWhenStopped);
    EXPECT_FALSE(engine::Tweens(world).IsTweening(object));

    calls.clear();
    engine::TweenMove(t, {4, 0, 0}, 1.0f)->OnComplete([&] { calls.push_back("moved"); });
    Frames(1);
    // With true, the tween jumps to its end value and its completion callback runs before the call
    // returns.
    EXPECT_EQ(engine::KillTweens(object, true), 1);
    EXPECT_THAT(calls, ElementsAre("moved"));
    ExpectNear(t.position(), {4, 0, 0});
}

TEST_F(Tweening, CompletingATweenThatHasNotStartedYetStillReadsItsStart) {
    t.SetPosition({1, 1, 1});
    bool completed = false;
    engine::TweenMoveAxis(t, Axis::Y, 5.0f, 1.0f)->SetDelay(10.0f).OnComplete([&] {
        completed = true;
    });
    // Stopped before any frame and well inside its delay, the tween must still take its starting
    // position here. Only y jumps to 5; x and z keep their 1.
    engine::KillTweens(object, true);
    EXPECT_TRUE(completed);
    ExpectNear(t.position(), {1, 5, 1});
}

TEST_F(Tweening, UnscaledTweensRunWhileGameTimeIsStopped) {
    float scaled = 0, unscaled = 0;
    engine::TweenFloat(object, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; });
    engine::TweenFloat(object, 0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; })
        ->SetUpdate(true)
        .SetDelay(0.5f);
    // The time scale is shared by the whole program, so it has to be set back below or later tests
    // would run with time stopped. Six frames cover the unscaled tween's 0.5 s delay and its one
    // second.
    Time::SetTimeScale(0.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(unscaled, 1.0f) << "its delay is unscaled too";
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    Time::SetTimeScale(1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(scaled, 1.0f);
}

TEST_F(Tweening, TweenOfADestroyedTargetEndsSilently) {
    int steps = 0;
    bool completed = false;
    // The handle is kept so that the tween can still be asked about its state after its target has
    // gone.
    TweenHandle tween = engine::TweenMove(t, {5, 5, 5}, 1.0f);
    tween->OnUpdate([&] { ++steps; }).OnComplete([&] { completed = true; });
    Frames(1);
    engine::Destroy(object);
    Frames(5);
    EXPECT_EQ(steps, 2) << "the frame of Destroy still steps it; nothing after";
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(engine::Tweens(world).activeCount(), 0u);
}

TEST_F(Tweening, TweenMadeDuringAFrameBeginsOnTheNextAndCallbacksMayChainTweens) {
    std::vector<float> values;
    // Each tween lasts exactly one frame. The first ends in frame one and its callback creates the
    // second, which gives its value in frame two; frame three adds nothing.
    engine::TweenFloat(object, 0.0f, 1.0f, 0.25f, [&](float v) {
        values.push_back(v);
    })->OnComplete([&] {
        engine::TweenFloat(object, 10.0f, 20.0f, 0.25f, [&](float v) {
            values.push_back(v);
        })->SetEase(Ease::Linear);
    });
    Frames(3);
    EXPECT_THAT(values, ElementsAre(1.0f, 20.0f));
}

TEST_F(Tweening, LoopsRestartOrGoBackAndForth) {
    std::vector<float> restart, yoyo;
    int restartDone = 0, yoyoDone = 0;
    engine::TweenFloat(object, 0.0f, 1.0f, 0.5f, [&](float v) { restart.push_back(v); })
        ->SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Restart)
        .OnComplete([&] { ++restartDone; });
    engine::TweenFloat(object, 0.0f, 1.0f, 0.5f, [&](float v) { yoyo.push_back(v); })
        ->SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++yoyoDone; });
    Frames(6);
    // At 0.5 s a cycle takes two frames. A step that lands on the border between cycles already
    // shows the start of the next one, hence 0 in second place, while the last cycle stops at its
    // end value.
    EXPECT_THAT(restart, ElementsAre(0.5f, 0.0f, 0.5f, 1.0f));
    // Going back and forth, the border is the same value for both cycles, so 1 appears once and
    // the second cycle returns to 0. The two spare frames add no values.
    EXPECT_THAT(yoyo, ElementsAre(0.5f, 1.0f, 0.5f, 0.0f));
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(yoyoDone, 1);
}

// A cycle of zero length must not loop without advancing. The cycles finish in a single step with
// a single callback. An odd count is used so that Yoyo also ends on a forward pass, at 1.
TEST_F(Tweening, ALoopingTweenOfNoLengthEndsAtItsFinalValue) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        std::vector<float> values;
        int done = 0;
        TweenHandle tween =
            engine::TweenFloat(object, 0.0f, 1.0f, 0.0f, [&](float v) { values.push_back(v); });
        tween->SetEase(Ease::Linear).SetLoops(3, type).OnComplete([&] { ++done; });
        Frames(3);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_EQ(done, 1);
        EXPECT_THAT(values, ElementsAre(1.0f)) << "three cycles, the last one forwards";
    }
}

TEST_F(Tweening, EndlessLoopKeepsGoingUntilStopped) {
    float value = 0;
    bool completed = false;
    TweenHandle tween = engine::TweenFloat(object, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
    tween->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // 401 frames are 100.25 s: 200 whole cycles of 0.5 s and half of the next, hence 0.5. A count
    // of -1 means no end, so the completion callback does not run, not even when the tween is
    // stopped.
    Frames(401);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(tween->completedLoops(), 200);
    engine::KillTweens(object);
    EXPECT_FALSE(completed);
}

TEST_F(Tweening, ScaleShakeEndsExactlyWhereItBegan) {
    // A fixed seed makes the random shake the same on each run.
    engine::Random::InitState(7);
    t.SetLocalScale({1.3f, 0.7f, 1.1f});
    const Vector3 rest = t.localScale();
    bool moved = false;
    float largest = 0;
    engine::ShakeScale(t, 0.65f, 0.15f, 15, 90, false)->OnUpdate([&] {
        float offset = glm::length(t.localScale() - rest);
        moved = moved || offset > 0.01f;
        largest = std::max(largest, offset);
    });
    // Quarter-second frames would give a 0.65 s shake just two samples before its end. At 60
    // frames a second it gets about 39, and 60 frames run well past it.
    world.SetFixedDeltaTime(1.0 / 60.0);
    Frames(60);
    EXPECT_TRUE(moved);
    EXPECT_LE(largest, 0.15f + 1e-4f);
    // Compared exactly, without tolerance: small leftovers would add up if the same object were
    // shaken again and again.
    EXPECT_EQ(t.localScale(), rest);
}

TEST_F(Tweening, StoppedShakeLeavesTheScaleWhereItWas) {
    engine::Random::InitState(3);
    engine::ShakeScale(t, 1.0f, 0.5f, 10, 90, true);
    Frames(1);
    Vector3 shaken = t.localScale();
    EXPECT_NE(shaken, Vector3(1, 1, 1));
    // Stopping without completing does not put the rest scale back, unlike a shake that runs to
    // its end. A caller that needs the original scale has to restore it.
    engine::KillTweens(object);
    Frames(2);
    EXPECT_EQ(t.localScale(), shaken);
}

}  // namespace
