#pragma once
// One piece the player drags onto the grid. Made from a block template when a button is
// pressed, it follows the finger with damping, previews where each of its cells would land,
// and on release snaps into the grid or is deleted. A placed block held down shakes, shrinks
// and is taken out again. At the end of the level it bursts and its character dances
// (BlockReactions.cpp).
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/blocks/CellSize.h"
#include "game/blocks/Grid.h"
#include "game/blocks/HighlightBlock.h"

class RagdollController;

class Block : public engine::Component {
public:
    /// A drop that fitted; the payload is the block.
    static inline engine::Event<Block&> OnBlockSet;
    /// A block was deleted: a drop that did not fit, or a hold removal.
    static inline engine::Event<> OnBlockDeleted;
    /// A drop that did not fit, just before the block is deleted.
    static inline engine::Event<Block&> OnDropRefused;

    /// When set, the follow target is this object's local point `destinationOffset`.
    engine::Ref<engine::GameObject> destination;
    engine::Vector3 destinationOffset{0, 0, 0};
    /// Added to the follow target and to the points used for the preview and the drop.
    engine::Vector3 offset{0, 0, 0};
    /// Smoothing rate of the follow step, per second; negative jumps straight to the target.
    float damping = 25;
    /// Extra straight-line speed of the follow step, world units per second.
    float linear = 0;
    bool ignoreZ = false;
    /// Follow every frame, even without a new target.
    bool continuous = false;
    bool setPositionOnStart = true;
    /// The block's cells; each grid position is an offset from the block's origin cell.
    std::vector<Cell> BlockCells;
    /// Replaced at start by the grid's cell size.
    engine::Vector3 CellSize{0.7f, 0.7f, 0.7f};
    bool ShowCellsGizmos = false;
    engine::Ref<engine::GameObject> BlockMesh;
    std::vector<engine::Ref<engine::ParticleSystem>> BrokenGlass;
    engine::Ref<RagdollController> Ragdoll;
    /// The cell marker, one copy per cell.
    engine::ObjectTemplate HighlightBlockPrefab;
    /// The button and preset the block came from.
    int ID = 0;

    /// Set when the block is dropped, before the outcome is known.
    bool Placed() const { return placed_; }

    /// A new follow target; redraws the preview around it.
    void SetPosition(const engine::Vector3& newPosition);
    /// Drops the block at `pos`: it snaps into the grid, or it is deleted.
    void SetToGrid(const engine::Vector3& pos);
    /// The hold: shakes for `duration`, then shrinks and takes the block out.
    void Shake(float duration);
    /// Cancels the hold (and the scale-in still running) and restores the full size; a
    /// placement move goes on to its cells.
    void StopShake();
    /// Undo: frees the block's cells at once, flies it back to its button and deletes it there
    /// (the button returns). False, changing nothing, for a block that is not on the grid.
    bool TakeBack();
    /// Taken back by TakeBack and on its way to the button.
    bool TakenBack() const { return takenBack_; }
    /// Switches the cell markers off until the block is aimed again.
    void HidePreview() { TurnOffHighlight(); }
    /// The burst at the end of the level.
    void Blow();
    /// Puts the character on the ground under the block and makes it dance.
    void Dance();

    /// The cell markers, index j belonging to BlockCells[j]; empty once the block is dropped.
    const std::vector<engine::Ref<HighlightBlock>>& HighlightBlocks() const {
        return highlightBlocks;
    }
    const engine::Vector3& OriginalScale() const { return originalScale; }

    static void ResetStaticsForTests() {
        OnBlockSet.Clear();
        OnBlockDeleted.Clear();
        OnDropRefused.Clear();
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    static constexpr float kScaleInSeconds = 0.75f;
    static constexpr float kPlaceMoveSeconds = 0.5f;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kTakeBackSeconds = 0.35f;
    /// A refused drop's flight back to its button; the button returns when it lands.
    static constexpr float kRefusedFlightSeconds = 0.25f;

private:
    void UpdatePosition(float damping, float linear);
    void PlaceCells();
    void AddHighlightBlocks();
    void HighlightCells(const engine::Vector3& pos);
    void TurnOffHighlight();
    void DestroyHighlights();
    void FinishHoldRemoval();
    void DeleteBlock();
    engine::Vector3 ButtonPoint() const;
    void StopScaleTween();
    void FlyBackToButton();
    /// The centre of this block's button, in the world at the block's distance from the camera.
    bool ButtonWorldPoint(engine::Vector3& point) const;

    bool positionSet = false;
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 originalScale{1, 1, 1};
    std::vector<engine::Ref<HighlightBlock>> highlightBlocks;
    bool placed_ = false;
    bool deleted_ = false;
    bool takenBack_ = false;
    bool refused_ = false;
    bool shown_ = false;  // its first frame has run
    /// The scale-in, the hold's shake or its shrink: one at a time.
    engine::TweenHandle scaleTween_;

public:
    template <class F>
    static void Fields(F& f) {
        f("destination", &Block::destination);
        f("destinationOffset", &Block::destinationOffset);
        f("offset", &Block::offset);
        f("damping", &Block::damping);
        f("linear", &Block::linear);
        f("ignoreZ", &Block::ignoreZ);
        f("continuous", &Block::continuous);
        f("setPositionOnStart", &Block::setPositionOnStart);
        f("BlockCells", &Block::BlockCells);
        f("CellSize", &Block::CellSize, ReadCellSize);
        f("ShowCellsGizmos", &Block::ShowCellsGizmos);
        f("BlockMesh", &Block::BlockMesh);
        f("BrokenGlass", &Block::BrokenGlass);
        f("Ragdoll", &Block::Ragdoll);
        f("HighlightBlockPrefab", &Block::HighlightBlockPrefab);
        f("ID", &Block::ID);
    }
};
