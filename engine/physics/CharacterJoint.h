#pragma once
// A ball-and-socket joint with twist and swing limits, the kind a limp character's bones hang
// from. It sits on the child bone and ties it to `connectedBody`; the rest pose is the pose the
// two bodies have when the joint comes alive, so copy the pose first, then activate.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointEntry;
}

class CharacterJoint : public Component {
public:
    /// The body this one hangs from; left empty, a fixed point in the world. Once the body it
    /// was tied to is destroyed the joint lets go.
    Ref<Rigidbody> connectedBody;
    /// Pivot in this object's local coordinates.
    Vector3 anchor{0, 0, 0};
    /// Twist axis and the axis of the first swing, local to this object.
    Vector3 axis{1, 0, 0};
    Vector3 swingAxis{0, 1, 0};
    /// Degrees of twist about `axis`, below and above the rest pose.
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    /// Degrees of swing about `swingAxis` and about the axis normal to both.
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    /// Whether the two tied bodies still collide with each other. Left off, the joint also
    /// makes them one figure with every body tied to either by joints left off the same way,
    /// and no two bodies of one figure collide (a limp character's limbs pass each other).
    bool enableCollision = false;

    /// True while the joint holds the two bodies together in a world.
    bool isConnected() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::JointEntry* entry_ = nullptr;

public:
    template <class F>
    static void Fields(F& f) {
        f("connectedBody", &CharacterJoint::connectedBody);
        f("anchor", &CharacterJoint::anchor);
        f("axis", &CharacterJoint::axis);
        f("swingAxis", &CharacterJoint::swingAxis);
        f("lowTwistLimit", &CharacterJoint::lowTwistLimit);
        f("highTwistLimit", &CharacterJoint::highTwistLimit);
        f("swing1Limit", &CharacterJoint::swing1Limit);
        f("swing2Limit", &CharacterJoint::swing2Limit);
        f("enableCollision", &CharacterJoint::enableCollision);
    }
};

}  // namespace engine
