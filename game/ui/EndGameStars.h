#pragma once
// One star of the win window: the filled star pops in after its delay, then sparks.
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Velmora::UI {

struct EndGameStars {
    engine::Ref<engine::ParticleSystem> sparkParticle;
    /// Scale 0 while hidden, authored so: the window resets stars only after a fade-out.
    engine::Ref<engine::Image> coloredStarImage;
    float showDuration = 0.5f;
    /// The stars start together; these delays make the stagger.
    float showDelay = 0.5f;

    void ShowStar();
    void ResetStar();

private:
    engine::TweenHandle pop_;

public:
    template <class F>
    static void Fields(F& f) {
        f("sparkParticle", &EndGameStars::sparkParticle);
        f("coloredStarImage", &EndGameStars::coloredStarImage);
        f("showDuration", &EndGameStars::showDuration);
        f("showDelay", &EndGameStars::showDelay);
    }
};

}  // namespace Velmora::UI
