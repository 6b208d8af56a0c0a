// Rigid bodies: settings, compound shapes and poses.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"

namespace engine::detail {
namespace {

constexpr float kLightest = 1e-4f;
// Below these speeds (units and radians per second) for two seconds a body falls asleep.
// Bullet's own 0.8 and 1.0 freeze props that still roll slowly; at 0.1 a settled pile of boxes
// keeps shivering above the line and never sleeps.
constexpr float kSleepLinear = 0.2f;
constexpr float kSleepAngular = 0.2f;

BodySettings SettingsOf(const Rigidbody& body) {
    return {body.mass, body.drag, body.angularDrag, body.useGravity, body.isKinematic};
}

/// The share of speed a body keeps over one step of `dt` against `drag`.
float KeptAgainst(float drag, float dt) {
    return std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
}

int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

void PhysicsState::SyncBody(BodyEntry& entry) {
    const Transform& transform = entry.owner->transform();
    // A body that was neither moved nor re-parented since the last look (most are asleep or
    // static props) keeps its depth and placement.
    const std::uint64_t stamp = transform.WatchWorld();
    const bool unmoved = stamp == entry.worldSeen;
    entry.worldSeen = stamp;
    if (!unmoved) {
        entry.depth = DepthOf(transform);
    }
    const BodySettings settings = SettingsOf(*entry.rigidbody);
    if (entry.dirty || !entry.inWorld || settings != entry.settings) {
        RebuildBody(entry, settings);
        return;
    }
    if (const Placement placement = unmoved ? entry.placement : PlacementOf(transform);
        placement != entry.placement) {
        if (entry.kind == BodyKind::Kinematic) {
            // Bullet works out the kinematic body's velocity from this move over the step.
            entry.body->setWorldTransform(ToBullet(placement));
            world_->updateSingleAabb(entry.body.get());
            entry.placement = placement;
        } else {
            Teleport(entry, placement);
        }
    }
    if (entry.owner->layer != entry.layer) {
        entry.layer = entry.owner->layer;
        entry.body->getBroadphaseHandle()->m_collisionFilterGroup = FilterGroup(entry, entry.layer);
    }
}

btCollisionShape* PhysicsState::BodyShape(BodyEntry& entry) {
    if (entry.children.empty()) {
        return shapeless_.get();
    }
    // One centred collider on the body's own object needs no compound around it: Bullet's
    // pairwise algorithms and exact inertia then apply to the shape itself.
    const ColliderEntry& only = *entry.children.front();
    if (entry.children.size() == 1 && only.owner == entry.owner &&
        only.offset == btTransform::getIdentity()) {
        return only.shape.get();
    }
    return entry.compound.get();
}

void PhysicsState::RebuildBody(BodyEntry& entry, const BodySettings& settings) {
    Rigidbody& rigidbody = *entry.rigidbody;
    btVector3 linear = ToBullet(rigidbody.velocity_);
    btVector3 angular = ToBullet(rigidbody.angularVelocity_);
    if (entry.inWorld) {
        linear = entry.body->getLinearVelocity();
        angular = entry.body->getAngularVelocity();
        world_->removeRigidBody(entry.body.get());
        entry.inWorld = false;
    }
    entry.kind = settings.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    RebuildCompound(entry);
    entry.solid = !entry.children.empty();
    btCollisionShape* shape = BodyShape(entry);
    if (!entry.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        entry.body = std::make_unique<btRigidBody>(info);
    } else {
        entry.body->setCollisionShape(shape);
    }
    ApplySettings(entry, settings);
    entry.placement = PlacementOf(entry.owner->transform());
    const btTransform pose = ToBullet(entry.placement);
    entry.body->setWorldTransform(pose);
    entry.body->setInterpolationWorldTransform(pose);
    entry.body->updateInertiaTensor();
    entry.layer = entry.owner->layer;
    entry.body->setUserPointer(static_cast<PhysicsEntry*>(&entry));
    world_->addRigidBody(entry.body.get(), FilterGroup(entry, entry.layer),
                         btBroadphaseProxy::AllFilter);
    entry.inWorld = true;
    if (entry.kind == BodyKind::Dynamic) {
        entry.body->setLinearVelocity(linear);
        entry.body->setAngularVelocity(angular);
        entry.body->activate(true);
    }
    entry.settings = settings;
    entry.dirty = false;
}

void PhysicsState::ApplySettings(BodyEntry& entry, const BodySettings& settings) {
    btRigidBody& body = *entry.body;
    const int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                   btCollisionObject::CF_STATIC_OBJECT);
    if (settings.isKinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        // Without the static flag Bullet keeps the body among the moving ones and derives its
        // velocity from each push, so it shoves dynamic bodies instead of teleporting through.
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        const float mass = std::max(settings.mass, kLightest);
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(flags);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    body.setFlags(settings.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(settings.useGravity ? world_->getGravity() : btVector3(0, 0, 0));
    // Drag is applied per step in ApplyDrag: Bullet's damping is per second, and the strong
    // drags that stop a body within a few steps round to "stop at once" in single precision.
    body.setDamping(0.0f, 0.0f);
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
}

void PhysicsState::ApplyDrag(float dt) {
    for (auto& entry : bodies_) {
        const BodySettings& s = entry->settings;
        if (!entry->inWorld || entry->kind != BodyKind::Dynamic || !entry->body->isActive() ||
            (s.drag <= 0.0f && s.angularDrag <= 0.0f)) {
            continue;
        }
        btRigidBody& body = *entry->body;
        body.setLinearVelocity(body.getLinearVelocity() * KeptAgainst(s.drag, dt));
        body.setAngularVelocity(body.getAngularVelocity() * KeptAgainst(s.angularDrag, dt));
    }
}

void PhysicsState::Teleport(BodyEntry& entry, const Placement& placement) {
    const btTransform pose = ToBullet(placement);
    entry.body->setWorldTransform(pose);
    entry.body->setInterpolationWorldTransform(pose);
    entry.body->updateInertiaTensor();
    entry.body->activate(true);
    world_->updateSingleAabb(entry.body.get());
    entry.placement = placement;
}

void PhysicsState::TakeOutOfWorld(BodyEntry& entry) {
    if (entry.inWorld) {
        RemoveObject(*entry.body);
        entry.inWorld = false;
    }
}

}  // namespace engine::detail
