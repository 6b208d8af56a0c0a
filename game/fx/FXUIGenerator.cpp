#include "game/fx/FXUIGenerator.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/state/StaticManager.h"

namespace Velmora::UI::FX {

using engine::Routine;
using engine::Vector3;

void FXUIGenerator::MakeFX(Vector3 validPosition) {
    StartRoutine(FXWorkRoutine(validPosition, 1));
}

void FXUIGenerator::MakeFXMany(Vector3 validPosition) {
    const int count = engine::Random::Range(packCountMin, std::max(packCountMin, packCountMax) + 1);
    StartRoutine(FXWorkRoutine(validPosition, count));
}

void FXUIGenerator::MakeFXMany(Vector3 validPosition, int count) {
    StartRoutine(FXWorkRoutine(validPosition, count));
}

Routine FXUIGenerator::FXWorkRoutine(Vector3 validPosition, int count) {
    auto burst = std::make_shared<Burst>();
    co_await engine::WaitForSeconds{startDelay};
    for (int i = 0; i < count; ++i) {
        // An empty pool or a particle still in flight throws here and ends the burst.
        FXUIObject* particle = fxPool->GetFreeElement();
        particle->Go(validPosition, transformTarget ? &transformTarget->transform() : nullptr);
        WatchArrival(*particle, burst);
        co_await engine::WaitForSeconds{timeBetweenParts};
    }
    while (burst->arrived < count) {
        co_await engine::NextFrame{};
    }
    OnFXReachedTargetEvent.Raise(*this);
}

void FXUIGenerator::WatchArrival(FXUIObject& particle, const std::shared_ptr<Burst>& burst) {
    FXUIAnimation* animation = particle.animation();
    auto token = std::make_shared<engine::SubscriptionToken>(0);
    engine::Ref<FXUIGenerator> self(this);
    *token =
        animation->OnAnimationFinishedEvent.Subscribe([self, burst, token](FXUIAnimation& arrived) {
            if (self) {
                self->OnParticleReachedTarget(arrived, *burst, *token);
            } else {
                arrived.OnAnimationFinishedEvent.Unsubscribe(*token);
            }
        });
}

void FXUIGenerator::OnParticleReachedTarget(FXUIAnimation& fxuiAnimation, Burst& burst,
                                            engine::SubscriptionToken subscription) {
    OnParticleReachedTargetEvent.Raise(*this);
    fxuiAnimation.OnAnimationFinishedEvent.Unsubscribe(subscription);
    StaticManager::MediumVibrate();
    fxuiAnimation.gameObject().SetActive(false);  // back to the pool
    ++finishedParts;
    ++burst.arrived;
}

}  // namespace Velmora::UI::FX
