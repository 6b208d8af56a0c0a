/*
 * Runs the reward panel's entrance as two tweens, opacity and local height, kept in tweens_ so
 * that they can be killed together. Init has to record the panel's place before ResetValues can
 * put it back there. The effects and the caller's callback wait for the slide, not for the fade.
 */
#include "game/ui/Reward.h"

#include <string>
#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/settings/ComfortSettings.h"

namespace Velmora::UI {

void Reward::Init() {
    if (rewardPanel) {
        _startPos = rewardPanel->transform().localPosition();
    }
}

void Reward::PlayAnimation(WindowCallback onCompleted, bool showMoneyFX) {
    KillTweens();
    if (rewardGroup) {
        tweens_.push_back(engine::TweenAlpha(*rewardGroup, 1.0f, _baseDuration));
        tweens_.back()->SetEase(_ease).SetDelay(_delay);
    }
    // The closure holds copies and owns the callback, because it normally runs after PlayAnimation
    // has returned.
    auto arrive = [confetti = _confetti, generator = _fxuiGenerator, showMoneyFX,
                   onCompleted = std::move(onCompleted)] {
        // With reduced motion the bank's count still shows the money; only the flight goes.
        if (showMoneyFX && !ComfortSettings::ReducedMotion()) {
            if (confetti) {
                confetti->Play();
            }
            if (generator) {
                generator->MakeMoneyFX();
            }
        }
        if (onCompleted) {
            onCompleted();
        }
    };
    if (!rewardPanel) {
        // With no panel there is no slide to wait for, so the callback still runs, at once.
        arrive();
        return;
    }
    tweens_.push_back(engine::TweenMoveAxis(rewardPanel->transform(), engine::Axis::Y, 0.0f,
                                            _baseDuration, engine::Space::Local));
    tweens_.back()->SetEase(_ease).SetDelay(_delay).OnComplete(std::move(arrive));
}

void Reward::ResetValues() {
    // Killed first, since a tween still running would write over the values set below.
    KillTweens();
    if (rewardLabel) {
        // Assigned from a std::string: g++ 12 warns falsely (-Wrestrict) on a short literal here.
        rewardLabel->text = std::to_string(0);
    }
    if (bonusLabel) {
        bonusLabel->text.clear();
    }
    if (rewardPanel) {
        rewardPanel->transform().SetLocalPosition(_startPos);
    }
    if (rewardGroup) {
        rewardGroup->alpha = 0.0f;
    }
}

void Reward::KillTweens() {
    for (const engine::TweenHandle& tween : tweens_) {
        tween->Kill();
    }
    tweens_.clear();
}

}  // namespace Velmora::UI
