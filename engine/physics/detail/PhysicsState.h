#pragma once
// The Bullet side of PhysicsWorld: the Bullet world itself and one entry per collider, body and
// joint of ours. Only engine/physics includes this header.
//
// A collider is either standalone (its own Bullet collision object: static colliders and all
// triggers) or a child of the compound shape of the nearest Rigidbody up its hierarchy. Every
// Bullet collision object of ours points back to its entry through its user pointer.
//
// Removal is immediate (the component may be freed right after); everything else — new
// entries, changed fields, moved Transforms — is brought in line by Push(), which runs before
// every step and every query.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine {
class CharacterJoint;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

enum class BodyKind : std::uint8_t { Static, Kinematic, Dynamic };

struct BodyEntry;

/// What a Bullet collision object's user pointer leads to.
struct PhysicsEntry {
    GameObject* owner = nullptr;
    BodyKind kind = BodyKind::Static;
    bool isBody = false;
    bool trigger = false;
    /// The body this object moves with (a body: itself); nothing collides with its own body.
    BodyEntry* mover = nullptr;
    /// False for a body without colliders: it falls, but touches nothing.
    bool solid = true;
    /// Bodies tied into one figure by joints that leave collision off share a non-zero
    /// figure; no two bodies of one figure touch (a ragdoll's limbs pass each other).
    int figure = 0;
};

struct ColliderEntry : PhysicsEntry {
    enum class Role { Unbuilt, Standalone, Child };
    Collider* collider = nullptr;
    Role role = Role::Unbuilt;
    BodyEntry* body = nullptr;  // Child: the body whose compound holds the shape
    // As built: shape, object scale, and the object's placement (world placement when
    // standalone; relative to the body's object when a child).
    ColliderGeometry geometry;
    Vector3 scale{1, 1, 1};
    Placement placement;
    int layer = 0;
    btTransform offset = btTransform::getIdentity();  // the shape within its object's frame
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone only
    // What the last Reconcile() saw: the Transform's world stamp, PhysicsState::bodyChanges_
    // and the nearest body it found. While both numbers hold, that body, the scale and the
    // placement read then hold too.
    std::uint64_t worldSeen = 0;
    std::uint64_t bodiesSeen = 0;
    BodyEntry* nearest = nullptr;
    std::size_t slot = 0;
};

struct BodySettings {
    float mass = 1, drag = 0, angularDrag = 0;
    bool useGravity = true, isKinematic = false;
    bool operator==(const BodySettings&) const = default;
};

struct JointEntry;

struct BodyEntry : PhysicsEntry {
    Rigidbody* rigidbody = nullptr;
    std::vector<ColliderEntry*> children;  // compound child i is children[i]
    // Shapes of children that left, kept until the compound that still lists them is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<JointEntry*> joints;
    BodySettings settings;  // as built
    Placement placement;    // as last written to or taken from the Transform
    int layer = 0;
    int depth = 0;                // parents above the object, for writing poses parents first
    int riders = 0;               // standalone triggers that move with this body
    std::uint64_t pulledAt = 0;   // the Pull() that last wrote its pose into the Transform
    std::uint64_t worldSeen = 0;  // the Transform's world stamp when placement and depth were read
    bool inWorld = false;
    bool dirty = true;  // the compound or the settings must be rebuilt
    std::size_t slot = 0;
};

struct JointSettings {
    Rigidbody* connected = nullptr;
    Vector3 anchor{0}, axis{0}, swingAxis{0};
    float lowTwist = 0, highTwist = 0, swing1 = 0, swing2 = 0;
    bool enableCollision = false;
    bool operator==(const JointSettings&) const = default;
};

struct JointEntry {
    CharacterJoint* joint = nullptr;
    BodyEntry* self = nullptr;
    BodyEntry* connected = nullptr;  // null: tied to the world
    JointSettings settings;          // as built
    std::unique_ptr<btConeTwistConstraint> constraint;
    bool orphaned = false;         // its connected body was destroyed: it holds nothing
    std::uint64_t bodiesSeen = 0;  // PhysicsState::bodyChanges_ when its bodies were looked up
    std::size_t slot = 0;
};

class PhysicsState {
public:
    PhysicsState();
    ~PhysicsState();
    PhysicsState(const PhysicsState&) = delete;
    PhysicsState& operator=(const PhysicsState&) = delete;

