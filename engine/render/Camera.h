#pragma once
// A camera: projection, viewport and the conversions between world and screen. The camera looks
// along its object's local +Z with Y up and X right (a left-handed view). Screen points are
// pixels with the origin at the bottom left of the screen.
#include <cstdint>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Extra buffers a camera asks the renderer for; flags combine with | .
enum class DepthTextureMode : std::uint32_t {
    None = 0,
    Depth = 1,
    DepthNormals = 2,
    MotionVectors = 4,
};

constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<std::uint32_t>(a) |
                                         static_cast<std::uint32_t>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<std::uint32_t>(a) &
                                         static_cast<std::uint32_t>(b));
}
constexpr DepthTextureMode& operator|=(DepthTextureMode& a, DepthTextureMode b) {
    return a = a | b;
}
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
    return (mode & flag) == flag;
}

/// The part of the screen a camera draws into, as fractions of the screen (0..1).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;

    template <class F>
    static void Fields(F& f) {
        f("x", &ViewportRect::x);
        f("y", &ViewportRect::y);
        f("width", &ViewportRect::width);
        f("height", &ViewportRect::height);
    }
};

/// The tag that marks the camera the game sees through.
inline constexpr const char* kMainCameraTag = "MainCamera";

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    bool orthographic = false;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ViewportRect rect;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    Color backgroundColor = Color::FromBytes(49, 77, 121);

    /// The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    /// Every camera that exists, in creation order (the renderer filters the live ones).
    static const std::vector<Camera*>& allCameras();

    /// The viewport in screen pixels: x, y of its bottom-left corner, then width and height.
    Vector4 pixelRect() const;
    /// Viewport width / height in pixels.
    float aspect() const;

    /// World to camera space (+Z forward); the object's scale does not enter.
    Matrix4 worldToCameraMatrix() const;
    /// Camera space to clip space; depth -1 at the near plane, +1 at the far plane.
    Matrix4 projectionMatrix() const;

    /// x, y in screen pixels; z is the distance in front of the camera along its view axis.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    /// The inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    /// The ray from the near plane through a screen point (z is ignored).
    Ray ScreenPointToRay(const Vector3& screenPoint) const;

private:
    /// Screen pixels to the viewport's -1..1 range.
    Vector2 ScreenToNdc(const Vector3& screenPoint) const;
    /// A camera-space point at depth 1 (perspective) or 0 (orthographic) under an NDC point.
    Vector3 NdcToCameraPlane(const Vector2& ndc) const;

public:
    template <class F>
    static void Fields(F& f) {
        f("orthographic", &Camera::orthographic);
        f("fieldOfView", &Camera::fieldOfView);
        f("orthographicSize", &Camera::orthographicSize);
        f("nearClipPlane", &Camera::nearClipPlane);
        f("farClipPlane", &Camera::farClipPlane);
        f("rect", &Camera::rect);
        f("backgroundColor", &Camera::backgroundColor);
        f("depthTextureMode", &Camera::depthTextureMode, ReadDepthTextureMode);
    }

private:
    /// One flag, or an array of flags to combine.
    static void ReadDepthTextureMode(const Json& j, DepthTextureMode& out, LoadContext& ctx);
};

}  // namespace engine
