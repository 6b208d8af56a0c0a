/*
 * Registers the physics components under their scene names and supplies the checked reader for the
 * capsule's axis.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
void CapsuleCollider::ReadAxis(const Json& value, int& axis, LoadContext& ctx) {
    // Starts at y, the same default as CapsuleCollider::direction.
    int read = 1;
    Codec<int>::Read(value, read, ctx);
    // Only 0 to 2 name an axis; a value such as 3 or -1 is reported to the load context.
    if (read < 0 || read > 2) {
        ctx.Fail("0, 1 or 2 (the capsule's axis: x, y or z)");
    }
    axis = read;
}

void RegisterPhysicsTypes(Registry& registry) {
    registry.Component<BoxCollider>("BoxCollider");
    registry.Component<SphereCollider>("SphereCollider");
    registry.Component<CapsuleCollider>("CapsuleCollider");
    registry.Component<Rigidbody>("Rigidbody");
    registry.Component<CharacterJoint>("CharacterJoint");
}

}  // namespace engine
