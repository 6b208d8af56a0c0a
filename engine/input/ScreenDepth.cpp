#include "engine/input/ScreenDepth.h"

#include <cmath>

namespace engine {
namespace {
// A camera turned a quarter turn by a float rotation leaves a direction component of about
// 1e-8 rather than 0; such a ray is level with the plane and would land millions of units away.
constexpr float kParallel = 1e-6f;
}  // namespace

bool ScreenDepth::TryConvert(const Vector2& screenPoint, Vector3& world) const {
    engine::Camera* camera = Camera ? Camera.get() : engine::Camera::main();
    if (!camera) {
        return false;
    }
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    const int axis = Conversion == Kind::HeightPlane ? 1 : 2;
    if (std::fabs(ray.direction[axis]) < kParallel) {
        return false;
    }
    // The plane may lie behind the camera; the line through the ray still meets it there.
    const float distance = (Distance - ray.origin[axis]) / ray.direction[axis];
    world = ray.GetPoint(distance);
    world[axis] = Distance;  // exact, free of rounding in the step along the ray
    return true;
}

Vector3 ScreenDepth::Convert(const Vector2& screenPoint) const {
    Vector3 world(0, 0, 0);
    TryConvert(screenPoint, world);
    return world;
}

}  // namespace engine
