/*
 * Keeps cameras in a shared instance list and converts points between world, camera and screen
 * space. The viewport in pixels, from pixelRect, feeds the aspect ratio, the projection and the
 * screen conversions, so they agree on its size. World to screen runs through the two matrices;
 * the way back goes through ScreenToNdc and NdcToCameraPlane, which undo the same projection
 * without inverting a matrix.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/InstanceList.h"

namespace engine {

Camera::Camera() {
    InstanceList<Camera>::Add(this);
}

Camera::~Camera() {
    InstanceList<Camera>::Remove(this);
}

Camera* Camera::main() {
    for (Camera* camera : InstanceList<Camera>::All()) {
        if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return InstanceList<Camera>::All();
}

Vector4 Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // A rect of x 0.5 and width 0.5 on a 1920 by 1080 screen starts at pixel 960 and is 960 wide.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Vector4 pixels = pixelRect();
    return pixels.w > 0 ? pixels.z / pixels.w : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // For a unit quaternion the conjugate is the inverse. glm::translate multiplies on the right,
    // so a point is first moved by -position and then rotated.
    Matrix4 inverseRotation = glm::mat4_cast(glm::conjugate(t.rotation()));
    return glm::translate(inverseRotation, -t.position());
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float halfWidth = orthographicSize * aspect();
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize,
                               nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane,
                                 farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    // Through the same matrices the renderer draws with, so a point lands on its own pixel.
    Vector4 view = worldToCameraMatrix() * Vector4(worldPoint, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    Vector2 ndc = Vector2(clip.x, clip.y) / clip.w;
    Vector4 pixels = pixelRect();
    return {pixels.x + (ndc.x + 1.0f) * 0.5f * pixels.z,
            pixels.y + (ndc.y + 1.0f) * 0.5f * pixels.w, view.z};
}

Vector2 Camera::ScreenToNdc(const Vector3& screenPoint) const {
    Vector4 pixels = pixelRect();
    // An empty viewport yields 0.5, which becomes 0 below: the centre, not a division by zero.
    float x = pixels.z > 0 ? (screenPoint.x - pixels.x) / pixels.z : 0.5f;
    float y = pixels.w > 0 ? (screenPoint.y - pixels.y) / pixels.w : 0.5f;
    return {x * 2.0f - 1.0f, y * 2.0f - 1.0f};
}

Vector3 Camera::NdcToCameraPlane(const Vector2& ndc) const {
    // Half the view height at depth 1: a field of view of 90 degrees gives tan(45) = 1.
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    return {ndc.x * halfHeight * aspect(), ndc.y * halfHeight, orthographic ? 0.0f : 1.0f};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    Vector3 onPlane = NdcToCameraPlane(ScreenToNdc(screenPoint));
    const float depth = screenPoint.z;
    // Perspective offsets grow with depth, so the whole vector is scaled; in an orthographic view
    // depth moves only z.
    Vector3 local = orthographic ? Vector3(onPlane.x, onPlane.y, depth) : onPlane * depth;
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    Vector3 onPlane = NdcToCameraPlane(ScreenToNdc(screenPoint));
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    Ray ray;
    if (orthographic) {
        ray.origin = t.position() + rotation * Vector3(onPlane.x, onPlane.y, nearClipPlane);
        ray.direction = rotation * kVectorForward;
    } else {
        // onPlane has z 1, so scaling it by the near distance lands on the near plane.
        ray.origin = t.position() + rotation * (onPlane * nearClipPlane);
        ray.direction = glm::normalize(rotation * onPlane);
    }
    return ray;
}

}  // namespace engine
