#pragma once
// Scene-file field tables of the physics components.
namespace engine {

class Registry;

/// Registers BoxCollider, SphereCollider, CapsuleCollider, Rigidbody and CharacterJoint.
void RegisterPhysicsTypes(Registry& registry);

}  // namespace engine
