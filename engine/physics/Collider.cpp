/*
 * Puts a collider into the current physics world on enable and takes it out on disable, with
 * world_ marking membership, and finds the body it belongs to.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object and climbs through the parents, so the nearest active
    // body wins and a disabled one is passed over.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
            body && body->isActiveAndEnabled()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (!world_ && PhysicsWorld::HasCurrent()) {
        PhysicsWorld::Current().Add(*this);
    }
}

void Collider::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

}  // namespace engine
