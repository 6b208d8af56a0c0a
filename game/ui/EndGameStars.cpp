/*
 * Pops one star up from scale 0 with a bounce, then plays its particles and vibrates; a reset
 * kills the pop and returns the scale to 0.
 */
#include "game/ui/EndGameStars.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/state/StaticManager.h"

namespace Velmora::UI {

void EndGameStars::ShowStar() {
    if (!coloredStarImage) {
        return;
    }
    // The callback captures this reference rather than the struct, so it does not need the struct
    // to outlive the tween.
    engine::Ref<engine::ParticleSystem> spark = sparkParticle;
    pop_ =
        engine::TweenScale(coloredStarImage->transform(), engine::Vector3(1, 1, 1), showDuration);
    pop_->SetEase(engine::Ease::OutBounce).SetDelay(showDelay).OnComplete([spark] {
        if (spark) {
            spark->Play();
        }
        StaticManager::LightVibrate();
    });
}

void EndGameStars::ResetStar() {
    if (pop_) {
        pop_->Kill();  // a star still waiting to pop must not appear after the reset
    }
    if (coloredStarImage) {
        coloredStarImage->transform().SetLocalScale(engine::Vector3(0, 0, 0));
    }
}

}  // namespace Velmora::UI
