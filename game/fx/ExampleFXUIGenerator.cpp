/*
 * Starts particle bursts from the generator's own position. A money burst also hooks two handlers
 * to the inherited events: one replays the tween on an arrival, the other detaches a token pair
 * once a burst has ended.
 */
#include "game/fx/ExampleFXUIGenerator.h"

namespace Velmora::UI::FX {

void ExampleFXUIGenerator::MakeMoneyFX() {
    // Both handlers are attached before the burst starts, so its first arrival already finds them.
    const engine::SubscriptionToken particle = OnParticleReachedTargetEvent.Subscribe(
        [this](FXUIGenerator& generator) { ParticleReachedTargetEvent(generator); });
    const engine::SubscriptionToken end = OnFXReachedTargetEvent.Subscribe(
        [this](FXUIGenerator& generator) { FXReachedTargetEvent(generator); });
    moneyHandlers_.emplace_back(particle, end);
    MakeFXMany(transform().position());
}

void ExampleFXUIGenerator::OnClick() {
    if (manyFXs) {
        MakeFXMany(transform().position());
    } else {
        MakeFX(transform().position());
    }
}

void ExampleFXUIGenerator::ParticleReachedTargetEvent(FXUIGenerator& /*fXUIGenerator*/) {
    if (engine::TweenAnimation* tween = tweenAnimation.get()) {
        tween->Restart();
        tween->Rewind();
        tween->Play();
    }
}

void ExampleFXUIGenerator::FXReachedTargetEvent(FXUIGenerator& /*fXUIGenerator*/) {
    // With no pair left there is nothing to detach, and back() on an empty vector is undefined.
    if (moneyHandlers_.empty()) {
        return;
    }
    // Like removing one subscription of a repeated handler: the latest pair goes.
    const auto [particle, end] = moneyHandlers_.back();
    moneyHandlers_.pop_back();
    OnParticleReachedTargetEvent.Unsubscribe(particle);
    OnFXReachedTargetEvent.Unsubscribe(end);
}

}  // namespace Velmora::UI::FX