    ColliderEntry* Add(Collider& collider);
    void Remove(ColliderEntry* entry);
    BodyEntry* Add(Rigidbody& body);
    void Remove(BodyEntry* entry);
    JointEntry* Add(CharacterJoint& joint);
    void Remove(JointEntry* entry);

    /// Transforms, fields and new entries into Bullet.
    void Push();
    void Step(float dt);
    /// Dynamic bodies' poses into their Transforms.
    void Pull();
    /// Notes the trigger pairs that began to overlap in the last step.
    void CollectTriggerPairs();
    void DispatchTriggerEnters();

    bool Raycast(const Ray& ray, float maxDistance, unsigned layerMask, bool hitTriggers,
                 RaycastHit& hit);
    std::vector<Collider*> Overlap(btCollisionShape& probe, const btTransform& where,
                                   unsigned layerMask, bool hitTriggers);

    Vector3 gravity() const { return FromBullet(world_->getGravity()); }
    void SetGravity(const Vector3& value);

    const std::vector<std::unique_ptr<ColliderEntry>>& colliders() const { return colliders_; }
    const std::vector<std::unique_ptr<BodyEntry>>& bodies() const { return bodies_; }
    const std::vector<std::unique_ptr<JointEntry>>& joints() const { return joints_; }

    /// The collider behind a Bullet object, for a compound: behind its child `childIndex`.
    static Collider* ColliderAt(const btCollisionObject* object, int childIndex);
    /// Whether a query over these layers may report something of this object.
    static bool MayAnswer(const btCollisionObject* object, unsigned layerMask, bool hitTriggers);
    static bool Answers(const Collider& collider, unsigned layerMask, bool hitTriggers);

private:
    // Colliders (PhysicsSync.cpp)
    void Reconcile(ColliderEntry& entry);
    void BuildStandalone(ColliderEntry& entry, BodyKind kind);
    void MoveStandalone(ColliderEntry& entry, const Placement& placement);
    void DropStandalone(ColliderEntry& entry);
    void AttachChild(ColliderEntry& entry, BodyEntry& body);
    void DetachChild(ColliderEntry& entry);
    bool ChildChanged(const ColliderEntry& entry) const;
    BodyEntry* NearestBody(const GameObject& object) const;
    /// Whether a body above this one in the hierarchy was written by the Pull() under way.
    bool BelowPulledBody(const BodyEntry& body) const;
    // Bodies (PhysicsBodies.cpp)
    void SyncBody(BodyEntry& entry);
    void RebuildBody(BodyEntry& entry, const BodySettings& settings);
    void RebuildCompound(BodyEntry& entry);
    btCollisionShape* BodyShape(BodyEntry& entry);
    void ApplySettings(BodyEntry& entry, const BodySettings& settings);
    void Teleport(BodyEntry& entry, const Placement& placement);
    void ApplyDrag(float dt);
    void TakeOutOfWorld(BodyEntry& entry);
    // Figures (PhysicsFigures.cpp)
    void RegroupFigures();
    // Joints (PhysicsJoints.cpp)
    void SyncJoint(JointEntry& entry);
    void BuildJoint(JointEntry& entry, const JointSettings& settings);
    void BreakJoint(JointEntry& entry);
    // World membership
    void AddObject(btCollisionObject& object, const PhysicsEntry& entry, int layer);
    void RemoveObject(btCollisionObject& object);
    /// Wakes sleeping bodies in a box, so nothing floats where a collider just left.
    void WakeAround(const btVector3& min, const btVector3& max);
    float ReachOfWorld(const Vector3& from) const;

    // Bullet's objects, created in this order and destroyed in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btSphereShape> shapeless_;  // stands in for a body without colliders

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<JointEntry>> joints_;
    std::unordered_map<const GameObject*, BodyEntry*> bodyByOwner_;
    std::vector<BodyEntry*> pullOrder_;  // reused by Pull()
    std::uint64_t pulls_ = 0;            // Pull() calls so far
    std::uint64_t bodyChanges_ = 1;      // bodies added or removed so far, plus one

    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };
    std::unordered_set<PairKey, PairHash> overlapping_;
    int triggersInWorld_ = 0;
    bool figuresStale_ = false;  // a joint was made or broken since the figures were grouped
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> enters_;
};

/// Bullet's own filter bits for the kind of object, with our layer bit above them.
int FilterGroup(const PhysicsEntry& entry, int layer);
BodyKind KindOf(const Rigidbody& body);
Placement PlacementOf(const Transform& transform);

}  // namespace engine::detail
