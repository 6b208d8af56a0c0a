#pragma once
// Keeps the view's width what it is at the design resolution: on a narrower screen the view
// grows taller instead of losing its sides. Orthographic cameras are fitted through their size,
// perspective ones through their vertical field of view.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Velmora::Utils {

class CameraConstantWidth : public engine::Component {
public:
    engine::Vector2 DefaultResolution{720, 1280};
    /// Blend of the per-frame refit: 0 keeps the design width, 1 keeps the authored height.
    float WidthOrHeight = 0;
    bool useUpdate = false;
    /// On a screen wider than the design the authored height is kept instead of the width, so
    /// the design's whole view stays on screen at every shape (the sides show more).
    bool KeepDesignView = false;

    void Start() override;
    void Update() override;

private:
    /// Vertical field of view (degrees) for a horizontal one at this aspect ratio; with the
    /// reciprocal aspect it turns a vertical field of view into the horizontal one.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);
    void Refit(float widthOrHeight);

    engine::Ref<engine::Camera> componentCamera;
    float initialSize = 0;
    float targetAspect = 0;
    float initialFov = 0;
    float horizontalFov = 120;

public:
    template <class F>
    static void Fields(F& f) {
        f("DefaultResolution", &CameraConstantWidth::DefaultResolution);
        f("WidthOrHeight", &CameraConstantWidth::WidthOrHeight);
        f("useUpdate", &CameraConstantWidth::useUpdate);
        f("KeepDesignView", &CameraConstantWidth::KeepDesignView);
    }
};

}  // namespace Velmora::Utils
