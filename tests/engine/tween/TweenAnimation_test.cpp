// The tween-animation component: playing on start, replaying, loops, relative ends and fades.
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Fadeable.h"

using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::LoopType;
using engine::TweenAnimation;
using engine::TweenAnimationKind;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The smallest component that a fade can drive. It starts fully transparent, so a fade to 1 reads
// directly as progress.
class Group : public engine::Component, public engine::Fadeable {
public:
    float alpha = 0;
    float fadeAlpha() const override { return alpha; }
    void SetFadeAlpha(float a) override { alpha = a; }
};

struct Animation : ::testing::Test {
    // Each frame lasts a quarter of a second. With the duration left at its default of one second,
    // a tween takes four steps. The world is declared before the object because members are
    // initialised in that order.
    Engine world{engine::EngineOptions{0.25}};
    GameObject* object = world.CreateObject("icon");

    // The fields are set after the component is added but before the first frame, when Start reads
    // autoPlay. Linear easing makes the expected values plain fractions of the way.
    TweenAnimation* Make(TweenAnimationKind kind, Vector3 end, bool autoPlay = true) {
        auto* animation = object->AddComponent<TweenAnimation>();
        animation->kind = kind;
        animation->endValue = end;
        animation->ease = Ease::Linear;
        animation->autoPlay = autoPlay;
        return animation;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame();
        }
    }
};

TEST_F(Animation, AutoPlayStartsWithTheObjectAndRunsToTheEnd) {
    TweenAnimation* animation = Make(TweenAnimationKind::Scale, {2, 2, 2});
    animation->delay = 0.25f;
    Frames(1);  // Start; the tween steps from the next frame
    EXPECT_TRUE(animation->isPlaying());
    // Three steps are 0.75 s, of which 0.25 s is delay. That leaves half of the one-second tween:
    // scale 1 to 2 stands at 1.5.
    Frames(3);
    ExpectNear(object->transform().localScale(), {1.5f, 1.5f, 1.5f});
    Frames(2);
    ExpectNear(object->transform().localScale(), {2, 2, 2});
    EXPECT_TRUE(animation->isComplete());
    animation->Play();
    EXPECT_FALSE(animation->isPlaying()) << "a completed animation needs a restart";
}

TEST_F(Animation, WithoutAutoPlayNothingMovesUntilPlay) {
    TweenAnimation* animation = Make(TweenAnimationKind::LocalMove, {4, 0, 0}, false);
    Frames(3);
    ExpectNear(object->transform().localPosition(), {0, 0, 0});
    // Called between frames, Play needs no extra frame to start: the next two frames already cover
    // half the way, 2 of 4.
    animation->Play();
    Frames(2);
    ExpectNear(object->transform().localPosition(), {2, 0, 0});
}

TEST_F(Animation, RestartRewindPlayReplaysFromTheStart) {
    TweenAnimation* animation = Make(TweenAnimationKind::Move, {0, 8, 0});
    // One frame for Start, four for the tween and one to spare.
    Frames(6);
    ExpectNear(object->transform().position(), {0, 8, 0});

    // A replay on each arrival of a burst: restart, rewind, then play.
    animation->Restart();
    // Restart goes back and plays, while Rewind goes back and pauses. Ending on Rewind therefore
    // leaves the animation still until Play is called.
    animation->Rewind();
    ExpectNear(object->transform().position(), {0, 0, 0});
    EXPECT_FALSE(animation->isPlaying());
    animation->Play();
    Frames(2);
    ExpectNear(object->transform().position(), {0, 4, 0});

    // Restarting half-way goes back at once and plays the whole way again.
    animation->Restart();
    ExpectNear(object->transform().position(), {0, 0, 0});
    // Four frames are enough for the full second, since a restarted tween has no Start frame to
    // wait for.
    Frames(4);
    ExpectNear(object->transform().position(), {0, 8, 0});
}

TEST_F(Animation, RelativeEndIsAddedToTheFirstStartAndReplaysDoNotAddUp) {
    object->transform().SetLocalEulerAngles({0, 10, 0});
    TweenAnimation* animation = Make(TweenAnimationKind::Rotate, {0, 360, 0});
    animation->relative = true;
    // One Start frame and two steps are half the way: 10 + 360 / 2 = 190.
    Frames(3);
    EXPECT_NEAR(object->transform().localEulerAngles().y, 190.0f, 1e-3f);
    Frames(2);
    animation->Restart();
    // The replay again runs from 10 to 370, so its midpoint is 190 as before.
    Frames(2);
    EXPECT_NEAR(object->transform().localEulerAngles().y, 190.0f, 1e-3f);
}

TEST_F(Animation, YoyoLoopsComeBack) {
    TweenAnimation* animation = Make(TweenAnimationKind::Scale, {3, 3, 3});
    animation->duration = 0.5f;
    // The count covers single passes, so 2 is one pass out and one back. At 0.5 s each pass takes
    // two frames, and the scale ends at 1, where it began.
    animation->loops = 2;
    animation->loopType = LoopType::Yoyo;
    Frames(3);
    ExpectNear(object->transform().localScale(), {3, 3, 3});
    Frames(2);
    ExpectNear(object->transform().localScale(), {1, 1, 1});
    EXPECT_TRUE(animation->isComplete());
}

TEST_F(Animation, FadeDrivesTheTargetsOpacity) {
    GameObject* panel = world.CreateObject("panel");
    auto* group = panel->AddComponent<Group>();
    TweenAnimation* animation = Make(TweenAnimationKind::Fade, {}, false);
    // The component sits on one object and animates another. A fade takes its end from endFloat,
    // and Play works here before the component has had a frame.
    animation->target = panel;
    animation->endFloat = 1;
    animation->Play();
    Frames(2);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(Animation, FadeWithNothingToFadeIsAnError) {
    engine::Log::StartCapture();
    TweenAnimation* animation = Make(TweenAnimationKind::Fade, {}, false);
    animation->Play();
    EXPECT_FALSE(animation->isPlaying());
    // With no target set, the animation uses its own object, which is why the message names 'icon'
    // twice.
    EXPECT_TRUE(engine::Log::HasCaptured(
        engine::LogLevel::Error, "TweenAnimation on 'icon': 'icon' has nothing that can fade"));
    engine::Log::StopCapture();
}

TEST_F(Animation, GoneTargetOrGoneAnimationStopsQuietly) {
    GameObject* other = world.CreateObject("other");
    TweenAnimation* animation = Make(TweenAnimationKind::Scale, {5, 5, 5});
    animation->target = other;
    Frames(2);
    engine::Destroy(other);
    // The destroyed target is noticed within one frame, and the animation then reports that it is
    // not playing.
    Frames(1);
    EXPECT_FALSE(animation->isPlaying());
    animation->Restart();  // the configured target is gone: nothing to animate, not its own object
    Frames(4);
    ExpectNear(object->transform().localScale(), {1, 1, 1});

    TweenAnimation* own = Make(TweenAnimationKind::Scale, {5, 5, 5});
    Frames(2);
    // Removing just the component also ends its tween. The six frames run here would have been
    // enough to reach 5, so a smaller scale shows that it stopped on the way.
    engine::Destroy(own);
    Frames(4);
    EXPECT_EQ(engine::Tweens(world).activeCount(), 0u);
    EXPECT_LT(object->transform().localScale().x, 5.0f);
}

}  // namespace
