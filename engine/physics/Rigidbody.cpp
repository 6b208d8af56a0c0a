/*
 * Moves a body in and out of the physics world and applies velocities, forces and explosions to
 * it. Velocity has two homes: the Bullet body once the entry is in the world, and the velocity_
 * and angularVelocity_ fields until then; getters and setters choose by entry_->inWorld. The force
 * methods sync the world first if the body has an entry that is not in Bullet yet.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {
namespace {

// Null unless the body is in Bullet and dynamic, so callers need a single test before pushing it.
btRigidBody* DynamicBody(detail::BodyEntry* entry) {
    if (!entry || !entry->inWorld || entry->kind != detail::BodyKind::Dynamic) {
        return nullptr;
    }
    return entry->body.get();
}

}  // namespace

void Rigidbody::OnEnable() {
    if (!world_ && PhysicsWorld::HasCurrent()) {
        PhysicsWorld::Current().Add(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
    // A body that comes back starts at rest, as a freshly placed one would.
    velocity_ = Vector3(0.0f);
    angularVelocity_ = Vector3(0.0f);
}

Vector3 Rigidbody::velocity() const {
    if (entry_ && entry_->inWorld) {
        return detail::FromBullet(entry_->body->getLinearVelocity());
    }
    return velocity_;
}

// A dynamic body in the world takes the value and is woken, since a sleeping one would not move. A
// body outside the world stores it in the field, and a non-dynamic body in the world ignores it.
void Rigidbody::SetVelocity(const Vector3& value) {
    if (btRigidBody* body = DynamicBody(entry_)) {
        body->setLinearVelocity(detail::ToBullet(value));
        body->activate(true);
    } else if (!entry_ || !entry_->inWorld) {
        velocity_ = value;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (entry_ && entry_->inWorld) {
        return detail::FromBullet(entry_->body->getAngularVelocity());
    }
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (btRigidBody* body = DynamicBody(entry_)) {
        body->setAngularVelocity(detail::ToBullet(value));
        body->activate(true);
    } else if (!entry_ || !entry_->inWorld) {
        angularVelocity_ = value;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (world_ && entry_ && !entry_->inWorld) {
        world_->SyncTransforms();  // a body made this frame gets into Bullet first
    }
    // The flag is tested as well as the entry's kind, so a body just switched to kinematic takes
    // no force even if its entry still says Dynamic.
    btRigidBody* body = isKinematic ? nullptr : DynamicBody(entry_);
    if (!body) {
        return;
    }
    const btVector3 f = detail::ToBullet(force);
    body->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet multiplies a force by the inverse mass, so dividing by it first cancels the
            // mass: at mass 2 the inverse is 0.5, an f of 3 becomes a force of 6, and the
            // acceleration is 3.
            body->applyCentralForce(f / body->getInvMass());
            break;
        // This mode and VelocityChange alter the velocity at once, while the two above accumulate
        // force until the world steps.
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + f);
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    // AddForce would sync too, but the distance below is already read from the Bullet body.
    if (world_ && entry_ && !entry_->inWorld) {
        world_->SyncTransforms();
    }
    const btRigidBody* body = DynamicBody(entry_);
    if (!body || isKinematic) {
        return;
    }
    const Vector3 position = detail::FromBullet(body->getCenterOfMassPosition());
    const float distance = glm::length(position - explosionPosition);
    if (explosionRadius > 0.0f && distance >= explosionRadius) {
        return;
    }
    // Fades linearly: radius 10 and distance 4 give 0.6. A radius of 0 or less means full strength
    // at any distance.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    // Seen from a centre lowered by the modifier, everything nearby flies up as well as out.
    Vector3 direction = position - (explosionPosition - kVectorUp * upwardsModifier);
    const float length = glm::length(direction);
    // A blast at the origin with modifier 1 and a body at (3, 3, 0) gives (3, 4, 0), length 5, so
    // (0.6, 0.8, 0). With no usable length the push goes straight up.
    direction = length > 1e-6f ? direction / length : kVectorUp;
    AddForce(direction * (explosionForce * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    // A body that is not in the world counts as awake.
    return entry_ && entry_->inWorld && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    // Does nothing for a body that is kinematic or not yet in Bullet.
    if (btRigidBody* body = DynamicBody(entry_)) {
        body->activate(true);
    }
}

}  // namespace engine
