#pragma once
// Scene queries against the current physics world. Layer masks have bit (1 << layer) set for
// every layer asked for (see engine/core/Layers.h). Queries see every collider that is alive at
// the time of the call, where its Transform puts it now.
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// Whether queries report trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

/// The nearest thing a ray met. The pointers are valid for the current frame.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    GameObject* gameObject = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0.0f;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// The nearest collider on the masked layers within `maxDistance` (infinity allowed) along
    /// the ray. False, with `hit` untouched, when there is none or no physics world.
    static bool Raycast(const Ray& ray, float maxDistance, unsigned layerMask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        unsigned layerMask = Layers::kAll) {
        return Raycast(ray, maxDistance, layerMask, hit);
    }

    /// Every collider on the masked layers that touches the capsule around the segment
    /// point0-point1, including those wholly inside it; each collider once.
    static std::vector<Collider*> OverlapCapsule(
        const Vector3& point0, const Vector3& point1, float radius,
        unsigned layerMask = Layers::kAll,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, unsigned layerMask = Layers::kAll,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static Vector3 gravity();
    static void SetGravity(const Vector3& value);
};

}  // namespace engine
