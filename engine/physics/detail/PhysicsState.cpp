/*
 * Owns the Bullet world and the entries that tie colliders, rigid bodies and joints to it. Add
 * only records an entry and returns a pointer that holds until the matching Remove; bodies and
 * joints enter the world later, when they are synced. Bullet objects point back to their entry
 * through the user pointer, which the pair filter and the queries read. Teardown runs from joints
 * to bodies to colliders, because constraints refer to bodies and compounds to child shapes. Step
 * applies drag and then advances the simulation.
 */
#include "engine/physics/detail/PhysicsState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

constexpr float kGravity = -9.81f;
// Bullet keeps its own filter bits in the lowest six; our layer bits sit above them.
constexpr int kFirstLayerBit = 6;
// 32 - 6 = 26, so layers 0 to 25 have a bit of their own.
constexpr int kLayersWithBits = 32 - kFirstLayerBit;

// The cast back from void* is right only because the pointer was stored as a PhysicsEntry*, not as
// a pointer to a derived entry.
const PhysicsEntry* EntryOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

/// Which pairs Bullet looks at: anything with a dynamic body; a kinematic body with a static
/// collider or another kinematic body only to report a trigger; never two static colliders,
/// nor a body with the colliders it is made of, nor two bodies of one figure.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsEntry* a = EntryOf(p0);
        const PhysicsEntry* b = EntryOf(p1);
        // An object without an entry falls back to Bullet's usual test of group against mask, both
        // ways.
        if (!a || !b) {
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
        }
        // A null mover and figure 0 mean "none", so two entries without one must not count as
        // belonging together.
        if (!a->solid || !b->solid || (a->mover && a->mover == b->mover) ||
            (a->figure != 0 && a->figure == b->figure)) {
            return false;
        }
        if (a->kind == BodyKind::Dynamic || b->kind == BodyKind::Dynamic) {
            return true;
        }
        if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) {
            return false;
        }
        // What is left is kinematic against kinematic or static, where neither side is pushed and
        // only a trigger has something to report.
        return a->trigger || b->trigger;
    }
};

// Wakes the dynamic bodies whose boxes meet the tested region; the upcast yields null for plain
// collision objects, which are passed over.
class WakeCallback : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* body = btRigidBody::upcast(object);
            body && !body->isStaticOrKinematicObject()) {
            body->activate(true);
        }
        return true;
    }
};

// Removes in constant time by moving the last entry into the gap, so list order is not kept. With
// five entries, erasing slot 1 moves the entry of slot 4 there and renumbers it to 1. The erased
// entry is destroyed here, so nothing may still point to it.
template <class T>
void EraseSlot(std::vector<std::unique_ptr<T>>& list, T* entry) {
    std::size_t slot = entry->slot;
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

}  // namespace

// Combines kind, trigger and layer into one bit set: a dynamic non-trigger on layer 3 gets 1 | 1
// << 9 = 513.
int FilterGroup(const PhysicsEntry& entry, int layer) {
    int group = entry.kind == BodyKind::Dynamic     ? btBroadphaseProxy::DefaultFilter
                : entry.kind == BodyKind::Kinematic ? btBroadphaseProxy::KinematicFilter
                                                    : btBroadphaseProxy::StaticFilter;
    if (entry.trigger) {
        group |= btBroadphaseProxy::SensorTrigger;
    }
    // Layers past the last free bit carry none; queries test the object's layer itself.
    if (layer >= 0 && layer < kLayersWithBits) {
        // Layer 25 lands on bit 31, hence the unsigned shift before the cast.
        group |= static_cast<int>(1u << (kFirstLayerBit + layer));
    }
    return group;
}

BodyKind KindOf(const Rigidbody& body) {
    return body.isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
}

Placement PlacementOf(const Transform& transform) {
    return {transform.position(), transform.rotation()};
}

// The world keeps plain pointers to the dispatcher, broadphase, solver and configuration, so they
// must outlive it. The small sphere is the shape given to bodies that have no colliders.
PhysicsState::PhysicsState()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      pairFilter_(std::make_unique<PairFilter>()),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())),
      shapeless_(std::make_unique<btSphereShape>(0.5f)) {
    // Installed before any object is added, since pairs are filtered when they first overlap.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_->setGravity(btVector3(0, kGravity, 0));
    // Static colliders only move when their Transform does; Push() refreshes those by hand.
    world_->setForceUpdateAllAabbs(false);
}

// BreakJoint edits the joint lists of both bodies, so joints have to go while the body entries
// still exist.
PhysicsState::~PhysicsState() {
    for (auto& joint : joints_) {
        BreakJoint(*joint);
    }
    for (auto& body : bodies_) {
        TakeOutOfWorld(*body);
    }
    for (auto& collider : colliders_) {
        if (collider->role == ColliderEntry::Role::Standalone) {
            world_->removeCollisionObject(collider->object.get());
        }
    }
    joints_.clear();
    bodies_.clear();  // compounds go before the child shapes they list
    colliders_.clear();
}

// Entries ------------------------------------------------------------------------------------

