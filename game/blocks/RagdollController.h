#pragma once
// The character inside a block. It has two bodies with the same bone hierarchy: an animated one
// and a physics-driven ragdoll. Falling limp and standing up again switch between them,
// carrying the pose across so the switch does not jump.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"

namespace engine {
class Transform;
}

class RagdollController : public engine::Component {
public:
    engine::Ref<engine::GameObject> ragdoll;
    engine::Ref<engine::GameObject> animatedModel;
    /// Has the trigger parameter "Dance".
    engine::Ref<engine::Animator> animator;

    static constexpr const char* kMismatchWarning =
        "Invalid transform copy, they need to match transform hierarchies";

    /// Switches to the ragdoll in the animated body's pose; only the first call acts.
    void Die();
    /// Switches back to the animated body in the ragdoll's pose and starts the dance.
    void Dance();
    bool IsDead() const { return isDead; }

    void Awake() override;

private:
    /// Gives every bone below `destination` the world placement of its counterpart below
    /// `source`; the roots themselves stay. A level whose child counts differ is skipped with
    /// a warning, the rest is still copied.
    void CopyTransformData(const engine::Transform& sourceTransform,
                           engine::Transform& destinationTransform);

    bool isDead = false;

public:
    template <class F>
    static void Fields(F& f) {
        f("ragdoll", &RagdollController::ragdoll);
        f("animatedModel", &RagdollController::animatedModel);
        f("animator", &RagdollController::animator);
    }
};
