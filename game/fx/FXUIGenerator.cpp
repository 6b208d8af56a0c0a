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
    for (Watch& watch : watches_) {
        if (watch.animation.get() == animation) {
            watch.burst = burst;
            return;
        }
    }
    std::erase_if(watches_, [](const Watch& watch) { return !watch.animation; });
    Watch& watch = watches_.emplace_back();
    watch.animation = animation;
    watch.burst = burst;
    // The connection ends with the generator (or with the particle's event), so an arrival
    // never reaches a generator that has gone.
    watch.arrival = animation->OnAnimationFinishedEvent.Connect(
        [this](FXUIAnimation& arrived) { OnAnimationFinished(arrived); });
}

void FXUIGenerator::OnAnimationFinished(FXUIAnimation& fxuiAnimation) {
    for (Watch& watch : watches_) {
        if (watch.animation.get() == &fxuiAnimation && watch.burst) {
            // Taken first: a handler below may send this particle off again.
            const std::shared_ptr<Burst> burst = std::move(watch.burst);
            OnParticleReachedTarget(fxuiAnimation, *burst);
            return;
        }
    }
}

void FXUIGenerator::OnParticleReachedTarget(FXUIAnimation& fxuiAnimation, Burst& burst) {
    OnParticleReachedTargetEvent.Raise(*this);
    StaticManager::MediumVibrate();
    fxuiAnimation.gameObject().SetActive(false);  // back to the pool
    ++finishedParts;
    ++burst.arrived;
}

}  // namespace Velmora::UI::FX
