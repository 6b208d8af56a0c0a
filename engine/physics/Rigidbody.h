#pragma once
// A simulated body. Dynamic bodies move by forces and write their pose back into the object's
// Transform after every physics step; kinematic bodies follow their Transform and push others.
// The settings are plain fields: a change is picked up at the next physics step or query.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyEntry;
class PhysicsState;
}  // namespace detail

enum class ForceMode {
    Force,           // mass * distance / time^2, spread over the next step
    Acceleration,    // distance / time^2 over the next step, whatever the mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

class Rigidbody : public Component {
public:
    float mass = 1.0f;
    /// Linear and angular drag: the share of speed lost per second, roughly.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    /// Pushes through the centre of mass. Ignored on kinematic and inactive bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Pushes along the line from the explosion centre lowered by `upwardsModifier` to the body,
    /// scaled by 1 - distance / radius (full strength for radius 0, nothing at or beyond it).
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                           float explosionRadius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class detail::PhysicsState;
    PhysicsWorld* world_ = nullptr;
    detail::BodyEntry* entry_ = nullptr;
    // Kept while the body is outside a world, handed to it when it enters.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};

public:
    template <class F>
    static void Fields(F& f) {
        f("mass", &Rigidbody::mass);
        f("drag", &Rigidbody::drag);
        f("angularDrag", &Rigidbody::angularDrag);
        f("useGravity", &Rigidbody::useGravity);
        f("isKinematic", &Rigidbody::isKinematic);
    }
};

}  // namespace engine
