#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AnimationTrack Track(const char* path, const char* target, AnimationCurve curve) {
    AnimationTrack track;
    track.path = path;
    EXPECT_TRUE(track.SetTarget(target)) << target;
    track.curve = std::move(curve);
    return track;
}

/// A character: Root (animator) / Body / Arm, with an idle state and a looping dance that
/// swings the arm 0 -> 90 degrees about z and lifts the body 0 -> 2 over one second.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        GameObject* root = world.CreateObject("Root");
        body = &world.CreateObject("Body", &root->transform())->transform();
        arm = &world.CreateObject("Arm", body)->transform();
        body->SetLocalPosition({3, 0, 0});
        arm->SetLocalEulerAngles({10, 0, 0});

        auto dance = std::make_shared<AnimationClip>();
        dance->tracks = {Track("Body/Arm", "localRotation.z", AnimationCurve::Linear(0, 0, 1, 90)),
                         Track("Body", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 2))};
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"Dance", AnimatorParameterType::Trigger}};
        controller->states = {{"Idle", nullptr}, {"Dance", dance, true}};
        controller->transitions = {{"Any", "Dance", AnimatorCondition::Trigger, "Dance"}};
        animator = root->AddComponent<Animator>();
        animator->controller = controller;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Frame();
        }
    }

    Engine world;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerStartsTheClipOnTheBones) {
    Step(10);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(body->localPosition().y, 0);

    animator->SetTrigger("Dance");
    Step(1);
    EXPECT_EQ(animator->currentState(), "Dance");
    EXPECT_FALSE(animator->IsTriggerSet("Dance"));  // taken by the transition
    Step(60);                                       // 0.5 s into the clip
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body->localPosition().x, 3);  // components without a track stay
    Vector3 euler = arm->localEulerAngles();
    EXPECT_NEAR(euler.z, 45, 1e-2f);
    EXPECT_NEAR(euler.x, 10, 1e-2f);  // the rest pose keeps what the clip does not drive

    Step(90);  // 1.25 s: the loop has wrapped to 0.25 s
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-3f);
    EXPECT_NEAR(arm->localEulerAngles().z, 22.5f, 1e-2f);
}

TEST_F(AnimatorTest, SwitchedOffItLeavesTheBonesAlone) {
    animator->SetTrigger("Dance");
    Step(30);
    animator->SetEnabled(false);
    body->SetLocalPosition({0, 7, 0});  // a ragdoll moving the body
    Step(30);
    EXPECT_FLOAT_EQ(body->localPosition().y, 7);
    // The trigger waits while the animator is off and restarts the dance when it is back.
    animator->SetTrigger("Dance");
    animator->SetEnabled(true);
    Step(1);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);
    EXPECT_FLOAT_EQ(body->localPosition().y, 0);
}

/// Root (animator) / Body / Arm with two looping clips: "Walk" takes the body's y along
/// 0 -> 10 -> 20 -> 10 -> 0 over 4 s (a line per second, so a value from the wrong key segment
/// is far off) and holds x at 2; "Wave" holds the arm at 30 degrees about z and stretches it
/// to 2 in y (as many tracks as "Walk", on other bones). Triggers of the same names switch
/// between them.
class AnimatorPoseTest : public ::testing::Test {
protected:
    AnimatorPoseTest() {
        GameObject* root = world.CreateObject("Root");
        body = &world.CreateObject("Body", &root->transform())->transform();
        arm = &world.CreateObject("Arm", body)->transform();
        arm->SetLocalEulerAngles({10, 0, 0});

        auto walk = std::make_shared<AnimationClip>();
        walk->tracks = {Track("Body", "localPosition.y",
                              AnimationCurve({{0, 0, 10, 10},
                                              {1, 10, 10, 10},
                                              {2, 20, 10, -10},
                                              {3, 10, -10, -10},
                                              {4, 0, -10, -10}})),
                        Track("Body", "localPosition.x", AnimationCurve::Constant(0, 4, 2))};
        auto wave = std::make_shared<AnimationClip>();
        wave->length = 1;
        wave->tracks = {Track("Body/Arm", "localRotation.z", AnimationCurve::Constant(0, 1, 30)),
                        Track("Body/Arm", "localScale.y", AnimationCurve::Constant(0, 1, 2))};
        auto controller = std::make_shared<AnimatorController>();
        controller->states = {{"Walk", walk, true}, {"Wave", wave, true}};
        controller->transitions = {{"Any", "Walk", AnimatorCondition::Trigger, "Walk"},
                                   {"Any", "Wave", AnimatorCondition::Trigger, "Wave"}};
        animator = root->AddComponent<Animator>();
        animator->controller = controller;
    }
    /// Steps to `seconds` of the current state's time.
    void StepTo(float seconds) {
        while (animator->stateTime() + 0.5f / 120 < seconds) {
            world.Frame();
        }
    }
    float BodyY() const { return body->localPosition().y; }

