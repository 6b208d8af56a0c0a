// The block's part in the end of a level: the burst, which hides the body, plays the broken
// glass, drops the character and throws the props nearby, and the dance afterwards.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/blocks/Block.h"
#include "game/blocks/RagdollController.h"

namespace {

constexpr float kBlastRadius = 10.0f;
constexpr float kBlastSweep = 1.0f;
constexpr float kBlastStrengthPerMass = 2.0f;
constexpr float kBlastUpwardsModifier = 1.0f;
constexpr const char* kPropLayer = "Car";

}  // namespace

void Block::Blow() {
    if (BlockMesh) {
        BlockMesh->SetActive(false);
    }
    // So that touch rays no longer find the block.
    std::vector<engine::Collider*> colliders;
    gameObject().GetComponents(colliders);
    for (engine::Collider* collider : colliders) {
        collider->SetEnabled(false);
    }
    for (const engine::Ref<engine::ParticleSystem>& effect : BrokenGlass) {
        if (effect) {
            effect->Play();
        }
        if (Ragdoll) {
            Ragdoll->Die();
        }
    }
    const engine::Vector3 centre = transform().position();
    const std::vector<engine::Collider*> touched =
        engine::Physics::OverlapCapsule(centre, centre + engine::Vector3(0, kBlastSweep, 0),
                                        kBlastRadius, engine::Layers::Mask({kPropLayer}));
    for (engine::Collider* collider : touched) {
        if (auto* body = collider->gameObject().GetComponent<engine::Rigidbody>()) {
            // Proportional to the mass, so every body near the blast changes speed alike.
            body->AddExplosionForce(kBlastStrengthPerMass * body->mass, centre, kBlastRadius,
                                    kBlastUpwardsModifier, engine::ForceMode::Impulse);
        }
    }
}

void Block::Dance() {
    RagdollController* character = Ragdoll.get();
    if (!character) {
        return;
    }
    engine::Transform& body = character->transform();
    body.SetParent(nullptr, true);
    const engine::Vector3 below = transform().position();
    body.SetPosition({below.x, 0, below.z});
    const int yaw = engine::Random::Range(-180, 180);
    body.SetEulerAngles({0, static_cast<float>(yaw), 0});
    character->Dance();
}
