// Joints: a cone-twist constraint per CharacterJoint, built once both bodies are in the world
// and rebuilt when its settings change. Its rest pose is the pose at the moment it is built.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {
namespace {

constexpr float kMaxSwingDegrees = 180.0f;

JointSettings SettingsOf(const CharacterJoint& joint) {
    return {joint.connectedBody.get(), joint.anchor,        joint.axis,
            joint.swingAxis,           joint.lowTwistLimit, joint.highTwistLimit,
            joint.swing1Limit,         joint.swing2Limit,   joint.enableCollision};
}

Vector3 AnyNormalTo(const Vector3& v) {
    Vector3 other = std::abs(v.x) < 0.9f ? kVectorRight : kVectorUp;
    return glm::normalize(glm::cross(v, other));
}

/// The joint's frame in world space: x along the twist axis, y along the first swing axis.
btTransform JointFrame(const Transform& transform, const JointSettings& settings) {
    Vector3 twist = transform.TransformDirection(settings.axis);
    twist = glm::length(twist) > 1e-6f ? glm::normalize(twist) : kVectorRight;
    Vector3 swing = transform.TransformDirection(settings.swingAxis);
    swing -= twist * glm::dot(swing, twist);
    swing = glm::length(swing) > 1e-6f ? glm::normalize(swing) : AnyNormalTo(twist);
    const Vector3 third = glm::cross(twist, swing);
    const btMatrix3x3 basis(twist.x, swing.x, third.x, twist.y, swing.y, third.y, twist.z, swing.z,
                            third.z);
    return btTransform(basis, ToBullet(transform.TransformPoint(settings.anchor)));
}

float SwingSpan(float degrees) {
    return std::clamp(std::abs(degrees), 0.0f, kMaxSwingDegrees) * math::kDeg2Rad;
}

}  // namespace

void PhysicsState::SyncJoint(JointEntry& entry) {
    const JointSettings settings = SettingsOf(*entry.joint);
    // While no body came or went, looking the two bodies up again would find the same ones.
    if (entry.constraint && entry.bodiesSeen == bodyChanges_ && settings == entry.settings) {
        return;
    }
    entry.bodiesSeen = bodyChanges_;
    const auto self = bodyByOwner_.find(&entry.joint->gameObject());
    BodyEntry* body = self != bodyByOwner_.end() ? self->second : nullptr;
    BodyEntry* connected = nullptr;
    if (settings.connected) {
        auto it = bodyByOwner_.find(&settings.connected->gameObject());
        if (it != bodyByOwner_.end() && it->second->rigidbody == settings.connected) {
            connected = it->second;
        }
    }
    if (entry.constraint && settings == entry.settings && body == entry.self &&
        connected == entry.connected) {
        return;
    }
    // A limb whose other end was destroyed falls free rather than hanging from thin air.
    if (!settings.connected && entry.settings.connected) {
        entry.orphaned = true;
    } else if (settings.connected) {
        entry.orphaned = false;
    }
    BreakJoint(entry);
    const bool ready = body && body->inWorld && body != connected && !entry.orphaned &&
                       (!settings.connected || (connected && connected->inWorld));
    if (ready) {
        entry.self = body;
        entry.connected = connected;
        BuildJoint(entry, settings);
    }
}

void PhysicsState::BuildJoint(JointEntry& entry, const JointSettings& settings) {
    btRigidBody& self = *entry.self->body;
    btRigidBody& other =
        entry.connected ? *entry.connected->body : btTypedConstraint::getFixedBody();
    const btTransform world = JointFrame(entry.joint->gameObject().transform(), settings);
    // Bullet's twist limit is symmetric; turning the connected frame to the middle of the range
    // makes [low, high] about the rest pose into [-half, half] about that middle.
    const float low = std::min(settings.lowTwist, settings.highTwist) * math::kDeg2Rad;
    const float high = std::max(settings.lowTwist, settings.highTwist) * math::kDeg2Rad;
    const btTransform middle(btQuaternion(btVector3(1, 0, 0), 0.5f * (low + high)));
    const btTransform frameOther = other.getWorldTransform().inverse() * world * middle;
    const btTransform frameSelf = self.getWorldTransform().inverse() * world;
    entry.constraint = std::make_unique<btConeTwistConstraint>(other, self, frameOther, frameSelf);
    // Bullet's first swing span turns about the frame's z axis, the second about its y axis.
    entry.constraint->setLimit(SwingSpan(settings.swing2), SwingSpan(settings.swing1),
                               0.5f * (high - low));
    world_->addConstraint(entry.constraint.get(), !settings.enableCollision);
    figuresStale_ = true;
    entry.self->joints.push_back(&entry);
    if (entry.connected) {
        entry.connected->joints.push_back(&entry);
    }
    entry.settings = settings;
}

void PhysicsState::BreakJoint(JointEntry& entry) {
    if (entry.constraint) {
        world_->removeConstraint(entry.constraint.get());
        entry.constraint.reset();
        figuresStale_ = true;
    }
    if (entry.self) {
        std::erase(entry.self->joints, &entry);
    }
    if (entry.connected) {
        std::erase(entry.connected->joints, &entry);
    }
    entry.self = nullptr;
    entry.connected = nullptr;
}

}  // namespace engine::detail
