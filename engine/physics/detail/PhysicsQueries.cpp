// Ray and overlap queries. Bullet narrows the candidates by their boxes; the callbacks below
// keep only colliders on the asked layers, child by child for compound bodies.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {
namespace {

// Finds the nearest collider along a ray. Bullet asks needsCollision once per object whose box the
// ray meets, then calls addSingleResult for the shapes it strikes; the base class keeps the
// nearest fraction and normal, and hitCollider is set alongside them so all three describe the
// same hit.
class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, unsigned mask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsState::MayAnswer(static_cast<btCollisionObject*>(proxy->m_clientObject),
                                       mask_, hitTriggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        // For a compound, Bullet puts the child's index in m_triangleIndex; without shape info the
        // index stays -1, meaning the object's shape as a whole.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = PhysicsState::ColliderAt(result.m_collisionObject, child);
        if (!collider || !PhysicsState::Answers(*collider, mask_, hitTriggers_)) {
            // Handing back the unchanged fraction leaves the ray at its present length, so a
            // collider behind the rejected one can still be found.
            return m_closestHitFraction;
        }
        hitCollider = collider;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }

    Collider* hitCollider = nullptr;

private:
    unsigned mask_;
    bool hitTriggers_;
};

// Collects the colliders that touch a probe, each listed once however many contact points Bullet
// reports for it.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    // The probe is held by reference and must outlive the callback.
    OverlapCallback(const btCollisionObject& probe, unsigned mask, bool hitTriggers)
        : probe_(probe), mask_(mask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsState::MayAnswer(static_cast<btCollisionObject*>(proxy->m_clientObject),
                                       mask_, hitTriggers_);
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrap0, int,
                             int index0, const btCollisionObjectWrapper* wrap1, int,
                             int index1) override {
        // Bullet may pass the two objects in either order, so the probe is recognised by address
        // and the child index is taken from the other side.
        const bool firstIsProbe = wrap0->getCollisionObject() == &probe_;
        const btCollisionObject* other =
            firstIsProbe ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        Collider* collider = PhysicsState::ColliderAt(other, firstIsProbe ? index1 : index0);
        if (collider && PhysicsState::Answers(*collider, mask_, hitTriggers_) &&
            seen_.insert(collider).second) {
            found.push_back(collider);
        }
        return 0;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject& probe_;
    unsigned mask_;
    bool hitTriggers_;
    std::unordered_set<const Collider*> seen_;
};

}  // namespace

// Decides for a single collider. With mask 9 (binary 1001) layers 0 and 3 pass; a layer outside 0
// to 31 never does, which also keeps the shift defined.
bool PhysicsState::Answers(const Collider& collider, unsigned layerMask, bool hitTriggers) {
    const int layer = collider.gameObject().layer;
    if (layer < 0 || layer >= 32 || ((layerMask >> layer) & 1u) == 0) {
        return false;
    }
    return hitTriggers || !collider.isTrigger;
}

// A first test on the whole object, before any shape is looked at. A compound passes if one child
// answers, so the callbacks must test the child actually struck again.
bool PhysicsState::MayAnswer(const btCollisionObject* object, unsigned layerMask,
                             bool hitTriggers) {
    const auto* entry =
        object ? static_cast<const PhysicsEntry*>(object->getUserPointer()) : nullptr;
    // A body without colliders sits in the world with a placeholder sphere, which no query may
    // hit.
    if (!entry || !entry->solid) {
        return false;
    }
    if (!entry->isBody) {
        return Answers(*static_cast<const ColliderEntry*>(entry)->collider, layerMask, hitTriggers);
    }
    for (const ColliderEntry* child : static_cast<const BodyEntry*>(entry)->children) {
        if (Answers(*child->collider, layerMask, hitTriggers)) {
            return true;
        }
    }
    return false;
}

// Leaves `hit` untouched when it returns false.
bool PhysicsState::Raycast(const Ray& ray, float maxDistance, unsigned layerMask, bool hitTriggers,
                           RaycastHit& hit) {
    const float length = glm::length(ray.direction);
    // The comparisons are written negated so that NaN fails them too.
    if (!(maxDistance > 0.0f) || !(length > 0.0f) || !std::isfinite(length)) {
        return false;
    }
    // Distances are in world units whatever the length of the given direction.
    const Vector3 direction = ray.direction / length;
    // Bullet needs an end point, and measures hits as a share of the whole length: a ray ends
    // just past the farthest collider, so an endless or vast one keeps its precision.
    const float reach = std::min(maxDistance, ReachOfWorld(ray.origin));
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * reach);
    RayCallback callback(from, to, layerMask, hitTriggers);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.hitCollider) {
        return false;
    }
    hit.collider = callback.hitCollider;
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.gameObject = &hit.collider->gameObject();
    // The fraction is a share of `reach`, not of maxDistance: 0.25 along a reach of 40 is a
    // distance of 10.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = ray.origin + direction * hit.distance;
    const Vector3 normal = FromBullet(callback.m_hitNormalWorld);
    // A zero normal cannot be normalised, so the hit then faces back along the ray.
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : -direction;
    return true;
}

// The probe is a temporary object that never joins the world, and its shape is only borrowed for
// the call.
std::vector<Collider*> PhysicsState::Overlap(btCollisionShape& probeShape, const btTransform& where,
                                             unsigned layerMask, bool hitTriggers) {
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    probe.setWorldTransform(where);
    OverlapCallback callback(probe, layerMask, hitTriggers);
    world_->contactTest(&probe, callback);
    // A member is not moved out by a plain return, so without std::move the list would be copied.
    return std::move(callback.found);
}

}  // namespace engine::detail
