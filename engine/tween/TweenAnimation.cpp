/*
 * Plays one configured tween on a game object and can replay it from a remembered start.
 * StartTween hands the shared runner a tween whose steps come back through Apply, which reads the
 * start value once and then writes the blend of start and end. state_ decides whether Play may
 * start, while start_ and hasStart_ outlive each tween so that Restart and Rewind can put the
 * object back.
 */
#include "engine/tween/TweenAnimation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Fadeable.h"

namespace engine {

void TweenAnimation::Awake() {
    targetConfigured_ = static_cast<bool>(target);
}

void TweenAnimation::Start() {
    // A Play or Rewind made before Start has already moved state_ on, and autoplay then leaves it
    // alone.
    if (autoPlay && state_ == State::Idle) {
        Play();
    }
}

void TweenAnimation::OnDestroy() {
    // The tween's callbacks capture this, so it must be stopped before the component goes.
    StopTween();
}

void TweenAnimation::Restart() {
    StopTween();
    // Nothing is written before a first step has recorded a start. Otherwise the object returns
    // there at once and waits out any delay in that place.
    if (hasStart_) {
        Write(start_);
    }
    StartTween();
}

void TweenAnimation::Rewind() {
    StopTween();
    if (hasStart_) {
        Write(start_);
    }
    // Leaving Complete is what lets Play run again after a rewind.
    state_ = State::Rewound;
}

void TweenAnimation::Play() {
    // A tween killed from outside leaves state_ at Playing, but isPlaying() is then false, so Play
    // can start a new one.
    if (isPlaying() || state_ == State::Complete) {
        return;
    }
    StartTween();
}

GameObject* TweenAnimation::ChooseAnimated() {
    if (target) {
        // Also covers a target assigned after Awake.
        targetConfigured_ = true;
        return target.get();
    }
    return targetConfigured_ ? nullptr : &gameObject();
}

Fadeable* TweenAnimation::FindFadeable() const {
    return animated_ ? animated_->GetComponent<Fadeable>() : nullptr;
}

void TweenAnimation::StartTween() {
    GameObject* animated = ChooseAnimated();
    if (!animated) {
        return;
    }
    animated_ = animated;
    if (kind == TweenAnimationKind::Fade && !FindFadeable()) {
        Log::Error("TweenAnimation on '" + gameObject().name + "': '" + animated->name +
                   "' has nothing that can fade");
        return;
    }
    // The tween's target is the animated object, so stopping that object's tweens stops this
    // one too; OnDestroy ends it before this component goes.
    tween_ = std::make_shared<Tween>(animated, duration, [this](float eased) { Apply(eased); });
    tween_->SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetUpdate(unscaledTime);
    tween_->OnComplete([this] { state_ = State::Complete; });
    Tweens().Add(tween_);
    state_ = State::Playing;
}

void TweenAnimation::StopTween() {
    if (tween_) {
        tween_->Kill(false);
        tween_.reset();
    }
}

void TweenAnimation::Apply(float eased) {
    // Read in the first step rather than in StartTween, so movement during the delay is taken into
    // account.
    if (!hasStart_) {
        start_ = Read();  // the first play starts from wherever the target is
        hasStart_ = true;
    }
    // Unclamped, so an out-back ease can pass the end. The end is worked out anew each step, so
    // changes to the end fields show while playing.
    Write(math::LerpUnclamped(start_, EndFor(start_), eased));
}

Vector3 TweenAnimation::EndFor(const Vector3& start) const {
    const Vector3 end = kind == TweenAnimationKind::Fade ? Vector3(endFloat, 0, 0) : endValue;
    if (relative) {
        return start + end;
    }
    if (kind == TweenAnimationKind::Rotate) {
        Vector3 shortEnd;
        for (int i = 0; i < 3; ++i) {
            // Takes the short way round: from 350 to 10 degrees the difference is 20, so the end
            // becomes 370 instead of a 340 degree turn back.
            shortEnd[i] = start[i] + math::DeltaAngle(start[i], end[i]);
        }
        return shortEnd;
    }
    return end;
}

Vector3 TweenAnimation::Read() const {
    if (!animated_) {
        return start_;
    }
    const Transform& t = animated_->transform();
    switch (kind) {
        case TweenAnimationKind::Move:
            return t.position();
        case TweenAnimationKind::LocalMove:
            return t.localPosition();
        case TweenAnimationKind::Scale:
            return t.localScale();
        case TweenAnimationKind::Rotate:
            return t.localEulerAngles();
        case TweenAnimationKind::Fade: {
            Fadeable* fadeable = FindFadeable();
            // Opacity travels in x alone, matching EndFor and Write.
            return Vector3(fadeable ? fadeable->fadeAlpha() : 0.0f, 0, 0);
        }
    }
    return start_;
}

void TweenAnimation::Write(const Vector3& value) const {
    if (!animated_) {
        return;
    }
    Transform& t = animated_->transform();
    switch (kind) {
        case TweenAnimationKind::Move:
            t.SetPosition(value);
            break;
        case TweenAnimationKind::LocalMove:
            t.SetLocalPosition(value);
            break;
        case TweenAnimationKind::Scale:
            t.SetLocalScale(value);
            break;
        case TweenAnimationKind::Rotate:
            t.SetLocalEulerAngles(value);
            break;
        case TweenAnimationKind::Fade:
            if (Fadeable* fadeable = FindFadeable()) {
                // An overshooting ease can leave 0 to 1, which opacity must not.
                fadeable->SetFadeAlpha(std::clamp(value.x, 0.0f, 1.0f));
            }
            break;
    }
}

}  // namespace engine
