#pragma once
// Sends bursts of UI particles from a point to a target node, one after the other, and reports
// each arrival and the end of each burst.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/fx/FXGenerator.h"
#include "game/fx/FXObject.h"
#include "game/fx/FXUIAnimation.h"

namespace Velmora::UI::FX {

class FXUIGenerator : public FXGenerator<FXUIObject> {
public:
    /// Raised once when every particle of a burst has arrived.
    engine::Event<FXUIGenerator&> OnFXReachedTargetEvent;
    /// Raised each time one particle arrives.
    engine::Event<FXUIGenerator&> OnParticleReachedTargetEvent;
    /// Where the particles fly to; read every frame of a flight.
    engine::Ref<engine::GameObject> transformTarget;
    int packCountMin = 3;
    /// Largest random pack, included.
    int packCountMax = 5;
    float timeBetweenParts = 0.1f;
    float startDelay = 0;

    /// Arrivals since the generator was created, over all its bursts.
    int FinishedParts() const { return finishedParts; }

protected:
    void MakeFX(engine::Vector3 validPosition);
    /// A random pack of packCountMin..packCountMax particles.
    void MakeFXMany(engine::Vector3 validPosition);
    void MakeFXMany(engine::Vector3 validPosition, int count);
    virtual engine::Routine FXWorkRoutine(engine::Vector3 validPosition, int count);

private:
    /// One burst's own arrivals, so overlapping or repeated bursts each wait for theirs.
    struct Burst {
        int arrived = 0;
    };

    /// A particle this generator listens to, and the burst its current flight belongs to.
    /// Each particle is subscribed to once, on its first flight, and kept: subscribing on
    /// every flight cost heap allocations in the frames of an effect.
    struct Watch {
        engine::Ref<FXUIAnimation> animation;  // empty once the particle is gone
        std::shared_ptr<Burst> burst;          // empty between flights
        engine::Connection arrival;
    };

    void WatchArrival(FXUIObject& particle, const std::shared_ptr<Burst>& burst);
    void OnAnimationFinished(FXUIAnimation& fxuiAnimation);
    void OnParticleReachedTarget(FXUIAnimation& fxuiAnimation, Burst& burst);

    int finishedParts = 0;
    std::vector<Watch> watches_;
};

}  // namespace Velmora::UI::FX
