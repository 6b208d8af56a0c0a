/*
 * Runs the fixed step and the scene queries on a PhysicsState, which keeps an entry for each
 * collider, body and joint. Components come and go through Add and Remove, which keep their world_
 * and entry_ pointers in line with that state. Steps and queries push the Transforms' poses into
 * the state before using it. Trigger pairs are collected during the step but dispatched later, in
 * AfterPhysics.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<detail::PhysicsState>()), current_(*this) {
    if (!Engine::HasCurrent()) {
        return;
    }
    // Components that came alive before the world was built join it now.
    for (Component* component : Engine::Current().allComponents()) {
        if (!component || !component->isActiveAndEnabled()) {
            continue;
        }
        // A component whose world_ is already set stays with the world that holds it, so it never
        // has entries in two worlds.
        if (auto* collider = dynamic_cast<Collider*>(component); collider && !collider->world_) {
            Add(*collider);
        } else if (auto* body = dynamic_cast<Rigidbody*>(component); body && !body->world_) {
            Add(*body);
        } else if (auto* joint = dynamic_cast<CharacterJoint*>(component);
                   joint && !joint->world_) {
            Add(*joint);
        }
    }
}

// Clears the pointers of every registered component, so one that outlives the world does not call
// Remove on it from OnDisable and can join another world later. The state is freed last because
// the loops walk its entries.
PhysicsWorld::~PhysicsWorld() {
    for (const auto& entry : state_->colliders()) {
        entry->collider->world_ = nullptr;
        entry->collider->entry_ = nullptr;
    }
    for (const auto& entry : state_->bodies()) {
        entry->rigidbody->world_ = nullptr;
        entry->rigidbody->entry_ = nullptr;
    }
    for (const auto& entry : state_->joints()) {
        entry->joint->world_ = nullptr;
        entry->joint->entry_ = nullptr;
    }
    state_.reset();
}

PhysicsWorld& PhysicsWorld::Current() {
    PhysicsWorld* world = ServiceSlot<PhysicsWorld>::installed();
    // The assert stops debug builds; where it is compiled out, the throw keeps a null pointer from
    // being dereferenced.
    assert(world && "no physics world");
    if (!world) {
        throw std::logic_error("no physics world");
    }
    return *world;
}

bool PhysicsWorld::HasCurrent() {
    return ServiceSlot<PhysicsWorld>::installed() != nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
    // The order matters: moved Transforms must reach Bullet before the step, and its results go
    // back to the Transforms before overlaps are gathered.
    state_->Push();
    state_->Step(dt);
    state_->Pull();
    state_->CollectTriggerPairs();
}

void PhysicsWorld::AfterPhysics() {
    state_->DispatchTriggerEnters();
}

Vector3 PhysicsWorld::gravity() const {
    return state_->gravity();
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    state_->SetGravity(value);
}

void PhysicsWorld::SyncTransforms() {
    state_->Push();
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, unsigned layerMask, RaycastHit& hit,
                           QueryTriggerInteraction triggers) {
    // Without this push the ray would meet colliders where they were at the last sync, not where
    // their Transforms are now.
    state_->Push();
    return state_->Raycast(ray, maxDistance, layerMask,
                           triggers == QueryTriggerInteraction::Collide, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                                    float radius, unsigned layerMask,
                                                    QueryTriggerInteraction triggers) {
    const Vector3 axis = point1 - point0;
    const float length = glm::length(axis);
    // The negated comparison also rejects a NaN radius, and an infinite or NaN end point shows up
    // as a non-finite length.
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !std::isfinite(length)) {
        return {};
    }
    state_->Push();
    // A radius of 0 is raised to 1e-4, so a point or segment query still has a small extent.
    const float r = std::max(radius, 1e-4f);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide;
    // Points this close give no reliable direction for axis / length below, so a sphere at point0
    // replaces the capsule.
    if (length < 1e-6f) {
        btSphereShape sphere(r);
        return state_->Overlap(sphere,
                               btTransform(btQuaternion::getIdentity(), detail::ToBullet(point0)),
                               layerMask, hitTriggers);
    }
    // Bullet's capsule is centred on its origin along y, and its height leaves out the caps.
    // Points (0, 0, 0) and (4, 0, 0) give height 4, a turn from y onto x and the centre (2, 0, 0).
    btCapsuleShape capsule(r, length);
    const btQuaternion turn = shortestArcQuat(btVector3(0, 1, 0), detail::ToBullet(axis / length));
    const btTransform where(turn, detail::ToBullet(point0 + axis * 0.5f));
    return state_->Overlap(capsule, where, layerMask, hitTriggers);
}

void PhysicsWorld::Add(Collider& collider) {
    collider.world_ = this;
    collider.entry_ = state_->Add(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    // The state needs entry_ to find what to remove, so the pointers are cleared only afterwards.
    state_->Remove(collider.entry_);
    collider.world_ = nullptr;
    collider.entry_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody& body) {
    body.world_ = this;
    body.entry_ = state_->Add(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    state_->Remove(body.entry_);
    body.world_ = nullptr;
    body.entry_ = nullptr;
}

void PhysicsWorld::Add(CharacterJoint& joint) {
    joint.world_ = this;
    joint.entry_ = state_->Add(joint);
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
    state_->Remove(joint.entry_);
    // With world_ null again, a later OnEnable can add the joint anew.
    joint.world_ = nullptr;
    joint.entry_ = nullptr;
}

}  // namespace engine
