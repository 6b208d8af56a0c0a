/*
 * Checks a camera's conversions between world and screen, its projection depth, and the choice of
 * the main camera. Points go through WorldToScreenPoint() and are compared with values worked out
 * by hand, or sent back through ScreenToWorldPoint() and ScreenPointToRay() to see that they
 * return to where they began. The screen size is global state that the camera reads, so tests that
 * change it rely on the fixture to restore 720 x 1280 afterwards.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // Other tests expect (360, 640) as the screen centre without setting a size, so a changed size
    // must not outlive its test.
    void TearDown() override { Screen::SetSize(720, 1280); }

    // The default tag keeps a camera from being picked by Camera::main(); pass kMainCameraTag to
    // make it a candidate.
    Camera* MakeCamera(const Vector3& position, const Vector3& euler,
                       const char* tag = "Untagged") {
        GameObject* object = world.CreateObject("Camera");
        object->tag = tag;
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }

    Engine world;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ScreenPointsFollowTheViewFromTheBottomLeft) {
    Screen::SetSize(1000, 500);
    Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    camera->fieldOfView = 90;  // tan(45) = 1 keeps the numbers round
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {500, 250, 10});
    // At depth 10 the half height is 10 and the half width 20, so x = 10 lies halfway from the
    // centre to the right edge: 500 + 0.5 * 500 = 750. The third component is the distance along
    // the view, not a 0 to 1 depth.
    ExpectNear(camera->WorldToScreenPoint({10, 0, 10}), {750, 250, 10});  // aspect 2
    ExpectNear(camera->WorldToScreenPoint({0, 10, 10}), {500, 500, 10});
    ExpectNear(camera->WorldToScreenPoint({0, -10, 10}), {500, 0, 10});

    camera->orthographic = true;
    // This is half the visible height, so the view spans 10 units up and 20 across at aspect 2,
    // whatever the depth.
    camera->orthographicSize = 5;
    ExpectNear(camera->WorldToScreenPoint({5, 0, 3}), {750, 250, 3});
    ExpectNear(camera->WorldToScreenPoint({-10, -5, 3}), {0, 0, 3});

    // A viewport on the right half: its own aspect (1) and its own centre.
    camera->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    // The viewport is 500 x 500 pixels starting at x = 500. Its half width is now 5 units, so x =
    // 5 falls on its right edge at 1000. Results stay in whole-screen pixels.
    ExpectNear(camera->WorldToScreenPoint({5, 0, 3}), {1000, 250, 3});
}

TEST_F(CameraTest, PositivePitchLooksDownAndYawTurnsRight) {
    Camera* down = MakeCamera({0, 0, 0}, {45, 0, 0});
    // The point lies 45 degrees below the horizon, so it lands in the centre. Its depth is the
    // length of (0, -10, 10), measured along the tilted view.
    ExpectNear(down->WorldToScreenPoint({0, -10, 10}), {360, 640, std::sqrt(200.0f)});
    Camera* right = MakeCamera({0, 0, 0}, {0, 90, 0});
    ExpectNear(right->WorldToScreenPoint({7, 0, 0}), {360, 640, 7});
}

TEST_F(CameraTest, ProjectionPutsTheClipPlanesAtTheEdgesOfDepth) {
    Camera* camera = MakeCamera({1, 2, 3}, {20, 30, 0});
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        // The two distances are the camera's default near and far planes, which must map to -1 and
        // 1. Dividing by w matters for the perspective case.
        for (auto [distance, ndcDepth] : {std::pair{0.3f, -1.0f}, std::pair{1000.0f, 1.0f}}) {
            Vector3 world = camera->ScreenToWorldPoint({100, 200, distance});
            Vector4 clip =
                camera->projectionMatrix() * camera->worldToCameraMatrix() * Vector4(world, 1.0f);
            EXPECT_NEAR(clip.z / clip.w, ndcDepth, 1e-3f) << orthographic << " " << distance;
        }
    }
}

struct RoundTripCase {
    bool orthographic;
    int width, height;
    ViewportRect rect;
};

TEST_F(CameraTest, WorldToScreenAndBackRoundTripsOnAnyScreen) {
    const RoundTripCase cases[] = {
        {false, 720, 1280, {}},
        {true, 720, 1280, {}},
        {false, 1080, 2340, {}},
        {true, 1080, 2340, {}},
        {false, 1536, 2048, {}},
        {true, 2048, 1536, {}},
        {false, 800, 600, {0.25f, 0.1f, 0.5f, 0.8f}},
        {true, 800, 600, {0.25f, 0.1f, 0.5f, 0.8f}},
    };
    const Vector3 points[] = {{0, 0, 0}, {3, -1, 4}, {-6, 2.5f, 9}, {0.5f, 8, -2}};
    Camera* camera = MakeCamera({2, 12, -14}, {35, 20, 5});
    camera->orthographicSize = 9;
    // One camera is reused while the screen, projection and viewport change, so results cached
    // from an earlier case would fail here.
    for (const RoundTripCase& c : cases) {
        Screen::SetSize(c.width, c.height);
        camera->orthographic = c.orthographic;
        camera->rect = c.rect;
        for (const Vector3& point : points) {
            SCOPED_TRACE(testing::Message() << c.orthographic << " " << c.width << "x" << c.height
                                            << " " << math::ToString(point));
            Vector3 screen = camera->WorldToScreenPoint(point);
            ExpectNear(camera->ScreenToWorldPoint(screen), point);
            Ray ray = camera->ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The direction has unit length, so this dot product is the distance along the ray to
            // the spot nearest the point. If the ray passes through the point, GetPoint() returns
            // the point itself.
            float along = glm::dot(point - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f);
            ExpectNear(ray.GetPoint(along), point);
            // The ray starts on the near plane.
            EXPECT_NEAR(glm::dot(ray.origin - camera->transform().position(),
                                 camera->transform().forward()),
                        camera->nearClipPlane, 1e-4f);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera({}, {});  // untagged
    Camera* first = MakeCamera({}, {}, kMainCameraTag);
    Camera* second = MakeCamera({}, {}, kMainCameraTag);
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Switching the first camera back on makes it main again, so the choice doesn't go to
    // whichever was enabled last.
    first->SetEnabled(true);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    first->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), first);

    world.Destroy(&first->gameObject());
    // Destroy() is followed by a frame so that the removal has taken effect before main() is asked
    // again.
    world.Frame();
    EXPECT_EQ(Camera::main(), second);
}

TEST(DepthTextureModeTest, FlagsCombineAndKeepWhatIsSet) {
    DepthTextureMode mode = DepthTextureMode::DepthNormals;
    mode |= DepthTextureMode::Depth;
    EXPECT_TRUE(HasFlag(mode, DepthTextureMode::Depth));
    EXPECT_TRUE(HasFlag(mode, DepthTextureMode::DepthNormals));
    EXPECT_FALSE(HasFlag(mode, DepthTextureMode::MotionVectors));
    mode |= DepthTextureMode::Depth;
    // The two flags are separate bits that add up to 3, and setting Depth a second time changes
    // nothing.
    EXPECT_EQ(static_cast<int>(mode), 3);
}

}  // namespace
}  // namespace engine
