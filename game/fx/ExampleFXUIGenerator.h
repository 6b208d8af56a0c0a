#pragma once
// The money burst of the win window: particles fly from the generator to its target, and each
// arrival replays a tween configured in the scene.
#include <utility>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimation.h"
#include "game/fx/FXUIGenerator.h"

namespace Velmora::UI::FX {

class ExampleFXUIGenerator : public FXUIGenerator {
public:
    /// Whether OnClick sends a random pack or a single particle.
    bool manyFXs = false;
    /// Replayed from its start on every arrival of a money burst.
    engine::Ref<engine::TweenAnimation> tweenAnimation;

    /// A random pack from the generator's own position, with the tween replays and the
    /// handlers attached for this one burst.
    void MakeMoneyFX();
    /// A burst from the generator's own position without tween replays (for a button).
    void OnClick();

private:
    void ParticleReachedTargetEvent(FXUIGenerator& fXUIGenerator);
    void FXReachedTargetEvent(FXUIGenerator& fXUIGenerator);

    /// The handler pairs of the money bursts still running, the latest last.
    std::vector<std::pair<engine::SubscriptionToken, engine::SubscriptionToken>> moneyHandlers_;

public:
    template <class F>
    static void Fields(F& f) {
        // The whole pool is made when the generator wakes, so a pool size in the millions (a typo)
        // would stall the level for minutes and then run out of memory.
        f("prefab", &ExampleFXUIGenerator::prefab);
        f("poolCount", &ExampleFXUIGenerator::poolCount, engine::CountUpTo{"a pool size", 1000});
        f("autoExpand", &ExampleFXUIGenerator::autoExpand);
        f("transformTarget", &ExampleFXUIGenerator::transformTarget);
        f("packCountMin", &ExampleFXUIGenerator::packCountMin);
        f("packCountMax", &ExampleFXUIGenerator::packCountMax);
        f("timeBetweenParts", &ExampleFXUIGenerator::timeBetweenParts);
        f("startDelay", &ExampleFXUIGenerator::startDelay);
        f("manyFXs", &ExampleFXUIGenerator::manyFXs);
        f("tweenAnimation", &ExampleFXUIGenerator::tweenAnimation);
    }
};

}  // namespace Velmora::UI::FX
