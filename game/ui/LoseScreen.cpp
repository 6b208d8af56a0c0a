/*
 * Takes the lose window from its hidden look through the reveal to the claim. A show resets the
 * header, skull and button before the fade starts, and the reveal begins only when that fade has
 * ended. The tween handles are kept so that a later show or hide can stop what is still pending.
 */
#include "game/ui/LoseScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/state/StaticManager.h"
#include "game/ui/UIManager.h"

namespace Velmora::UI {
namespace {

constexpr const char* kLevelLabelPrefix = "LEVEL <color=#FF1080>  ";
constexpr float kSkullDelay = 1.0f;
constexpr float kSkullDuration = 0.5f;
constexpr float kClaimPopWait = 1.0f;
constexpr float kClaimPopDuration = 0.2f;

}  // namespace

void LoseScreen::Awake() {
    CanvasGroupWindow::Awake();
    if (claimButton) {
        claimConnection_ = claimButton->onClick.Connect([this] { Claim(); });
    }
}

void LoseScreen::ShowWindow(WindowCallback /*onCompleted*/) {
    // Must come before the reset: on first use it records where the header's labels rest, and the
    // reset moves them to those recorded places.
    Prepare();
    ResetParameters();
    if (_header.levelLabel) {
        // The counter itself, where the win window shows the next level's number.
        _header.levelLabel->text = kLevelLabelPrefix + std::to_string(StaticManager::levelID);
    }
    engine::Ref<LoseScreen> self(this);
    CanvasGroupWindow::ShowWindow([self] {
        if (self) {
            self->Reveal();
        }
    });
}

void LoseScreen::ResetParameters() {
    _header.ResetValues();
    // Stopped first, or a pending tween would scale the skull or the button up again after the
    // reset.
    StopTweens();
    if (skullImage) {
        skullImage->color = engine::Color(1, 1, 1, 0);
        skullImage->transform().SetLocalScale(engine::Vector3(0, 0, 0));
    }
    if (claimButton) {
        claimButton->transform().SetLocalScale(engine::Vector3(0, 0, 0));
    }
}

void LoseScreen::Reveal() {
    _header.PlayAnimation(nullptr);
    ShowSkullWithClaimButton();
    StaticManager::SuccessVibrate();
    // A claim switches the button off, so each reveal has to switch it on again.
    if (claimButton) {
        claimButton->interactable = true;
    }
}

void LoseScreen::ShowSkullWithClaimButton() {
    if (skullImage) {
        skullFade_ = engine::TweenColor(*skullImage, engine::Color::White(), kSkullDuration);
        // Both skull tweens wait 1 s and last 0.5 s, so the skull is complete 1.5 s after the
        // reveal.
        skullFade_->SetDelay(kSkullDelay);
        skullGrow_ =
            engine::TweenScale(skullImage->transform(), engine::Vector3(1, 1, 1), kSkullDuration);
        skullGrow_->SetDelay(kSkullDelay);
    }
    if (claimButton) {
        claimPop_ = engine::TweenScale(claimButton->transform(), engine::Vector3(1, 1, 1),
                                       kClaimPopDuration);
        // Counted from the reveal, after the fade-in is over: with a fadeTime of 0.5 the button
        // starts to pop at 1.5 s and is full size at 1.7 s.
        claimPop_->SetDelay(fadeTime + kClaimPopWait);
    }
}

void LoseScreen::Claim() {
    // Off before anything else, so a second press cannot credit the money twice.
    claimButton->interactable = false;
    // Also in debug mode; the record is written with the state manager's next save.
    StaticManager::AddMoney(StaticManager::GetMoneyAmount());
    StaticManager::Restart();
    // Raised ahead of LoadNextLevel(), so the flag is in place when the load is requested.
    StaticManager::reloadLevel = true;
    if (UIManager* manager = UIManager::instance.get()) {
        manager->ShowMenu();
    }
    StaticManager::LoadNextLevel();
}

void LoseScreen::HideWindow() {
    engine::Ref<LoseScreen> self(this);
    CanvasGroupWindow::HideWindow([self] {
        if (!self) {
            return;
        }
        // A pop still waiting out its delay would bring the button back after the scale is zeroed
        // below.
        if (self->claimPop_) {
            self->claimPop_->Kill();
        }
        if (self->claimButton) {
            self->claimButton->transform().SetLocalScale(engine::Vector3(0, 0, 0));
        }
    });
}

void LoseScreen::StopTweens() {
    for (const engine::TweenHandle& tween : {skullFade_, skullGrow_, claimPop_}) {
        // Handles are empty until the first reveal has started their tweens.
        if (tween) {
            tween->Kill();
        }
    }
}

}  // namespace Velmora::UI
