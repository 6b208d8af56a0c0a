/*
 * Flies one particle to its target as a chain of routines. Play checks its preconditions and
 * starts the base routine, which waits out the delay, runs the variant's movement and then raises
 * the finished event. The variants only supply a path function; FollowPath owns the timer and
 * moves the transform.
 */
#include "game/fx/FXUIAnimation.h"

#include <stdexcept>

#include "engine/core/Time.h"

namespace Velmora::UI::FX {

using engine::Ref;
using engine::Routine;
using engine::Vector3;

namespace {
constexpr const char* kAlreadyPlaying = "Could not start animation while another one is running";
constexpr const char* kNoTarget = "Could not start animation without a target to fly to";
}  // namespace

void FXUIAnimation::Awake() {
    myTransform = &transform();
}

void FXUIAnimation::Play(const Vector3& startPosition, engine::Transform* targetPoint) {
    if (isPlaying()) {
        throw std::runtime_error(kAlreadyPlaying);
    }
    if (!targetPoint) {
        throw std::invalid_argument(kNoTarget);
    }
    // Covers a Play that comes before Awake, since FollowPath uses the pointer unchecked.
    if (!myTransform) {
        myTransform = &transform();
    }
    flight_ = StartRoutine(AnimationRoutineBase(startPosition, &targetPoint->gameObject()));
}

// The parameters are values because the routine lives on after Play returns; references could
// dangle.
Routine FXUIAnimation::AnimationRoutineBase(Vector3 startPosition,
                                            Ref<engine::GameObject> targetPoint) {
    isPlaying_ = true;
    co_await engine::WaitForSeconds{animationStartDelay};
    co_await AnimationRoutine(startPosition, targetPoint);
    // Cleared before the event, so handlers already see isPlaying() as false.
    isPlaying_ = false;
    OnAnimationFinishedEvent.Raise(*this);
}

float FXUIAnimation::NextTimer(float timer, float deltaTime) const {
    // A duration of 0 (or less), and a sum that is not a number, end the flight at once.
    if (!(duration > 0)) {
        return 1.0f;
    }
    // With a duration of 2, frames of 0.5 s give 0.25, 0.5, 0.75 and exactly 1.
    const float u = timer + deltaTime / duration;
    return u < 1.0f ? u : 1.0f;
}

Routine FXUIAnimation::FollowPath(Vector3 startPosition, Ref<engine::GameObject> targetPoint,
                                  PathPoint path) {
    float timer = 0;
    Vector3 target = targetPoint ? targetPoint->transform().position() : startPosition;
    // The body runs at least once, so even a zero duration places the particle at the path's end.
    // The wait after that last step means the flight finishes a frame later.
    do {
        timer = NextTimer(timer, engine::Time::deltaTime());
        // A target that has gone keeps the place where it was last seen.
        if (targetPoint) {
            target = targetPoint->transform().position();
        }
        myTransform->SetPosition(path(timer, startPosition, target));
        co_await engine::NextFrame{};
    } while (timer < 1.0f);
}

Routine FXUIAnimationDistance::AnimationRoutine(Vector3 startPosition,
                                                Ref<engine::GameObject> targetPoint) {
    // The path captures this, so the component must outlive the routine.
    return FollowPath(startPosition, targetPoint,
                      [this](float t, const Vector3& start, const Vector3& target) {
                          return engine::math::Lerp(start, target, distanceLerp.Evaluate(t));
                      });
}

Routine FXUIAnimationOffset::AnimationRoutine(Vector3 startPosition,
                                              Ref<engine::GameObject> targetPoint) {
    return FollowPath(
        startPosition, targetPoint, [this](float t, const Vector3& start, const Vector3& target) {
            // The offset is added after the interpolation, so curves that are not 0 at t = 1 leave
            // the particle beside the target.
            return engine::math::Lerp(start, target, t) +
                   Vector3(offsetOverLifeTimeX.Evaluate(t), offsetOverLifeTimeY.Evaluate(t), 0);
        });
}

Routine FXUIAnimationDistanceAndOffset::AnimationRoutine(Vector3 startPosition,
                                                         Ref<engine::GameObject> targetPoint) {
    return FollowPath(
        startPosition, targetPoint, [this](float t, const Vector3& start, const Vector3& target) {
            // At a distance fraction of 0.5 and a Y offset of 0.3, the particle is halfway along
            // and 0.3 higher.
            return engine::math::Lerp(start, target, distanceLerp.Evaluate(t)) +
                   Vector3(offsetOverLifeTimeX.Evaluate(t), offsetOverLifeTimeY.Evaluate(t), 0);
        });
}

}  // namespace Velmora::UI::FX
