/*
 * Puts the joint into the current physics world on enable and takes it out on disable; world_
 * marks membership and prevents a second Add.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine {

bool CharacterJoint::isConnected() const {
    return entry_ && entry_->constraint;
}

void CharacterJoint::OnEnable() {
    if (!world_ && PhysicsWorld::HasCurrent()) {
        PhysicsWorld::Current().Add(*this);
    }
}

void CharacterJoint::OnDisable() {
    if (world_) {
        world_->Remove(*this);
    }
}

}  // namespace engine
