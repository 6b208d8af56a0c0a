/*
 * Forwards static scene queries and gravity access to the current PhysicsWorld, so callers need
 * not hold one. Without a world the queries find nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, float maxDistance, unsigned layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers) {
    if (!PhysicsWorld::HasCurrent()) {
        return false;
    }
    return PhysicsWorld::Current().Raycast(ray, maxDistance, layerMask, hit, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                               float radius, unsigned layerMask,
                                               QueryTriggerInteraction triggers) {
    if (!PhysicsWorld::HasCurrent()) {
        return {};
    }
    return PhysicsWorld::Current().OverlapCapsule(point0, point1, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius,
                                              unsigned layerMask,
                                              QueryTriggerInteraction triggers) {
    // A sphere is a capsule whose end points coincide: the world's OverlapCapsule gets a length of
    // 0, below its 1e-6 threshold, and tests a sphere shape.
    return OverlapCapsule(position, position, radius, layerMask, triggers);
}

Vector3 Physics::gravity() {
    // Falls back to 9.81 downwards when no world exists.
    return PhysicsWorld::HasCurrent() ? PhysicsWorld::Current().gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& value) {
    // Without a world the value is dropped, not kept for a world built later.
    if (PhysicsWorld::HasCurrent()) {
        PhysicsWorld::Current().SetGravity(value);
    }
}

}  // namespace engine
