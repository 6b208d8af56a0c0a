#include "engine/input/ScreenDepth.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

class ScreenDepthTest : public ::testing::Test {
protected:
    Camera* MakeCamera(const Vector3& position, const Vector3& euler, const char* tag) {
        GameObject* object = world.CreateObject("Camera");
        object->tag = tag;
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }

    Engine world;
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(ScreenDepthTest, RayMeetsTheDepthOrTheHeightPlane) {
    // Looking down and forward at 45 degrees from (0, 10, -10).
    Camera* camera = MakeCamera({0, 10, -10}, {45, 0, 0}, kMainCameraTag);
    const Vector2 centre(360, 640);
    ScreenDepth depth;  // the main camera, plane z = 0
    ExpectNear(depth.Convert(centre), {0, 0, 0});
    depth.Distance = 5;
    ExpectNear(depth.Convert(centre), {0, -5, 5});

    ScreenDepth ground{ScreenDepth::Kind::HeightPlane, nullptr, 1};
    ExpectNear(ground.Convert(centre), {0, 1, -1});

    // Off the centre, for both projections: the point under the finger is the plane point
    // that shows at that pixel.
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        for (const Vector3& onGround : {Vector3(2, 1, 3), Vector3(-4, 1, 0.5f)}) {
            Vector3 screen = camera->WorldToScreenPoint(onGround);
            ExpectNear(ground.Convert({screen.x, screen.y}), onGround);
        }
        Vector3 onDepthPlane(1.5f, -2, 5);
        Vector3 screen = camera->WorldToScreenPoint(onDepthPlane);
        ExpectNear(depth.Convert({screen.x, screen.y}), onDepthPlane);
    }
}

TEST_F(ScreenDepthTest, ParallelRayOrNoCameraGivesTheOrigin) {
    Camera* sideways = MakeCamera({4, 4, 4}, {0, 90, 0}, kMainCameraTag);  // looks along +X
    ScreenDepth depth;
    depth.Distance = 2;
    ExpectNear(depth.Convert({360, 640}), {0, 0, 0});
    Vector3 untouched(7, 7, 7);
    EXPECT_FALSE(depth.TryConvert({360, 640}, untouched));
    EXPECT_EQ(untouched, Vector3(7, 7, 7));

    sideways->orthographic = true;  // every ray of a level orthographic camera is level
    ScreenDepth ground{ScreenDepth::Kind::HeightPlane, nullptr, 0};
    ExpectNear(ground.Convert({100, 900}), {0, 0, 0});

    sideways->gameObject().SetActive(false);
    ExpectNear(ScreenDepth{}.Convert({100, 100}), {0, 0, 0});
}

TEST_F(ScreenDepthTest, NamedCameraIsUsedInsteadOfTheMainOne) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, kMainCameraTag);
    Camera* top = MakeCamera({3, 20, 4}, {90, 0, 0}, "Untagged");  // straight down
    ScreenDepth ground{ScreenDepth::Kind::HeightPlane, top, 0};
    ExpectNear(ground.Convert({360, 640}), {3, 0, 4});
    world.Destroy(&top->gameObject());
    world.Frame();
    // The named camera is gone: the main camera looks level, so its centre ray never lands.
    ExpectNear(ground.Convert({360, 640}), {0, 0, 0});
}

}  // namespace
}  // namespace engine
