#pragma once
// The rig that holds the game's camera: two target angles (pitch, yaw) that the shown rotation
// approaches with frame-rate independent damping, and the win view.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class MovingCamera : public engine::Component {
public:
    /// The live rig of the current level scene; empty once that rig is destroyed.
    static inline engine::Ref<MovingCamera> Instance;

    /// Approach rate per second; a negative value snaps to the targets every frame.
    float Damping = 10;
    float PitchSensitivity = 0.05f;
    bool PitchClamp = true;
    float PitchMin = -45;
    float PitchMax = 45;
    float YawSensitivity = 0.05f;
    bool YawClamp = false;
    float YawMin = -90;
    float YawMax = 90;

    /// A drag delta: a positive y tilts the view up, a positive x raises the yaw.
    void Rotate(const engine::Vector2& delta);
    /// Aims the targets along a direction, turning the short way round. A zero direction has
    /// no heading and is ignored.
    void RotateToDirection(const engine::Vector3& xyz);
    /// Perspective, camera 5 units behind the pivot, pivot at height 1.25, view held at 20°.
    void WinCamera();

    float TargetPitch() const { return pitch; }
    float TargetYaw() const { return yaw; }
    float CurrentPitch() const { return currentPitch; }
    float CurrentYaw() const { return currentYaw; }
    engine::Camera* Cam() const { return cam.get(); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    static engine::Camera* FindMainCamera();

    float pitch = 0;
    float yaw = 0;
    float currentPitch = 0;
    float currentYaw = 0;
    engine::Ref<engine::Camera> cam;
    bool isDuplicate_ = false;

public:
    template <class F>
    static void Fields(F& f) {
        f("Damping", &MovingCamera::Damping);
        f("PitchSensitivity", &MovingCamera::PitchSensitivity);
        f("PitchClamp", &MovingCamera::PitchClamp);
        f("PitchMin", &MovingCamera::PitchMin);
        f("PitchMax", &MovingCamera::PitchMax);
        f("YawSensitivity", &MovingCamera::YawSensitivity);
        f("YawClamp", &MovingCamera::YawClamp);
        f("YawMin", &MovingCamera::YawMin);
        f("YawMax", &MovingCamera::YawMax);
    }
};
