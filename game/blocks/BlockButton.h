#pragma once
// A button of the block bar. A press spawns its preset's block and hands it to touch input;
// the button shrinks away while its block is on the field and comes back when it is deleted.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

class Block;
struct BlockPreset;

class BlockButton : public engine::Component, public engine::IPointerDownHandler {
public:
    /// A press spawned a block; the vector is the press's screen position (x, y, 0) in pixels.
    static inline engine::Event<Block&, engine::Vector3> OnClick;

    engine::Ref<engine::Image> Image;
    /// Pulses while its bool "Highlight" is true.
    engine::Ref<engine::Animator> HighlightAnimator;

    int ID() const { return id_; }

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void Create(const BlockPreset* blockPreset, int id);
    void Show();
    void Hide();
    void Highlight(bool enable);

    static void ResetStaticsForTests() { OnClick.Clear(); }

    static constexpr float kShowHideSeconds = 0.25f;

private:
    engine::ObjectTemplate blockPrefab;
    int id_ = 0;

public:
    template <class F>
    static void Fields(F& f) {
        f("Image", &BlockButton::Image);
        f("HighlightAnimator", &BlockButton::HighlightAnimator);
    }
};
