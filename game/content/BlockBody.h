#pragma once
// The visible and touchable part of a block, built from the block's own cells when the block
// is made: one glass cell per cell under the body object, one collider per cell on the block's
// root (so a touch on a gap of an L shape finds the block behind it, not this one), and one
// broken-glass burst per cell added to the block's effects. Block templates then only list
// their cells and a colour.
//
// While the block is dragged its glass and character float a little above the cells, so the
// markers under it stay in sight; once dropped they settle into the cells.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

class Block;

class BlockBody : public engine::Component {
public:
    /// Where the glass cells go: the block's visible body, hidden when it bursts.
    engine::Ref<engine::GameObject> Body;
    engine::Color GlassColor = engine::Color(1, 1, 1, 0.6f);
    /// The rim light of the glass.
    engine::Color RimColor = engine::Color::White();
    /// A glass cell's size against its cell: a little under 1 leaves a seam between cells.
    float CellFill = 0.97f;
    /// A burst effect (a ParticleSystem on its root), made once per cell and tinted with the
    /// glass colour.
    engine::ObjectTemplate BurstPrefab;
    /// How high the glass and the character float while the block is dragged.
    float DragLift = 0.6f;
    /// Rate per second at which they settle once the block is dropped.
    float SettleRate = 18.0f;
    /// The glass's opacity, as a fraction of its own, while the dragged block is over the grid:
    /// faded, it keeps the landing markers and the cells round them in sight.
    float OverGridFade = 0.45f;

    static constexpr const char* kCellMesh = "glass_cell";

    void Awake() override;
    void Update() override;

    float CurrentLift() const { return lift_; }

private:
    void ApplyLift();
    void FadeOverGrid(const Block& block);

    void AddCell(const engine::Vector3& local, const std::shared_ptr<engine::Material>& glass);
    void AddBurst(const engine::Vector3& local);

    std::shared_ptr<engine::Material> glass_;
    float fade_ = 1.0f;
    float lift_ = 0.0f;
    bool settled_ = false;
    engine::Vector3 bodyRest_{0, 0, 0};
    engine::Vector3 characterRest_{0, 0, 0};

public:
    template <class F>
    static void Fields(F& f) {
        f("Body", &BlockBody::Body);
        f("GlassColor", &BlockBody::GlassColor);
        f("RimColor", &BlockBody::RimColor);
        f("CellFill", &BlockBody::CellFill);
        f("BurstPrefab", &BlockBody::BurstPrefab);
    }
};
