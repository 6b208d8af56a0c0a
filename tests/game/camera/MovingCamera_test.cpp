/*
 * Drives the camera rig through its public calls and world frames and checks the angles it settles
 * on. Rotate and RotateToDirection change only the targets; a later frame clamps them, moves the
 * current angles towards them and turns the transform. The rig is reached through one shared
 * Instance slot, so the fixture clears it around each test. Tests run a frame after creating a rig
 * before they steer it.
 */
#include "game/camera/MovingCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class MovingCameraTest : public ::testing::Test {
protected:
    void SetUp() override { MovingCamera::Instance.Reset(); }
    void TearDown() override { MovingCamera::Instance.Reset(); }

    MovingCamera* MakeRig(const Vector3& euler = {0, 0, 0}) {
        engine::GameObject* rig = world.CreateObject("Rig");
        // The angles are set before the component is added, so that the rig can take them as its
        // starting view.
        rig->transform().SetLocalEulerAngles(euler);
        return rig->AddComponent<MovingCamera>();
    }
    void Run(float seconds) {
        // The default engine advances 1/120 s per frame; 0.125 s is 15 frames.
        const int frames = static_cast<int>(std::lround(seconds * 120.0f));
        for (int i = 0; i < frames; ++i) {
            world.Frame();
        }
    }

    engine::Engine world;
};

// A drag that arrives in another component's Update.
class Dragger : public engine::Component {
public:
    Vector2 delta{0, 0};
    void Update() override { MovingCamera::Instance->Rotate(delta); }
};

TEST_F(MovingCameraTest, NegativeDampingSnapsAndYawIsUnlimitedWithoutItsClamp) {
    MovingCamera* rig = MakeRig();
    rig->Damping = -1;
    world.Frame();
    // A unit of drag turns 0.05 degrees, and vertical drag is inverted: 8000 gives 400 and -200
    // gives +10.
    rig->Rotate({8000, -200});  // yaw +400, pitch +10
    world.Frame();
    EXPECT_FLOAT_EQ(rig->TargetYaw(), 400);
    EXPECT_FLOAT_EQ(rig->CurrentYaw(), 400);
    EXPECT_FLOAT_EQ(rig->CurrentPitch(), 10);
    Vector3 shown = rig->transform().localEulerAngles();
    EXPECT_NEAR(shown.x, 10, 1e-3);
    // The rig keeps the full 400 internally, but the transform reports it within one turn: 400 -
    // 360 = 40.
    EXPECT_NEAR(shown.y, 40, 1e-3);
}

TEST_F(MovingCameraTest, StepRunsAfterEveryUpdateOfTheFrame) {
    MovingCamera* rig = MakeRig();
    rig->Damping = -1;
    world.Frame();
    // Created after the rig, so its Update runs after any Update the rig could have.
    auto* dragger = world.CreateObject("Finger")->AddComponent<Dragger>();
    dragger->delta = {0, -100};
    world.Frame();
    // A drag of -100 is 5 degrees, visible in the same frame although it came in after the rig's
    // turn to update.
    EXPECT_NEAR(rig->transform().localEulerAngles().x, 5, 1e-3);
}

TEST_F(MovingCameraTest, AuthoredNegativePitchReadsBackAs350AndClampsTo45TheLongWay) {
    MovingCamera* rig = MakeRig({-10, 0, 0});
    world.Frame();
    EXPECT_FLOAT_EQ(rig->TargetPitch(), 45);
    // The share of the remaining distance covered in one frame at rate 10: about 0.08. From 350
    // the first step goes to about 325.6.
    const float f = 1.0f - std::exp(-10.0f / 120.0f);
    EXPECT_NEAR(rig->CurrentPitch(), 350 + (45 - 350) * f, 1e-3);
    Run(2);
    EXPECT_NEAR(rig->CurrentPitch(), 45, 1e-3);
}

TEST_F(MovingCameraTest, DampingLeavesFivePercentAfterPoint3SecondsAtAnyFrameRate) {
    for (double dt : {1.0 / 120, 1.0 / 60, 1.0 / 30, 0.1, 0.15}) {
        SCOPED_TRACE(dt);
        // The rig of the previous pass must not hold the slot, or the new one would be removed as
        // a copy.
        MovingCamera::Instance.Reset();
        engine::Engine local(engine::EngineOptions{dt});
        MovingCamera* rig = local.CreateObject("Rig")->AddComponent<MovingCamera>();
        local.Frame();
        rig->Rotate({0, -400});  // target pitch 20
        // 36, 18, 9, 3 and 2 frames, each adding up to 0.3 s.
        const int frames = static_cast<int>(std::lround(0.3 / dt));
        for (int i = 0; i < frames; ++i) {
            local.Frame();
        }
        // exp(-10 * 0.3) is 0.0498. A fixed share per frame would give a different rest for each
        // frame length.
        EXPECT_NEAR((20 - rig->CurrentPitch()) / 20, std::exp(-3.0), 1e-4);
    }
}

