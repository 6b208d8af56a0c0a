#include "game/blocks/Block.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScreenDepth.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/blocks/BlockUI.h"
#include "game/blocks/GridManager.h"
#include "game/settings/ComfortSettings.h"
#include "game/settings/SoundManager.h"
#include "game/state/StaticManager.h"

namespace {

constexpr float kShakeStrength = 0.15f;
constexpr float kShakeVibrato = 15.0f;
constexpr float kShakeRandomness = 90.0f;

void PlayBlockBack() {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->BlockBack();
    }
}

}  // namespace

// Lifecycle -------------------------------------------------------------------------------------

void Block::Awake() {
    originalScale = transform().localScale();
    AddHighlightBlocks();
}

void Block::Start() {
    shown_ = true;
    if (setPositionOnStart) {
        position = transform().position();
    }
    originalScale = transform().localScale();
    transform().SetLocalScale({0, 0, 0});
    scaleTween_ = engine::TweenScale(transform(), originalScale, kScaleInSeconds);
    if (GridManager* grid = GridManager::Instance.get()) {
        CellSize = grid->CellSize;
    }
    PlaceCells();
    // A block refused before its first frame has already given its button back.
    if (BlockUI* bar = BlockUI::Instance.get(); bar && !deleted_ && !refused_) {
        bar->RemoveButton(ID);
    }
}

void Block::Update() {
    UpdatePosition(damping, linear);
}

void Block::AddHighlightBlocks() {
    highlightBlocks.reserve(BlockCells.size());
    for (std::size_t i = 0; i < BlockCells.size(); ++i) {
        // An empty slot keeps marker j with cell j when the template has no usable marker.
        highlightBlocks.emplace_back(
            HighlightBlockPrefab
                ? engine::InstantiateComponent<HighlightBlock>(HighlightBlockPrefab)
                : nullptr);
    }
}

void Block::PlaceCells() {
    const engine::Vector3 origin = transform().position();
    for (Cell& cell : BlockCells) {
        cell.SetCellLocalPosition(origin, CellSize);
    }
}

// Following -------------------------------------------------------------------------------------

void Block::UpdatePosition(float damping_, float linear_) {
    if (!positionSet && !continuous) {
        return;
    }
    if (engine::GameObject* target = destination.get()) {
        position = target->transform().TransformPoint(destinationOffset);
    }
    const engine::Vector3 current = transform().position();
    const engine::Vector3 target(position.x + offset.x, position.y + offset.y,
                                 ignoreZ ? current.z : position.z + offset.z);
    const float dt = engine::Time::deltaTime();
    const float factor =
        engine::math::Clamp01(damping_ >= 0 ? 1.0f - std::exp(-damping_ * dt) : 1.0f);
    const engine::Vector3 eased = current + (target - current) * factor;
    const engine::Vector3 next =
        engine::math::MoveTowards(eased, target, std::max(0.0f, linear_ * dt));
    transform().SetPosition(next);
    positionSet = false;
}

void Block::SetPosition(const engine::Vector3& newPosition) {
    destination.Reset();
    position = newPosition;
    positionSet = true;
    HighlightCells(newPosition + offset);
}

// Preview ---------------------------------------------------------------------------------------

void Block::HighlightCells(const engine::Vector3& pos) {
    const GridManager* grid = GridManager::Instance.get();
    const Cell* closest = nullptr;
    if (!grid || !grid->FindClosestCell(pos, closest)) {
        TurnOffHighlight();
        return;
    }
    for (std::size_t j = 0; j < BlockCells.size() && j < highlightBlocks.size(); ++j) {
        HighlightBlock* marker = highlightBlocks[j].get();
        if (!marker) {
            continue;
        }
        const GridPosition target = closest->GridPosition() + BlockCells[j].GridPosition();
        const Cell* cell = grid->GetCellByGridPosition(target);
        marker->Highlight(true,
                          !cell || cell->Occupied ? HighlightType::Wrong : HighlightType::Right);
        marker->SetPosition(grid->GetCellPositionByGridPosition(target), CellSize);
        marker->SetMarkedCell(target);
    }
}

void Block::TurnOffHighlight() {
    for (const engine::Ref<HighlightBlock>& marker : highlightBlocks) {
        if (marker) {
            marker->Highlight(false, HighlightType::Right);
        }
    }
}

void Block::DestroyHighlights() {
    TurnOffHighlight();
    for (const engine::Ref<HighlightBlock>& marker : highlightBlocks) {
        if (marker) {
            engine::Destroy(&marker->gameObject());
        }
    }
    highlightBlocks.clear();
}

// Drop ------------------------------------------------------------------------------------------

