/*
 * Checks how a camera's view is fitted to the screen's aspect so that the visible width stays that
 * of a 1080 x 1920 design. Each test sets the global screen size first and then calls MakeCamera,
 * whose single frame performs the fit. Orthographic cameras are judged by their size, perspective
 * ones by their field of view. Further frames show whether the fit is repeated.
 */
#include "game/camera/CameraConstantWidth.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace {

using Velmora::Utils::CameraConstantWidth;

class CameraConstantWidthTest : public ::testing::Test {
protected:
    // The screen size is shared by the whole process, so later tests need it put back.
    void TearDown() override { engine::Screen::SetSize(720, 1280); }

    // A camera with size 10 and a vertical field of view of 60, fitted on its first frame.
    engine::Camera* MakeCamera(bool orthographic, bool useUpdate = false, float widthOrHeight = 0) {
        engine::GameObject* object = world.CreateObject("Camera");
        camera = object->AddComponent<engine::Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 10;
        camera->fieldOfView = 60;
        fit = object->AddComponent<CameraConstantWidth>();
        // Set after the component is added but before the frame below, which is when the fit reads
        // them.
        fit->useUpdate = useUpdate;
        fit->WidthOrHeight = widthOrHeight;
        // Each call adds another camera to the same world; the members point to the newest one.
        world.Frame();
        return camera;
    }

    engine::Engine world;
    engine::Camera* camera = nullptr;
    CameraConstantWidth* fit = nullptr;
};

TEST_F(CameraConstantWidthTest, FirstFitKeepsTheDesignWidth) {
    struct Case {
        int width, height;
        float size, fov;
    };
    // Size scales with design aspect over screen aspect: 10 * 0.5625 / 0.4615 = 12.1875. The field
    // of view scales by its half-angle's tangent: tan 30° * 1.21875 = 0.7036, which is 35.13° and
    // doubled 70.26°.
    const Case cases[] = {
        {1080, 1920, 10, 60},            // the design aspect: nothing changes
        {1080, 2340, 12.1875f, 70.26f},  // a taller phone sees more height
        {1536, 2048, 7.5f, 46.83f},      // a tablet loses height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(MakeCamera(true)->orthographicSize, c.size, 1e-4);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 60);  // an orthographic fit leaves the fov alone
        EXPECT_NEAR(MakeCamera(false)->fieldOfView, c.fov, 0.01);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
    }
}

TEST_F(CameraConstantWidthTest, PerFrameRefitBlendsTowardsTheAuthoredHeight) {
    engine::Screen::SetSize(1080, 2340);
    struct Case {
        float widthOrHeight, size, fov;
    };
    // 0 keeps the width and 1 the authored height. Between them the results are blended linearly,
    // the angle included: (70.26 + 60) / 2 = 65.13.
    const Case cases[] = {
        {1, 10, 60},
        {0.5f, (12.1875f + 10) / 2, (70.26f + 60) / 2},
        {0, 12.1875f, 70.26f},
        {3, 10, 60},  // the blend is clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthOrHeight);
        EXPECT_NEAR(MakeCamera(true, true, c.widthOrHeight)->orthographicSize, c.size, 1e-4);
        EXPECT_NEAR(MakeCamera(false, true, c.widthOrHeight)->fieldOfView, c.fov, 0.01);
    }
}

TEST_F(CameraConstantWidthTest, RefitFollowsTheProjectionAndTheScreenOnlyWithUseUpdate) {
    engine::Screen::SetSize(1080, 2340);
    engine::Camera* still = MakeCamera(true, false);
    engine::Camera* live = MakeCamera(true, true);
    still->orthographic = false;
    live->orthographic = false;
    world.Frame();
    EXPECT_FLOAT_EQ(still->fieldOfView, 60);
    EXPECT_NEAR(live->fieldOfView, 70.26f, 0.01);

    engine::Screen::SetSize(1080, 1920);
    world.Frame();
    // Back at the design aspect the angle returns to 60, so each refit starts from the authored
    // value. Building on the last fit would leave it at 70.26.
    EXPECT_NEAR(live->fieldOfView, 60, 1e-3);
    EXPECT_FLOAT_EQ(still->fieldOfView, 60);
}

}  // namespace
