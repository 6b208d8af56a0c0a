#pragma once
// The physics world: rigid bodies, colliders and joints of the scene objects, stepped in fixed
// 0.02 s steps by the engine's frame. Build one, hand it to Engine::AddSystem, and the
// components find it through PhysicsWorld::Current(). Without a world colliders do nothing.
//
// Each fixed step: kinematic bodies, and static colliders and triggers that moved, take their
// Transforms' poses (a dynamic body whose Transform was moved by hand is moved along); the
// world steps; dynamic bodies write their poses back into their Transforms (world position and
// rotation; a sleeping body only when a body above it in the hierarchy moved). After the steps
// of a frame each trigger pair that began to overlap calls OnTriggerEnter(other) on every
// component of both objects, once until they separate.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterJoint;
namespace detail {
class PhysicsState;
}

class PhysicsWorld : public EngineSystem {
public:
    /// Becomes the current world; picks up the colliders and bodies already alive.
    PhysicsWorld();
    /// Takes every body out and hands the current slot back to the previous world.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();
    static bool HasCurrent();

    static constexpr float kFixedStep = static_cast<float>(kPhysicsStep);

    void FixedStep(float dt) override;
    void AfterPhysics() override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& value);

    /// Brings Bullet in line with the Transforms and settings now (queries do this themselves).
    void SyncTransforms();

    bool Raycast(const Ray& ray, float maxDistance, unsigned layerMask, RaycastHit& hit,
                 QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                          float radius, unsigned layerMask,
                                          QueryTriggerInteraction triggers);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(CharacterJoint& joint);
    void Remove(CharacterJoint& joint);

    std::unique_ptr<detail::PhysicsState> state_;
    ServiceSlot<PhysicsWorld>::Scope current_{*this};  // last: installed once the rest is built
};

}  // namespace engine
