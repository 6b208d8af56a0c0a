#include "game/blocks/TouchInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/FingerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/ui/SoundManager.h"

void TouchInput::Awake() {
    cam = engine::Camera::main();
}

void TouchInput::Start() {
    // A camera later in the scene file is not awake yet when this component is created.
    if (!cam) {
        cam = engine::Camera::main();
    }
}

void TouchInput::OnEnable() {
    using engine::FingerInput;
    fingerDownConnection_ =
        FingerInput::OnFingerDown.Connect([this](engine::Finger& f) { OnFingerDown(f); });
    fingerUpdateConnection_ =
        FingerInput::OnFingerUpdate.Connect([this](engine::Finger& f) { OnFingerMove(f); });
    fingerUpConnection_ =
        FingerInput::OnFingerUp.Connect([this](engine::Finger& f) { OnFingerUp(f); });
    blockButtonConnection_ = BlockButton::OnClick.Connect(
        [this](Block& block, engine::Vector3 position) { OnBlockButton(block, position); });
}

void TouchInput::OnDisable() {
    fingerDownConnection_.Reset();
    fingerUpdateConnection_.Reset();
    fingerUpConnection_.Reset();
    blockButtonConnection_.Reset();
}

void TouchInput::Update() {
    if (fingerHoldDown) {
        currentHoldDownTime += engine::Time::deltaTime();
    }
}

void TouchInput::OnFingerDown(engine::Finger& finger) {
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->Tap();
    }
    if (activeBlock) {
        return;
    }
    fingerHoldDown = true;
    if (Block* block = BlockUnder(finger.ScreenPosition)) {
        activeBlock = block;
        block->Shake(holdDownTime);
    }
}

void TouchInput::OnFingerMove(engine::Finger& finger) {
    if (Block* block = activeBlock.get(); block && !block->Placed()) {
        block->SetPosition(GetWorldPos(finger));
    }
}

void TouchInput::OnFingerUp(engine::Finger& finger) {
    if (Block* block = activeBlock.get()) {
        if (!block->Placed()) {
            block->SetToGrid(GetWorldPos(finger));
        } else if (currentHoldDownTime < holdDownTime) {
            block->StopShake();
        }
    }
    fingerHoldDown = false;
    activeBlock.Reset();
    currentHoldDownTime = 0;
}

void TouchInput::OnBlockButton(Block& block, const engine::Vector3& position) {
    activeBlock = &block;
    block.transform().SetPosition(ScreenDepth.Convert({position.x, position.y}));
}

engine::Vector3 TouchInput::GetWorldPos(const engine::Finger& finger) const {
    return ScreenDepth.Convert(finger.LastScreenPosition);
}

Block* TouchInput::BlockUnder(const engine::Vector2& screenPoint) const {
    const engine::Camera* camera = cam.get();
    if (!camera) {
        return nullptr;
    }
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, engine::Physics::kInfinity,
                                  engine::Layers::Mask({kBlockLayer}), hit)) {
        return nullptr;
    }
    return hit.collider->gameObject().GetComponent<Block>();
}
