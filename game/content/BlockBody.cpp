/*
 * Builds the glass, colliders and bursts of a block in Awake, then fades and lowers them from
 * Update. The cells share one material, so a single colour write in FadeOverGrid fades the whole
 * block. lift_ holds DragLift until the block is placed, then decays to zero, and ApplyLift adds
 * it to the rest positions captured in Awake. Without a Block on the same object, neither Awake
 * nor Update does anything.
 */
#include "game/content/BlockBody.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/blocks/Block.h"
#include "game/blocks/RagdollController.h"

namespace {

// A block is laid out in unit cells; the grid's cell size is 1 in every level. Block rows run
// along +z, tiers along +y, columns along +x.
engine::Vector3 CellOffset(const GridPosition& cell) {
    return {static_cast<float>(cell.column), static_cast<float>(cell.tier),
            static_cast<float>(cell.row)};
}

}  // namespace

void BlockBody::Awake() {
    Block* block = gameObject().GetComponent<Block>();
    if (!block) {
        return;
    }
    auto glass = std::make_shared<engine::Material>("glass");
    glass->name = gameObject().name + " glass";
    glass->SetColor("_Color", GlassColor);
    glass->SetColor("_HColor", RimColor);
    glass_ = glass;
    for (const Cell& cell : block->BlockCells) {
        const engine::Vector3 local = CellOffset(cell.GridPosition());
        AddCell(local, glass);
        auto* collider = gameObject().AddComponent<engine::BoxCollider>();
        collider->center = local;
        collider->size = {1, 1, 1};
        AddBurst(local);
    }
    // Rest positions are read before the first ApplyLift; read after it, they would include the
    // lift and the block would settle too high.
    if (Body) {
        bodyRest_ = Body->transform().localPosition();
    }
    if (block->Ragdoll) {
        characterRest_ = block->Ragdoll->transform().localPosition();
    }
    lift_ = DragLift;
    ApplyLift();
}

void BlockBody::FadeOverGrid(const Block& block) {
    bool overGrid = false;
    if (!block.Placed()) {
        for (const auto& marker : block.HighlightBlocks()) {
            overGrid = overGrid || (marker && marker->Shown());
        }
    }
    // A placed block never counts as over the grid, so after a drop the glass blends back to its
    // full opacity.
    const float target = overGrid ? OverGridFade : 1.0f;
    // The exact comparison is enough because the blend below snaps fade_ to the target once it is
    // within 0.01.
    if (!glass_ || target == fade_) {
        return;
    }
    // A quick blend, so the glass does not flicker when the finger crosses the grid's edge.
    constexpr float kFadeRate = 14.0f;
    fade_ += (target - fade_) * (1.0f - std::exp(-kFadeRate * engine::Time::deltaTime()));
    if (std::fabs(target - fade_) < 0.01f) {
        fade_ = target;
    }
    // Scaled from GlassColor rather than the current colour, so the fade does not compound: alpha
    // 0.6 at fade 0.45 gives 0.27.
    glass_->SetColor("_Color", {GlassColor.r, GlassColor.g, GlassColor.b, GlassColor.a * fade_});
}

void BlockBody::Update() {
    const Block* block = gameObject().GetComponent<Block>();
    if (block) {
        FadeOverGrid(*block);
    }
    if (settled_ || !block || !block->Placed()) {
        return;
    }
    // Exponential settling, the same at every frame rate; the last bit is snapped.
    lift_ *= std::exp(-SettleRate * engine::Time::deltaTime());
    // With a lift of 0.6 and a rate of 18 this is reached after about 0.32 seconds, ln(300) / 18.
    if (lift_ < 0.002f) {
        lift_ = 0.0f;
        settled_ = true;  // from here on the reactions own the character's placement
    }
    // Also runs on the frame that settles, which puts both objects exactly at rest.
    ApplyLift();
}

void BlockBody::ApplyLift() {
    const engine::Vector3 up{0, lift_, 0};
    if (Body) {
        Body->transform().SetLocalPosition(bodyRest_ + up);
    }
    const Block* block = gameObject().GetComponent<Block>();
    if (block && block->Ragdoll) {
        block->Ragdoll->transform().SetLocalPosition(characterRest_ + up);
    }
}

void BlockBody::AddCell(const engine::Vector3& local,
                        const std::shared_ptr<engine::Material>& glass) {
    // Without a Body the cells hang on the block's root, which ApplyLift does not move.
    engine::Transform* parent = Body ? &Body->transform() : &transform();
    engine::GameObject* cell = engine::Engine::Current().CreateObject("Glass", parent);
    cell->transform().SetLocalPosition(local);
    cell->transform().SetLocalScale({CellFill, CellFill, CellFill});
    auto* renderer = cell->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::Mesh::Named(kCellMesh);
    renderer->sharedMaterial = glass;
}

void BlockBody::AddBurst(const engine::Vector3& local) {
    Block* block = gameObject().GetComponent<Block>();
    if (!BurstPrefab || !block) {
        return;
    }
    // Parented to the root rather than Body, so hiding Body does not hide the burst.
    engine::GameObject* burst = engine::Instantiate(BurstPrefab, &transform());
    if (!burst) {
        return;
    }
    burst->transform().SetLocalPosition(local);
    if (auto* particles = burst->GetComponent<engine::ParticleSystem>()) {
        particles->startColor = engine::Color(GlassColor.r, GlassColor.g, GlassColor.b, 1.0f);
        particles->endColor = engine::Color(GlassColor.r, GlassColor.g, GlassColor.b, 0.0f);
        block->BrokenGlass.emplace_back(particles);
    }
}