ColliderEntry* PhysicsState::Add(Collider& collider) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->owner = &collider.gameObject();
    entry->slot = colliders_.size();
    colliders_.push_back(std::move(entry));
    // The local pointer was moved from, so the address is read from the list. Entries live on the
    // heap and keep that address when the list grows or is reordered.
    return colliders_.back().get();
}

void PhysicsState::Remove(ColliderEntry* entry) {
    if (entry->role == ColliderEntry::Role::Standalone) {
        DropStandalone(*entry);
    } else if (entry->role == ColliderEntry::Role::Child) {
        DetachChild(*entry);
    }
    EraseSlot(colliders_, entry);
}

BodyEntry* PhysicsState::Add(Rigidbody& body) {
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &body;
    entry->owner = &body.gameObject();
    entry->isBody = true;
    // A body is its own mover, which lets the pair filter match it with the colliders it carries.
    entry->mover = entry.get();
    entry->slot = bodies_.size();
    // Makes SyncJoint look up both ends of its joints again, as the new body may be one that a
    // joint was waiting for.
    ++bodyChanges_;
    // A second Rigidbody on one object stays out of the way: shapeless, it touches nothing.
    bodyByOwner_.try_emplace(entry->owner, entry.get());
    bodies_.push_back(std::move(entry));
    return bodies_.back().get();
}

// Cuts every tie to the entry before freeing it: joints, world membership, child colliders,
// standalone riders and the owner lookup.
void PhysicsState::Remove(BodyEntry* entry) {
    ++bodyChanges_;
    // Loops over a copy because BreakJoint erases the joint from entry->joints.
    for (JointEntry* joint : std::vector<JointEntry*>(entry->joints)) {
        BreakJoint(*joint);
    }
    TakeOutOfWorld(*entry);
    while (!entry->children.empty()) {
        DetachChild(*entry->children.back());
    }
    // Standalone colliders can also name this body as their mover and would be left with a
    // dangling pointer; the rider count spares the scan when there are none.
    if (entry->riders > 0) {
        for (auto& collider : colliders_) {
            if (collider->mover == entry && collider->role == ColliderEntry::Role::Standalone) {
                DropStandalone(*collider);
            }
        }
    }
    // The lookup may hold another Rigidbody of the same object, whose record must stay.
    if (auto it = bodyByOwner_.find(entry->owner);
        it != bodyByOwner_.end() && it->second == entry) {
        bodyByOwner_.erase(it);
    }
    EraseSlot(bodies_, entry);
}

JointEntry* PhysicsState::Add(CharacterJoint& joint) {
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    entry->slot = joints_.size();
    joints_.push_back(std::move(entry));
    return joints_.back().get();
}

void PhysicsState::Remove(JointEntry* entry) {
    // Takes the entry out of both bodies' joint lists before it is freed.
    BreakJoint(*entry);
    EraseSlot(joints_, entry);
}

// World membership ---------------------------------------------------------------------------

void PhysicsState::AddObject(btCollisionObject& object, const PhysicsEntry& entry, int layer) {
    // Set before the object is added, because adding it can already run the pair filter, which
    // reads this pointer.
    object.setUserPointer(const_cast<PhysicsEntry*>(&entry));
    world_->addCollisionObject(&object, FilterGroup(entry, layer), btBroadphaseProxy::AllFilter);
}

void PhysicsState::RemoveObject(btCollisionObject& object) {
    // The box is read before removal, which destroys the proxy. Sleeping bodies that rested on the
    // object have to wake, or they would stay hanging in the air.
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        WakeAround(proxy->m_aabbMin, proxy->m_aabbMax);
    }
    world_->removeCollisionObject(&object);
}

void PhysicsState::WakeAround(const btVector3& min, const btVector3& max) {
    WakeCallback wake;
    // Widens the box a little so that bodies resting with a small gap are reached too.
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(min - slack, max + slack, wake);
}

void PhysicsState::SetGravity(const Vector3& value) {
    world_->setGravity(ToBullet(value));
    for (auto& body : bodies_) {
        if (body->inWorld && body->kind == BodyKind::Dynamic) {
            body->body->activate(true);
        }
    }
}

void PhysicsState::Step(float dt) {
    // Scales the speeds as they stand before this step's gravity and forces are added: drag 2 at
    // dt 0.02 keeps 1 - 0.04 = 96 percent.
    ApplyDrag(dt);
    // No sub-steps: the engine's frame already cuts time into fixed steps.
    world_->stepSimulation(dt, 0);
}

// Distance from `from` to the farthest corner of the box around everything in the broadphase, plus
// one. If that corner is 5 units away the result is 6.
float PhysicsState::ReachOfWorld(const Vector3& from) const {
    btVector3 min, max;
    broadphase_->getBroadphaseAabb(min, max);
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` pick max or min per axis: 5 (binary 101) takes max x, min y
        // and max z.
        btVector3 p((corner & 1) ? max.x() : min.x(), (corner & 2) ? max.y() : min.y(),
                    (corner & 4) ? max.z() : min.z());
        reach = std::max(reach, (p - ToBullet(from)).length());
    }
    // The extra unit puts the ray's end beyond the last corner and keeps the reach above zero.
    return reach + 1.0f;
}

}  // namespace engine::detail
