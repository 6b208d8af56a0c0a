#pragma once
// Collision shapes on scene objects. On an object with a Rigidbody the colliders form that
// body's shape; without one they are static. A disabled collider is out of the world, so it is
// neither hit by queries nor touched by bodies. Triggers report overlaps instead of colliding.
#include "engine/assets/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderEntry;
}

/// A collider's shape in its object's local frame, before the object's scale.
struct ColliderGeometry {
    enum class Shape { Box, Sphere, Capsule };
    Shape shape = Shape::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, end to end
    int direction = 1;      // capsule axis: 0 = x, 1 = y, 2 = z
    bool operator==(const ColliderGeometry&) const = default;
};

class Collider : public Component {
public:
    /// Overlaps are reported through OnTriggerEnter; nothing bounces off a trigger.
    bool isTrigger = false;
    /// Offset of the shape from the object's origin, in local coordinates.
    Vector3 center{0, 0, 0};

    virtual ColliderGeometry geometry() const = 0;
    /// The live Rigidbody on the same object, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::ColliderEntry* entry_ = nullptr;

public:
    template <class F>
    static void Fields(F& f) {
        f("isTrigger", &Collider::isTrigger);
        f("center", &Collider::center);
    }
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    ColliderGeometry geometry() const override {
        ColliderGeometry g;
        g.shape = ColliderGeometry::Shape::Box;
        g.center = center;
        g.size = size;
        return g;
    }

    template <class F>
    static void Fields(F& f) {
        Collider::Fields(f);
        f("size", &BoxCollider::size);
    }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ColliderGeometry geometry() const override {
        ColliderGeometry g;
        g.shape = ColliderGeometry::Shape::Sphere;
        g.center = center;
        g.radius = radius;
        return g;
    }

    template <class F>
    static void Fields(F& f) {
        Collider::Fields(f);
        f("radius", &SphereCollider::radius);
    }
};

/// A capsule `height` long from end to end (caps included) along one local axis.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    /// 0 = x, 1 = y, 2 = z.
    int direction = 1;
    ColliderGeometry geometry() const override {
        ColliderGeometry g;
        g.shape = ColliderGeometry::Shape::Capsule;
        g.center = center;
        g.radius = radius;
        g.height = height;
        g.direction = direction;
        return g;
    }

    template <class F>
    static void Fields(F& f) {
        Collider::Fields(f);
        f("radius", &CapsuleCollider::radius);
        f("height", &CapsuleCollider::height);
        f("direction", &CapsuleCollider::direction, ReadAxis);
    }

private:
    /// 0, 1 or 2: the capsule's axis.
    static void ReadAxis(const Json& value, int& axis, LoadContext& ctx);
};

}  // namespace engine