void Block::SetToGrid(const engine::Vector3& pos) {
    placed_ = true;
    GridManager* grid = GridManager::Instance.get();
    const Cell* cell = nullptr;
    const bool fits =
        grid && grid->FindClosestCell(pos + offset, cell) && grid->SetToGrid(*cell, *this);
    refused_ = !fits;
    if (fits) {
        engine::TweenMove(transform(), cell->Position(), kPlaceMoveSeconds);
        if (SoundManager* sound = SoundManager::Instance.get()) {
            sound->BlockPlaced();
        }
        OnBlockSet.Raise(*this);
    }
    DestroyHighlights();
    if (!fits) {
        OnDropRefused.Raise(*this);
        PlayBlockBack();
        StaticManager::LightVibrate();
        if (shown_) {
            FlyBackToButton();
        } else {
            DeleteBlock();  // refused before it was ever drawn: nothing to show going back
        }
    }
}

bool Block::ButtonWorldPoint(engine::Vector3& point) const {
    BlockUI* bar = BlockUI::Instance.get();
    BlockButton* button = bar ? bar->GetButtonById(ID) : nullptr;
    auto* rect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!rect || !camera) {
        return false;
    }
    // At the block's own distance from the camera, so it flies across the screen, not into it.
    const float depth = camera->WorldToScreenPoint(transform().position()).z;
    const engine::Vector2 screen = rect->screenRect().center();
    point = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    return true;
}

void Block::FlyBackToButton() {
    // The refused block goes back where it came from, shrinking on the way, and its button comes
    // back as it lands: the player sees the drop undone rather than the block vanishing.
    destination.Reset();
    positionSet = false;
    engine::Vector3 target = transform().position();
    if (ButtonWorldPoint(target)) {
        engine::TweenMove(transform(), target, kRefusedFlightSeconds);
    }
    StopScaleTween();
    scaleTween_ = engine::TweenScale(transform(), {0, 0, 0}, kRefusedFlightSeconds);
    scaleTween_->OnComplete([this] { DeleteBlock(); });
}

void Block::DeleteBlock() {
    // A hold removal and a failed drop each delete once; a second request finds it done.
    if (deleted_) {
        return;
    }
    deleted_ = true;
    if (BlockUI* bar = BlockUI::Instance.get()) {
        bar->AddButton(ID);
    }
    OnBlockDeleted.Raise();
    engine::Destroy(&gameObject());
}

// Hold removal ----------------------------------------------------------------------------------

void Block::Shake(float duration) {
    if (takenBack_) {
        return;  // already on its way back
    }
    StopScaleTween();
    // Reduced motion keeps the hold's timing and its shrink, without the shake.
    scaleTween_ = ComfortSettings::ReducedMotion()
                      ? engine::TweenScale(transform(), transform().localScale(), duration)
                      : engine::ShakeScale(transform(), duration, kShakeStrength, kShakeVibrato,
                                           kShakeRandomness, false);
    scaleTween_->OnComplete([this] {
        scaleTween_ = engine::TweenScale(transform(), {0, 0, 0}, kShrinkSeconds);
        scaleTween_->OnComplete([this] { FinishHoldRemoval(); });
    });
}

void Block::StopScaleTween() {
    if (scaleTween_) {
        std::exchange(scaleTween_, nullptr)->Kill();
    }
}

void Block::FinishHoldRemoval() {
    if (GridManager* grid = GridManager::Instance.get()) {
        grid->RemoveFromGrid(*this);
    }
    PlayBlockBack();
    StaticManager::LightVibrate();
    DeleteBlock();
}

void Block::StopShake() {
    if (takenBack_) {
        return;  // the flight back is not a hold to cancel
    }
    // Only the scale: a placement move still under way runs on, so the block ends on its cells.
    StopScaleTween();
    transform().SetLocalScale(originalScale);
}

// Undo ------------------------------------------------------------------------------------------

// The world point under the block's button at the block's height, so the flight ends where the
// button comes back; the block's own place when there is no button or camera.
engine::Vector3 Block::ButtonPoint() const {
    const engine::Vector3 here = transform().position();
    const BlockUI* bar = BlockUI::Instance.get();
    const BlockButton* button = bar ? bar->GetButtonById(ID) : nullptr;
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        return here;
    }
    engine::ScreenDepth depth;
    depth.Conversion = engine::ScreenDepth::Kind::HeightPlane;
    depth.Distance = here.y;
    engine::Vector3 point = here;
    depth.TryConvert(rect->screenRect().center(), point);
    return point;
}

bool Block::TakeBack() {
    GridManager* grid = GridManager::Instance.get();
    if (takenBack_ || deleted_ || !grid || !grid->PlacedBlockTable().Contains(*this)) {
        return false;
    }
    StopScaleTween();
    engine::KillTweens(&gameObject());  // a hold or the placement move still running
    takenBack_ = true;
    grid->RemoveFromGrid(*this);
    PlayBlockBack();
    engine::TweenMove(transform(), ButtonPoint(), kTakeBackSeconds)->SetEase(engine::Ease::InQuad);
    engine::TweenScale(transform(), {0, 0, 0}, kTakeBackSeconds)->OnComplete([this] {
        DeleteBlock();
    });
    return true;
}
