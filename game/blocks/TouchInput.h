#pragma once
// Turns finger events into block actions. A block spawned from the bar follows the finger and
// is dropped where the finger is lifted; a finger held on a placed block for the hold time takes
// it out again, and lifting that finger earlier cancels. Presses that a control in front of the
// world takes never reach the blocks.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Finger.h"
#include "engine/input/ScreenDepth.h"
#include "engine/render/Camera.h"

class Block;

class TouchInput : public engine::Component {
public:
    /// How a screen point becomes the world point a dragged block follows. Level scenes use
    /// the horizontal plane at the height of the cell centres.
    engine::ScreenDepth ScreenDepth;

    static constexpr float kHoldDownTime = 0.65f;
    static constexpr const char* kBlockLayer = "Block";

    Block* ActiveBlock() const { return activeBlock.get(); }
    float CurrentHoldDownTime() const { return currentHoldDownTime; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnFingerDown(engine::Finger& finger);
    void OnFingerMove(engine::Finger& finger);
    void OnFingerUp(engine::Finger& finger);
    void OnBlockButton(Block& block, const engine::Vector3& position);
    /// The finger's point at the previous input update, so a dragged block trails it by one.
    engine::Vector3 GetWorldPos(const engine::Finger& finger) const;
    /// The block whose collider on the block layer is the first the ray meets, or null.
    Block* BlockUnder(const engine::Vector2& screenPoint) const;

    engine::Ref<engine::Camera> cam;
    // Always the same: the hold is not scene data.
    float holdDownTime = kHoldDownTime;
    float currentHoldDownTime = 0;
    /// The finger holding a placed block down, while one does.
    std::optional<int> holdFinger_;
    engine::Ref<Block> activeBlock;

    engine::Connection fingerDownConnection_;
    engine::Connection fingerUpdateConnection_;
    engine::Connection fingerUpConnection_;
    engine::Connection blockButtonConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        f("ScreenDepth", &TouchInput::ScreenDepth);
    }
};
