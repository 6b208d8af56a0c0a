// Colliders and poses: Push() brings Bullet in line with the scene, Pull() writes dynamic
// bodies back into it.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace engine::detail {
namespace {

/// The child's placement in the unscaled frame of the body's object, from local values only,
/// so that the body's own motion never reads as a change of the compound.
Placement RelativePlacement(const Transform& body, const Transform& child) {
    Matrix4 chain(1.0f);
    for (const Transform* t = &child; t && t != &body; t = t->parent()) {
        Matrix4 local = glm::translate(Matrix4(1.0f), t->localPosition()) *
                        glm::mat4_cast(t->localRotation()) *
                        glm::scale(Matrix4(1.0f), t->localScale());
        chain = local * chain;
    }
    chain = glm::scale(Matrix4(1.0f), body.lossyScale()) * chain;
    glm::mat3 basis(chain);
    for (int i = 0; i < 3; ++i) {
        float length = glm::length(basis[i]);
        basis[i] = length > 0.0f ? basis[i] / length : Vector3(0.0f);
    }
    return {Vector3(chain[3]), glm::normalize(glm::quat_cast(basis))};
}

}  // namespace

void PhysicsState::Push() {
    for (auto& collider : colliders_) {
        Reconcile(*collider);
    }
    for (auto& body : bodies_) {
        SyncBody(*body);
    }
    for (auto& joint : joints_) {
        SyncJoint(*joint);
    }
    if (figuresStale_) {
        RegroupFigures();
    }
}

BodyEntry* PhysicsState::NearestBody(const GameObject& object) const {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (auto it = bodyByOwner_.find(&t->gameObject()); it != bodyByOwner_.end()) {
            return it->second;
        }
    }
    return nullptr;
}

void PhysicsState::Reconcile(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    const Transform& transform = entry.owner->transform();
    // Most colliders sit still under the same bodies from one step to the next; for them the
    // hierarchy walks and world reads below would only find again what they found last time.
    const std::uint64_t stamp = transform.WatchWorld();
    const bool unmoved = stamp == entry.worldSeen && entry.bodiesSeen == bodyChanges_;
    entry.worldSeen = stamp;
    entry.bodiesSeen = bodyChanges_;
    BodyEntry* nearest = unmoved ? entry.nearest : NearestBody(*entry.owner);
    entry.nearest = nearest;
    if (!collider.isTrigger && nearest) {
        if (entry.role == ColliderEntry::Role::Child && entry.body == nearest) {
            if (unmoved ? entry.geometry != collider.geometry() : ChildChanged(entry)) {
                nearest->dirty = true;
            }
            return;
        }
        if (entry.role == ColliderEntry::Role::Standalone) {
            DropStandalone(entry);
        } else if (entry.role == ColliderEntry::Role::Child) {
            DetachChild(entry);
        }
        AttachChild(entry, *nearest);
        return;
    }
    if (entry.role == ColliderEntry::Role::Child) {
        DetachChild(entry);
    }
    // A trigger rides along with the body above it, if any.
    const BodyKind kind = nearest ? KindOf(*nearest->rigidbody) : BodyKind::Static;
    if (entry.role != ColliderEntry::Role::Standalone || entry.trigger != collider.isTrigger ||
        entry.kind != kind || entry.mover != nearest || entry.geometry != collider.geometry() ||
        (!unmoved && entry.scale != transform.lossyScale())) {
        if (entry.role == ColliderEntry::Role::Standalone) {
            DropStandalone(entry);
        }
        entry.trigger = collider.isTrigger;
        entry.mover = nearest;
        BuildStandalone(entry, kind);
        return;
    }
    if (!unmoved) {
        if (Placement placement = PlacementOf(transform); placement != entry.placement) {
            MoveStandalone(entry, placement);
        }
    }
    if (entry.owner->layer != entry.layer) {
        entry.layer = entry.owner->layer;
        entry.object->getBroadphaseHandle()->m_collisionFilterGroup =
            FilterGroup(entry, entry.layer);
    }
}

void PhysicsState::BuildStandalone(ColliderEntry& entry, BodyKind kind) {
    const Transform& transform = entry.owner->transform();
    entry.kind = kind;
    entry.geometry = entry.collider->geometry();
    entry.scale = transform.lossyScale();
    entry.placement = PlacementOf(transform);
    entry.layer = entry.owner->layer;
    entry.shape = BuildShape(entry.geometry, entry.scale, entry.offset);
    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.shape.get());
    object.setWorldTransform(ToBullet(entry.placement) * entry.offset);
    int flags = object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    flags |= kind == BodyKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                      : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (entry.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    // Triggers stay awake so that they notice sleeping bodies; a plain static collider sleeps.
    object.forceActivationState(entry.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    AddObject(object, entry, entry.layer);
    entry.role = ColliderEntry::Role::Standalone;
    triggersInWorld_ += entry.trigger ? 1 : 0;
    if (entry.mover) {
        ++entry.mover->riders;
    }
    if (!entry.trigger) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        WakeAround(proxy->m_aabbMin, proxy->m_aabbMax);
    }
}