    Engine world;
    Transform* body = nullptr;
    Transform* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorPoseTest, PoseFollowsTheClipThroughJumpsBackLoopsAndClipChanges) {
    world.Frame();
    StepTo(0.5f);
    EXPECT_NEAR(BodyY(), 5, 1e-3f);
    StepTo(2.5f);
    EXPECT_NEAR(BodyY(), 15, 1e-3f);
    EXPECT_FLOAT_EQ(body->localPosition().x, 2);

    ASSERT_TRUE(animator->Play("Walk"));  // back to the start at once
    EXPECT_FLOAT_EQ(BodyY(), 0);
    StepTo(1.5f);
    EXPECT_NEAR(BodyY(), 15, 1e-3f);
    StepTo(4.25f);  // wrapped round to 0.25 s
    EXPECT_NEAR(BodyY(), 2.5f, 1e-3f);

    animator->SetTrigger("Wave");
    world.Frame();
    EXPECT_NEAR(arm->localEulerAngles().z, 30, 1e-3f);
    EXPECT_NEAR(arm->localEulerAngles().x, 10, 1e-3f);
    EXPECT_FLOAT_EQ(arm->localScale().y, 2);
    const float heldY = BodyY();
    StepTo(0.5f);
    EXPECT_FLOAT_EQ(BodyY(), heldY);  // the wave does not drive the body

    animator->SetTrigger("Walk");
    world.Frame();
    StepTo(3.5f);
    EXPECT_NEAR(BodyY(), 5, 1e-3f);
    EXPECT_NEAR(arm->localEulerAngles().z, 30, 1e-3f);  // left where the wave put it
}

TEST_F(AnimatorPoseTest, BoneMovedByAnotherWriterIsPutBackWhileTheClipHoldsStill) {
    animator->SetTrigger("Wave");
    for (int i = 0; i < 3; ++i) {
        world.Frame();
    }
    const Quaternion waved = arm->localRotation();
    arm->SetLocalEulerAngles({0, 0, 80});  // a ragdoll handing the bone back elsewhere
    world.Frame();
    EXPECT_EQ(arm->localRotation(), waved);

    animator->SetTrigger("Walk");
    StepTo(0.5f);
    body->SetLocalPosition({9, 9, 9});
    world.Frame();
    EXPECT_FLOAT_EQ(body->localPosition().x, 2);
    EXPECT_FLOAT_EQ(body->localPosition().z, 9);  // no track drives z
    EXPECT_NEAR(BodyY(), 10 * animator->stateTime(), 1e-3f);
}

TEST_F(AnimatorPoseTest, DestroyedBoneIsReportedAndItsReplacementDriven) {
    Log::StartCapture();
    animator->SetTrigger("Wave");
    world.Frame();
    world.Destroy(&arm->gameObject());
    world.Frame();  // gone at the end of this frame
    world.Frame();
    EXPECT_TRUE(Log::HasCaptured(LogLevel::Warning, "Animator on 'Root': no bone at 'Body/Arm'"));
    Transform* replacement = &world.CreateObject("Arm", body)->transform();
    world.Frame();
    EXPECT_NEAR(replacement->localEulerAngles().z, 30, 1e-3f);
    Log::StopCapture();
}

