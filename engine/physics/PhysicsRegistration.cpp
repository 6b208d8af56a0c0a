#include "engine/physics/PhysicsRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

template <class C>
TypeBuilder<C> ColliderFields(TypeBuilder<C> builder) {
    return builder.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
}

void ReadDirection(CapsuleCollider& capsule, const Json& value, LoadContext& ctx) {
    int direction = 1;
    Codec<int>::Read(value, direction, ctx);
    if (direction < 0 || direction > 2) {
        ctx.Fail("0, 1 or 2 (the capsule's axis: x, y or z)");
    }
    capsule.direction = direction;
}

}  // namespace

void RegisterPhysicsTypes(Registry& registry) {
    ColliderFields(registry.Component<BoxCollider>("BoxCollider"))
        .Field("size", &BoxCollider::size);
    ColliderFields(registry.Component<SphereCollider>("SphereCollider"))
        .Field("radius", &SphereCollider::radius);
    ColliderFields(registry.Component<CapsuleCollider>("CapsuleCollider"))
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction",
               std::function<void(CapsuleCollider&, const Json&, LoadContext&)>(ReadDirection));
    registry.Component<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
    registry.Component<CharacterJoint>("CharacterJoint")
        .Field("connectedBody", &CharacterJoint::connectedBody)
        .Field("anchor", &CharacterJoint::anchor)
        .Field("axis", &CharacterJoint::axis)
        .Field("swingAxis", &CharacterJoint::swingAxis)
        .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
        .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
        .Field("swing1Limit", &CharacterJoint::swing1Limit)
        .Field("swing2Limit", &CharacterJoint::swing2Limit)
        .Field("enableCollision", &CharacterJoint::enableCollision);
}

}  // namespace engine