void PhysicsState::MoveStandalone(ColliderEntry& entry, const Placement& placement) {
    btCollisionObject& object = *entry.object;
    if (!entry.trigger) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        WakeAround(proxy->m_aabbMin, proxy->m_aabbMax);
    }
    object.setWorldTransform(ToBullet(placement) * entry.offset);
    world_->updateSingleAabb(&object);
    entry.placement = placement;
    if (!entry.trigger) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        WakeAround(proxy->m_aabbMin, proxy->m_aabbMax);
    }
}

void PhysicsState::DropStandalone(ColliderEntry& entry) {
    if (entry.mover) {
        --entry.mover->riders;
        entry.mover = nullptr;
    }
    triggersInWorld_ -= entry.trigger ? 1 : 0;
    RemoveObject(*entry.object);
    entry.object.reset();
    entry.shape.reset();
    entry.role = ColliderEntry::Role::Unbuilt;
}

void PhysicsState::AttachChild(ColliderEntry& entry, BodyEntry& body) {
    entry.role = ColliderEntry::Role::Child;
    entry.body = &body;
    entry.mover = &body;
    entry.trigger = false;
    body.children.push_back(&entry);
    body.dirty = true;
}

void PhysicsState::DetachChild(ColliderEntry& entry) {
    BodyEntry& body = *entry.body;
    std::erase(body.children, &entry);
    if (entry.shape) {
        body.retired.push_back(std::move(entry.shape));
    }
    body.dirty = true;
    entry.role = ColliderEntry::Role::Unbuilt;
    entry.body = nullptr;
    entry.mover = nullptr;
}

bool PhysicsState::ChildChanged(const ColliderEntry& entry) const {
    const Transform& transform = entry.owner->transform();
    if (entry.geometry != entry.collider->geometry() || entry.scale != transform.lossyScale()) {
        return true;
    }
    return entry.owner != entry.body->owner &&
           RelativePlacement(entry.body->owner->transform(), transform) != entry.placement;
}

void PhysicsState::RebuildCompound(BodyEntry& body) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.children.size()));
    const Transform& bodyTransform = body.owner->transform();
    for (ColliderEntry* child : body.children) {
        const Transform& transform = child->owner->transform();
        child->kind = body.kind;
        child->geometry = child->collider->geometry();
        child->scale = transform.lossyScale();
        child->placement =
            child->owner == body.owner ? Placement{} : RelativePlacement(bodyTransform, transform);
        child->shape = BuildShape(child->geometry, child->scale, child->offset);
        compound->addChildShape(ToBullet(child->placement) * child->offset, child->shape.get());
    }
    body.compound = std::move(compound);
    body.retired.clear();
}

void PhysicsState::Pull() {
    pullOrder_.clear();
    bool nested = false;
    for (auto& body : bodies_) {
        // A sleeping body at the root has not moved, and nothing above it can have moved it.
        if (body->inWorld && body->kind == BodyKind::Dynamic &&
            (body->body->isActive() || body->depth > 0)) {
            pullOrder_.push_back(body.get());
            nested = nested || body->depth > 0;
        }
    }
    // Parents first: a child's world pose is only right once its parent's is written. Bodies
    // of one depth keep their list order (their slot), which a plain sort, needing no buffer
    // unlike a stable one, keeps as well when it is part of the key.
    if (nested) {
        std::sort(pullOrder_.begin(), pullOrder_.end(), [](const BodyEntry* a, const BodyEntry* b) {
            return a->depth != b->depth ? a->depth < b->depth : a->slot < b->slot;
        });
    }
    ++pulls_;
    bool written = false;
    for (BodyEntry* body : pullOrder_) {
        // A sleeping body below others is written again only when one above it was, to hold
        // it where it lies; otherwise its Transform already holds its pose (one moved by hand
        // was woken before the step), and leaving it keeps the cached frames below it.
        if (!body->body->isActive() && !(written && BelowPulledBody(*body))) {
            continue;
        }
        const btTransform& pose = body->body->getWorldTransform();
        Transform& transform = body->owner->transform();
        transform.SetPosition(FromBullet(pose.getOrigin()));
        transform.SetRotation(FromBullet(pose.getRotation()));
        body->pulledAt = pulls_;
        written = true;
    }
    for (BodyEntry* body : pullOrder_) {
        if (body->pulledAt == pulls_) {
            const Transform& transform = body->owner->transform();
            body->worldSeen = transform.WatchWorld();
            body->placement = PlacementOf(transform);
        }
    }
}

bool PhysicsState::BelowPulledBody(const BodyEntry& body) const {
    for (const Transform* t = body.owner->transform().parent(); t; t = t->parent()) {
        if (auto it = bodyByOwner_.find(&t->gameObject());
            it != bodyByOwner_.end() && it->second->pulledAt == pulls_) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::detail
