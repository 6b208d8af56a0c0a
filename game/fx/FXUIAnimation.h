#pragma once
// The flight of one UI particle from a start point to a target node over a fixed time, along a
// path shaped by curves set in the scene. The base owns the start delay, the playing state and
// the finished event; each variant supplies the position of each step.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationCurve.h"
#include "engine/routine/Routine.h"

namespace Velmora::UI::FX {

class FXUIAnimation : public engine::Component {
public:
    /// Raised once at the end of each flight, with the animation itself.
    engine::Event<FXUIAnimation&> OnAnimationFinishedEvent;
    /// Length of the movement in seconds, after the start delay.
    float duration = 1;
    float animationStartDelay = 0.25f;

    /// True from Play until the flight has ended (or its sequence was stopped with the object).
    bool isPlaying() const { return isPlaying_ && !flight_.done(); }

    /// Starts a flight from a world position to a node whose position is read every step.
    /// Throws while another flight is playing, or without a target.
    void Play(const engine::Vector3& startPosition, engine::Transform* targetPoint);

    void Awake() override;

protected:
    using PathPoint = std::function<engine::Vector3(float t, const engine::Vector3& start,
                                                    const engine::Vector3& target)>;

    /// The movement itself: one position per frame until the timer reaches 1.
    virtual engine::Routine AnimationRoutine(engine::Vector3 startPosition,
                                             engine::Ref<engine::GameObject> targetPoint) = 0;
    /// The common frame of the movement: advances the timer each frame (cut at exactly 1) and
    /// puts the particle at `path`'s point for it, aiming at where the target is now.
    engine::Routine FollowPath(engine::Vector3 startPosition,
                               engine::Ref<engine::GameObject> targetPoint, PathPoint path);
    /// The timer after one more frame of `deltaTime` seconds.
    float NextTimer(float timer, float deltaTime) const;

    engine::Transform* myTransform = nullptr;

private:
    engine::Routine AnimationRoutineBase(engine::Vector3 startPosition,
                                         engine::Ref<engine::GameObject> targetPoint);

    bool isPlaying_ = false;
    engine::RoutineHandle flight_;

public:
    template <class F>
    static void Fields(F& f) {
        f("duration", &FXUIAnimation::duration);
        f("animationStartDelay", &FXUIAnimation::animationStartDelay);
    }
};

/// Moves along the straight line by the fraction `distanceLerp` gives for the time.
class FXUIAnimationDistance : public FXUIAnimation {
public:
    engine::AnimationCurve distanceLerp;

protected:
    engine::Routine AnimationRoutine(engine::Vector3 startPosition,
                                     engine::Ref<engine::GameObject> targetPoint) override;

public:
    template <class F>
    static void Fields(F& f) {
        FXUIAnimation::Fields(f);
        f("distanceLerp", &FXUIAnimationDistance::distanceLerp);
    }
};

/// Moves along the straight line in proportion to the time, offset by the two curves.
class FXUIAnimationOffset : public FXUIAnimation {
public:
    engine::AnimationCurve offsetOverLifeTimeY;
    engine::AnimationCurve offsetOverLifeTimeX;

protected:
    engine::Routine AnimationRoutine(engine::Vector3 startPosition,
                                     engine::Ref<engine::GameObject> targetPoint) override;

public:
    template <class F>
    static void Fields(F& f) {
        FXUIAnimation::Fields(f);
        f("offsetOverLifeTimeY", &FXUIAnimationOffset::offsetOverLifeTimeY);
        f("offsetOverLifeTimeX", &FXUIAnimationOffset::offsetOverLifeTimeX);
    }
};

/// Moves by the fraction `distanceLerp` gives, offset by the two curves.
class FXUIAnimationDistanceAndOffset : public FXUIAnimation {
public:
    engine::AnimationCurve offsetOverLifeTimeY;
    engine::AnimationCurve offsetOverLifeTimeX;
    engine::AnimationCurve distanceLerp;

protected:
    engine::Routine AnimationRoutine(engine::Vector3 startPosition,
                                     engine::Ref<engine::GameObject> targetPoint) override;

public:
    template <class F>
    static void Fields(F& f) {
        FXUIAnimation::Fields(f);
        f("offsetOverLifeTimeY", &FXUIAnimationDistanceAndOffset::offsetOverLifeTimeY);
        f("offsetOverLifeTimeX", &FXUIAnimationDistanceAndOffset::offsetOverLifeTimeX);
        f("distanceLerp", &FXUIAnimationDistanceAndOffset::distanceLerp);
    }
};

}  // namespace Velmora::UI::FX