TEST(AnimatorBoolTest, BoolDrivesStatesBothWaysAndFinishedReturns) {
    Engine world;
    GameObject* button = world.CreateObject("Button");
    auto pulse = std::make_shared<AnimationClip>();
    pulse->tracks = {Track("", "localScale.x", AnimationCurve::Linear(0, 1, 0.5f, 1.5f))};
    auto pop = std::make_shared<AnimationClip>();
    pop->tracks = {Track("", "localScale.x", AnimationCurve::Constant(0, 0.1f, 3))};
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Normal"}, {"Highlighted", pulse, true}, {"Pop", pop, false}};
    controller->transitions = {{"Normal", "Highlighted", AnimatorCondition::IfTrue, "Highlight"},
                               {"Highlighted", "Normal", AnimatorCondition::IfFalse, "Highlight"},
                               {"Any", "Pop", AnimatorCondition::Trigger, "Pop"},
                               {"Pop", "Normal", AnimatorCondition::Finished, ""}};
    auto* animator = button->AddComponent<Animator>();
    animator->controller = controller;

    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame();
        }
        return animator->currentState();
    };
    EXPECT_EQ(frames(2), "Normal");
    animator->SetBool("Highlight", true);
    EXPECT_TRUE(animator->GetBool("Highlight"));
    EXPECT_EQ(frames(1), "Highlighted");
    EXPECT_EQ(frames(30), "Highlighted");  // a condition that holds does not restart the state
    EXPECT_NEAR(button->transform().localScale().x, 1.25f, 1e-3f);
    animator->SetBool("Highlight", false);
    EXPECT_EQ(frames(1), "Normal");

    animator->SetTrigger("Pop");
    EXPECT_EQ(frames(1), "Pop");
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 3);
    EXPECT_EQ(frames(11), "Pop");
    EXPECT_EQ(frames(1), "Normal");  // 0.1 s played out
}

TEST(AnimatorBoneTest, MissingBoneIsReportedOnce) {
    Engine world;
    Log::StartCapture();
    auto clip = std::make_shared<AnimationClip>();
    clip->tracks = {Track("Head", "localPosition.y", AnimationCurve::Constant(0, 1, 1))};
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {{"Nod", clip, true}};
    auto* animator = world.CreateObject("Puppet")->AddComponent<Animator>();
    animator->controller = controller;
    for (int i = 0; i < 5; ++i) {
        world.Frame();
    }
    int warnings = 0;
    for (const LogEntry& entry : Log::Captured()) {
        warnings += entry.message == "Animator on 'Puppet': no bone at 'Head'" ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    Log::StopCapture();
}

TEST(AnimationTrackTest, TargetNames) {
    const std::tuple<const char*, bool, AnimatedProperty, int> cases[] = {
        {"localPosition.x", true, AnimatedProperty::LocalPosition, 0},
        {"localRotation.z", true, AnimatedProperty::LocalRotation, 2},
        {"localScale.y", true, AnimatedProperty::LocalScale, 1},
        {"localScale.w", false, AnimatedProperty::LocalPosition, 0},
        {"position.x", false, AnimatedProperty::LocalPosition, 0},
        {"localScale", false, AnimatedProperty::LocalPosition, 0},
        {"localScale.xy", false, AnimatedProperty::LocalPosition, 0},
    };
    for (const auto& [text, valid, property, component] : cases) {
        AnimationTrack track;
        EXPECT_EQ(track.SetTarget(text), valid) << text;
        EXPECT_EQ(track.property, property) << text;
        EXPECT_EQ(track.component, component) << text;
    }
}

}  // namespace
}  // namespace engine
