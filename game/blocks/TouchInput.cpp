#include "game/blocks/TouchInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/FingerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UISystem.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/settings/SoundManager.h"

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
    if (holdFinger_) {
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
    // A control in front of the world takes the press: the blocks behind it never see it.
    if (const engine::UISystem* ui = engine::UISystem::Current();
        ui && ui->PressTakenByUI(finger.index)) {
        return;
    }
    Block* block = BlockUnder(finger.ScreenPosition);
    if (!block) {
        return;
    }
    activeBlock = block;
    if (!block->Placed()) {
        return;  // one left behind by an earlier drag: picked up again, not held
    }
    // The hold is this finger's, counted from its own press.
    holdFinger_ = finger.index;
    currentHoldDownTime = 0;
    block->Shake(holdDownTime);
}

void TouchInput::OnFingerMove(engine::Finger& finger) {
    if (Block* block = activeBlock.get(); block && !block->Placed()) {
        block->SetPosition(GetWorldPos(finger));
    }
}

void TouchInput::OnFingerUp(engine::Finger& finger) {
    if (holdFinger_ && *holdFinger_ != finger.index) {
        return;  // another finger lifting neither ends nor cancels this hold
    }
    if (Block* block = activeBlock.get()) {
        if (!block->Placed()) {
            block->SetToGrid(GetWorldPos(finger));
        } else if (currentHoldDownTime < holdDownTime) {
            block->StopShake();
        }
    }
    holdFinger_.reset();
    activeBlock.Reset();
    currentHoldDownTime = 0;
}

void TouchInput::OnBlockButton(Block& block, const engine::Vector3& position) {
    // The new block takes the drag over; what the old one was doing ends where it is.
    if (Block* previous = activeBlock.get(); previous && previous != &block) {
        if (previous->Placed()) {
            previous->StopShake();
        } else {
            previous->HidePreview();
        }
    }
    holdFinger_.reset();
    currentHoldDownTime = 0;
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
