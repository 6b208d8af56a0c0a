/*
 * Turns the camera rig toward a target pitch and yaw. Rotate and RotateToDirection change only the
 * targets; LateUpdate clamps them and then moves the shown angles closer. The first rig to wake
 * claims Instance, and another one waking while it lives destroys its own object. WinCamera holds
 * the pitch through the clamp limits and moves the camera and the pivot separately.
 */
#include "game/camera/MovingCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/settings/ComfortSettings.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kWinPitch = 20.0f;
constexpr float kWinCameraZ = -5.0f;
constexpr float kWinRigHeight = 1.25f;
constexpr float kWinMoveSeconds = 0.25f;

}  // namespace

void MovingCamera::Awake() {
    if (Instance && Instance.get() != this) {
        // Destruction may not take effect at once, so the flag keeps LateUpdate from turning this
        // rig in the meantime.
        isDuplicate_ = true;
        engine::Destroy(&gameObject());
    } else {
        Instance = this;
    }
    cam = FindMainCamera();
}

engine::Camera* MovingCamera::FindMainCamera() {
    if (engine::Camera* live = engine::Camera::main()) {
        return live;
    }
    // While a scene is being built the camera below the rig is not awake yet, so look for the
    // tagged camera that is about to be live.
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        const engine::GameObject& object = camera->gameObject();
        if (camera->IsAlive() && camera->enabled() && !object.destroyPending() &&
            object.activeInHierarchy() && object.CompareTag(engine::kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

void MovingCamera::Start() {
    Vector3 euler = transform().eulerAngles();
    pitch = euler.x;
    yaw = euler.y;
    // Starting the shown angles on the targets avoids a swing on the first frame.
    currentPitch = pitch;
    currentYaw = yaw;
}

void MovingCamera::LateUpdate() {
    if (isDuplicate_) {
        return;
    }
    if (PitchClamp) {
        // std::clamp needs a lower bound no greater than the upper one; if the limits are crossed,
        // the minimum wins.
        pitch = std::clamp(pitch, PitchMin, std::max(PitchMin, PitchMax));
    }
    if (YawClamp) {
        yaw = std::clamp(yaw, YawMin, std::max(YawMin, YawMax));
    }
    const float dt = engine::Time::deltaTime();
    // Reduced motion: the rig turns at once instead of swinging round.
    float f =
        Damping < 0 || ComfortSettings::ReducedMotion() ? 1.0f : 1.0f - std::exp(-Damping * dt);
    // With Damping 10, a 0.1 s frame covers 1 - e^-1, about 63% of the gap, and two 0.05 s frames
    // together cover the same share.
    f = engine::math::Clamp01(f);
    currentPitch += (pitch - currentPitch) * f;
    currentYaw += (yaw - currentYaw) * f;
    transform().SetLocalEulerAngles({currentPitch, currentYaw, 0});
}

void MovingCamera::Rotate(const Vector2& delta) {
    pitch -= PitchSensitivity * delta.y;
    yaw += YawSensitivity * delta.x;
}

void MovingCamera::RotateToDirection(const Vector3& xyz) {
    const float length = glm::length(xyz);
    // Written as a negated comparison so that a NaN length is rejected along with zero.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return;
    }
    const float heading = std::atan2(xyz.x, xyz.z) * engine::math::kRad2Deg;
    // Negative pitch looks up, so straight up gives -90 until LateUpdate clamps it. The inner
    // clamp keeps rounding from pushing the ratio outside asin's domain.
    pitch = -std::asin(std::clamp(xyz.y / length, -1.0f, 1.0f)) * engine::math::kRad2Deg;
    // The yaw is not wrapped: from 350 toward a heading of 10 it becomes 370, so the shown angle
    // moves 20 degrees instead of going back 340.
    yaw += engine::math::DeltaAngle(yaw, heading);
}

void MovingCamera::WinCamera() {
    // Awake may have found no camera, so the search is repeated here.
    if (!cam) {
        cam = FindMainCamera();
    }
    // Equal limits make LateUpdate's clamp hold the target pitch at this angle whatever Rotate
    // adds, as long as PitchClamp is on.
    PitchMin = kWinPitch;
    PitchMax = kWinPitch;
    if (ComfortSettings::ReducedMotion()) {
        // The win view is taken at once, with no swing into it.
        if (cam) {
            cam->orthographic = false;
            Vector3 at = cam->transform().localPosition();
            at.z = kWinCameraZ;
            cam->transform().SetLocalPosition(at);
        }
        Vector3 rig = transform().localPosition();
        rig.y = kWinRigHeight;
        transform().SetLocalPosition(rig);
        return;
    }
    if (cam) {
        cam->orthographic = false;
        engine::TweenMoveAxis(cam->transform(), engine::Axis::Z, kWinCameraZ, kWinMoveSeconds,
                              engine::Space::Local);
    }
    engine::TweenMoveAxis(transform(), engine::Axis::Y, kWinRigHeight, kWinMoveSeconds,
                          engine::Space::Local);
}
