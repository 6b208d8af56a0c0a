#pragma once
// The reward panel of the win window: it fades and slides in, then plays confetti and the
// money burst when a star was earned.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/fx/ExampleFXUIGenerator.h"
#include "game/ui/CanvasGroupWindow.h"

namespace Velmora::UI {

struct Reward {
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::CanvasGroup> rewardGroup;
    /// Always the decimal digits of a whole number: the count-up reads its start from it.
    engine::Ref<engine::Text> rewardLabel;
    /// What the upgrades add, "+ 90" beside the counted base; empty while there is nothing to
    /// show.
    engine::Ref<engine::Text> bonusLabel;
    /// The panel's place at rest, in its parent (see Header for why not on the screen).
    engine::Vector3 _startPos{0, 0, 0};
    engine::Ref<engine::ParticleSystem> _confetti;
    engine::Ref<FX::ExampleFXUIGenerator> _fxuiGenerator;
    engine::Ease _ease = engine::Ease::OutQuad;
    float _baseDuration = 0.5f;
    float _delay = 0.2f;

    void Init();
    /// Fades the panel in and slides it to y = 0; on arrival the effects (with showMoneyFX),
    /// then onCompleted.
    void PlayAnimation(WindowCallback onCompleted, bool showMoneyFX);
    /// Label "0", bonus label empty, panel at its recorded place and transparent.
    void ResetValues();

private:
    void KillTweens();

    std::vector<engine::TweenHandle> tweens_;

public:
    template <class F>
    static void Fields(F& f) {
        f("rewardPanel", &Reward::rewardPanel);
        f("rewardGroup", &Reward::rewardGroup);
        f("rewardLabel", &Reward::rewardLabel);
        f("bonusLabel", &Reward::bonusLabel);
        f("_confetti", &Reward::_confetti);
        f("_fxuiGenerator", &Reward::_fxuiGenerator);
        f("_ease", &Reward::_ease);
        f("_baseDuration", &Reward::_baseDuration);
        f("_delay", &Reward::_delay);
    }
};

}  // namespace Velmora::UI
