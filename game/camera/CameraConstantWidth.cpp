/*
 * Fits a camera's orthographic size or vertical field of view to the screen's aspect ratio. Start
 * records the authored values and the design aspect, then fits once; Update repeats the fit only
 * while useUpdate is set. Each fit is computed from the recorded values, not from the previous
 * result, so repeated fits do not add up.
 */
#include "game/camera/CameraConstantWidth.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace Velmora::Utils {

namespace {
// The constants the fit was tuned with, kept so results match to the last digit.
constexpr float kDegToRad = 0.01745329f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    const float hFovInRads = hFovInDeg * kDegToRad;
    return 2.0f * std::atan(std::tan(hFovInRads * 0.5f) / aspectRatio) * kRadToDeg;
}

void CameraConstantWidth::Start() {
    componentCamera = GetComponent<engine::Camera>();
    if (!componentCamera) {
        return;
    }
    // Recorded before the first Refit, which overwrites these camera fields.
    initialSize = componentCamera->orthographicSize;
    targetAspect = DefaultResolution.x / DefaultResolution.y;
    initialFov = componentCamera->fieldOfView;
    horizontalFov = CalcVerticalFov(initialFov, 1.0f / targetAspect);
    // The first fit always keeps the design width.
    Refit(0.0f);
}

void CameraConstantWidth::Update() {
    if (useUpdate) {
        Refit(WidthOrHeight);
    }
}

void CameraConstantWidth::Refit(float widthOrHeight) {
    engine::Camera* camera = componentCamera.get();
    if (!camera) {
        return;
    }
    const float aspect = camera->aspect();
    // Keeping the width on a wider screen would shrink the view's height, so a blend of 1 selects
    // the authored height instead.
    if (KeepDesignView && aspect > targetAspect) {
        widthOrHeight = 1.0f;
    }
    if (camera->orthographic) {
        // At a design aspect of 0.5625, an authored size of 5 becomes 6.25 on a 0.45 screen.
        const float constantWidthSize = initialSize * (targetAspect / aspect);
        camera->orthographicSize =
            engine::math::Lerp(constantWidthSize, initialSize, widthOrHeight);
    } else {
        const float constantWidthFov = CalcVerticalFov(horizontalFov, aspect);
        camera->fieldOfView = engine::math::Lerp(constantWidthFov, initialFov, widthOrHeight);
    }
}

}  // namespace Velmora::Utils
