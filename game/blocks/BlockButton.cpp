#include "game/blocks/BlockButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockPreset.h"

void BlockButton::Create(const BlockPreset* blockPreset, int id) {
    blockPrefab = blockPreset ? blockPreset->BlockPrefab : nullptr;
    if (engine::Image* image = Image.get()) {
        image->sprite = blockPreset ? blockPreset->Icon : nullptr;
    }
    id_ = id;
}

void BlockButton::OnPointerDown(const engine::PointerEventData& eventData) {
    if (!blockPrefab) {
        return;
    }
    // At the scene root, placed as the template stores it; touch input moves it under the
    // finger.
    Block* block = engine::InstantiateComponent<Block>(blockPrefab);
    if (!block) {
        return;
    }
    block->ID = id_;
    OnClick.Raise(*block, {eventData.position.x, eventData.position.y, 0});
}

void BlockButton::Show() {
    gameObject().SetActive(true);
    // Stops a hide still under way, so it neither finishes its shrink nor switches the button
    // off afterwards.
    engine::KillTweens(&gameObject());
    engine::TweenScale(transform(), {1, 1, 1}, kShowHideSeconds);
}

void BlockButton::Hide() {
    engine::TweenScale(transform(), {0, 0, 0}, kShowHideSeconds)->OnComplete([this] {
        gameObject().SetActive(false);
    });
}

void BlockButton::Highlight(bool enable) {
    if (engine::Animator* animator = HighlightAnimator.get()) {
        animator->SetBool("Highlight", enable);
    }
}
