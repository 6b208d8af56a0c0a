// The end of a level's puzzle: the complete button, the timer that offers it once, and the
// win sequence that bursts the blocks, moves the camera, makes the characters dance, stores the
// stars and opens the win window.
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/blocks/Block.h"
#include "game/blocks/GridManager.h"
#include "game/camera/MovingCamera.h"
#include "game/settings/SoundManager.h"
#include "game/state/StaticManager.h"

namespace {

constexpr float kButtonTweenSeconds = 0.5f;
constexpr float kWinFirstWait = 0.25f;
constexpr float kBurstInterval = 0.25f;
constexpr float kAfterBurstsWait = 1.5f;

}  // namespace

void GridManager::SetUpCompleteButton() {
    if (engine::Button* button = CompleteButton.get()) {
        button->interactable = false;
        button->transform().SetLocalScale({0, 0, 0});
        completeClickConnection_ = button->onClick.Connect([this] { Continue(); });
    }
    completedByTime = false;
    StartRoutine(EnableCompleteButtonAfterTime(kCompleteButtonDelay));
}

void GridManager::CheckIfCanComplete() {
    const int fill = IsGridCompleted();
    if (fill == 100) {
        StartWin();
        return;
    }
    EnableCompleteButton(fill >= 80);
}

void GridManager::EnableCompleteButton(bool on) {
    engine::Button* button = CompleteButton.get();
    if (!button) {
        return;
    }
    // Once the win sequence runs the button stays away: neither the timer nor a block placed
    // meanwhile brings it back.
    on = on && !winStarted_;
    button->interactable = on;
    // A new tween every time, also when nothing changes; a running one is left to run.
    const float scale = on ? 1.0f : 0.0f;
    engine::TweenScale(button->transform(), {scale, scale, scale}, kButtonTweenSeconds);
}

engine::Routine GridManager::EnableCompleteButtonAfterTime(float delay) {
    co_await engine::WaitForSeconds{delay};
    completedByTime = true;
    EnableCompleteButton(true);
}

void GridManager::Continue() {
    StartWin();
}

void GridManager::StartWin() {
    // One burst per block and one win window per level: a full grid reached while the sequence
    // runs, or another press, must not start a second one.
    if (winStarted_) {
        return;
    }
    winStarted_ = true;
    StartRoutine(Win());
}

int GridManager::StarsFor(int fill) {
    if (fill == 100) {
        return 3;
    }
    if (fill >= 90) {
        return 2;
    }
    return fill >= 80 ? 1 : 0;
}

engine::Routine GridManager::Win() {
    EnableCompleteButton(false);
    co_await engine::WaitForSeconds{kWinFirstWait};
    // Touch input stays live: a block placed or removed from here on changes the table, not
    // the walk.
    const std::vector<engine::Ref<Block>> bursting = blocks.Blocks();
    for (const engine::Ref<Block>& block : bursting) {
        co_await engine::WaitForSeconds{kBurstInterval};
        if (!block) {
            continue;  // removed by a hold while the sequence ran
        }
        if (SoundManager* sound = SoundManager::Instance.get()) {
            sound->Blow();
        }
        block->Blow();
    }
    co_await engine::WaitForSeconds{kAfterBurstsWait};
    if (MovingCamera* camera = MovingCamera::Instance.get()) {
        camera->WinCamera();
    }
    for (const engine::Ref<Block>& block : bursting) {
        if (block) {
            block->Dance();
        }
    }
    StaticManager::starsCollected = StarsFor(IsGridCompleted());
    OnWinSequenceDone(completedByTime);
}