TEST_F(MovingCameraTest, RotateToDirectionTurnsTheShortWayRound) {
    struct Case {
        float startYaw;
        Vector3 direction;
        float pitch, yaw;
    };
    // The yaw target is the equivalent angle nearest to the start: from 350, facing 90 becomes
    // 450, a turn of 100 degrees instead of 260. From 10, facing 270 becomes -90. Looking up is
    // negative pitch.
    const Case cases[] = {
        {0, {1, 0, 0}, 0, 90},    {0, {0, 1, 0}, -90, 0},   {0, {0, -3, 0}, 90, 0},  // any length
        {350, {1, 0, 0}, 0, 450}, {10, {-1, 0, 0}, 0, -90}, {0, {0, 1, 1}, -45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.startYaw << " " << c.direction.x << ","
                                          << c.direction.y << "," << c.direction.z);
        MovingCamera::Instance.Reset();
        MovingCamera* rig = MakeRig({0, c.startYaw, 0});
        world.Frame();
        rig->RotateToDirection(c.direction);
        // Read before another frame runs, since the frame would clamp a pitch such as 90.
        EXPECT_NEAR(rig->TargetPitch(), c.pitch, 1e-3);
        EXPECT_NEAR(rig->TargetYaw(), c.yaw, 1e-3);
        engine::Destroy(&rig->gameObject());
        world.Frame();
    }
}

TEST_F(MovingCameraTest, ZeroDirectionLeavesTheTargetsAlone) {
    MovingCamera* rig = MakeRig({20, 30, 0});
    world.Frame();
    rig->RotateToDirection({0, 0, 0});
    world.Frame();
    EXPECT_NEAR(rig->TargetPitch(), 20, 1e-3);
    EXPECT_NEAR(rig->TargetYaw(), 30, 1e-3);
    // Normalising a zero vector would divide by zero, and the NaN would spread into the angles.
    EXPECT_FALSE(std::isnan(rig->CurrentPitch()));
}

TEST_F(MovingCameraTest, WinCameraHoldsTheWinView) {
    engine::GameObject* rigObject = world.CreateObject("Rig");
    rigObject->transform().SetLocalPosition({2, 3, 4});
    rigObject->transform().SetLocalEulerAngles({30, 0, 0});
    engine::GameObject* camObject = world.CreateObject("Main Camera", &rigObject->transform());
    camObject->tag = engine::kMainCameraTag;
    camObject->transform().SetLocalPosition({0.5f, 1, -12});
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    auto* rig = rigObject->AddComponent<MovingCamera>();
    world.Frame();
    ASSERT_EQ(rig->Cam(), camera);

    rig->WinCamera();
    EXPECT_FALSE(camera->orthographic);
    Run(0.125f);
    // Checks that the camera glides: after 15 frames it is strictly between its start and its end.
    const float midway = camObject->transform().localPosition().z;
    EXPECT_GT(midway, -12);
    EXPECT_LT(midway, -5);
    Run(2);
    EXPECT_FLOAT_EQ(rig->TargetPitch(), 20);
    EXPECT_NEAR(rig->CurrentPitch(), 20, 1e-3);
    // Only z changes on the camera and only y on the rig; the other coordinates keep their
    // authored values.
    EXPECT_EQ(camObject->transform().localPosition(), Vector3(0.5f, 1, -5));
    EXPECT_EQ(rig->transform().localPosition(), Vector3(2, 1.25f, 4));

    rig->Rotate({0, -400});
    EXPECT_FLOAT_EQ(rig->TargetPitch(), 40);
    world.Frame();
    // The drag raises the target from 20 to 40, but the next frame sets it back, so the player
    // cannot turn the win view away.
    EXPECT_FLOAT_EQ(rig->TargetPitch(), 20);
}

TEST_F(MovingCameraTest, OneRigPerSceneAndADestroyedOneFreesTheSlot) {
    MovingCamera* first = MakeRig();
    engine::GameObject* copyObject = world.CreateObject("Copy");
    // Taken in advance because the object will be gone when the check is made; the token can still
    // be read then.
    auto copyLife = copyObject->lifeToken();
    copyObject->AddComponent<MovingCamera>();
    world.Frame();
    EXPECT_EQ(MovingCamera::Instance.get(), first);
    EXPECT_FALSE(copyLife->alive);

    engine::Destroy(&first->gameObject());
    // The slot is checked after a frame, once the destruction has been carried out.
    world.Frame();
    EXPECT_FALSE(MovingCamera::Instance);
    MovingCamera* next = MakeRig();
    EXPECT_EQ(MovingCamera::Instance.get(), next);
}

TEST_F(MovingCameraTest, FindsTheMainCameraBelowItWhileTheSceneIsBuilt) {
    world.BeginBuild();
    engine::GameObject* rigObject = world.CreateObject("Rig");
    auto* rig = rigObject->AddComponent<MovingCamera>();
    engine::GameObject* camObject = world.CreateObject("Main Camera", &rigObject->transform());
    camObject->tag = engine::kMainCameraTag;
    auto* camera = camObject->AddComponent<engine::Camera>();
    world.EndBuild({rigObject});
    // The rig was added before its camera existed and no frame has run, so the lookup must succeed
    // by the time the build ends.
    EXPECT_EQ(rig->Cam(), camera);
}

}  // namespace
