#pragma once
// How a screen point becomes a world point: the camera's ray through the point meets a plane.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

struct ScreenDepth {
    enum class Kind {
        /// The plane z = Distance.
        DepthPlane,
        /// The horizontal plane y = Distance (a finger dragging over the ground).
        HeightPlane,
    };

    Kind Conversion = Kind::DepthPlane;
    /// Empty: the main camera at the time of the conversion.
    Ref<engine::Camera> Camera;
    float Distance = 0;

    /// The world point under a screen point (pixels, origin bottom left). (0, 0, 0) when the ray
    /// runs parallel to the plane (to within rounding) or there is no camera.
    Vector3 Convert(const Vector2& screenPoint) const;
    /// As Convert, but false (leaving `world` unchanged) where Convert gives its fallback.
    bool TryConvert(const Vector2& screenPoint, Vector3& world) const;

    template <class F>
    static void Fields(F& f) {
        f("Conversion", &ScreenDepth::Conversion);
        f("Camera", &ScreenDepth::Camera);
        f("Distance", &ScreenDepth::Distance);
    }
};

}  // namespace engine
