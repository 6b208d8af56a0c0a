/*
 * Runs tweens frame by frame. The runner's Advance picks scaled or unscaled time and calls Step,
 * which uses up the delay, fires the start callback once, counts off whole cycles, applies the
 * eased progress and finally completes. Callbacks may kill or add tweens at any of these points,
 * so ending a tween only sets finished_, and the runner drops it from its list once no walk is
 * under way.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Frame times add up in floats: 78 steps of 1/120 s fall a hair short of 0.65 s. A tween ends on
// the frame its time is reached, as timed sequences do.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

// A null target has no life token and counts as alive, so such a tween runs until it completes or
// is killed.
Tween::Tween(const Object* target, float duration, Apply apply)
    : target_(target),
      targetLife_(target ? target->lifeToken() : nullptr),
      duration_(duration < 0 ? 0 : duration),
      apply_(std::move(apply)) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    curve_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    ease_ = Ease::Custom;
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds < 0 ? 0 : seconds;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, for ever, and 0 becomes a single cycle.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

float Tween::Progress(float linear) const {
    if (ease_ == Ease::Custom && curve_) {
        return curve_(linear);
    }
    return Evaluate(ease_, linear);
}

float Tween::CycleProgress(int cycle, float linear) const {
    // Cycles count from 0, so the odd ones run back: at linear 0.25, cycle 1 is eased at 0.75.
    bool backwards = loopType_ == LoopType::Yoyo && cycle % 2 == 1;
    return Progress(backwards ? 1.0f - linear : linear);
}

float Tween::FinalProgress() const {
    // A yoyo of 2 loops ends in cycle 1, which runs backwards, so its final progress is that of
    // linear 0: the tween finishes where it began. An endless tween has no last cycle and uses the
    // current one.
    return CycleProgress(loops_ < 0 ? completedLoops_ : loops_ - 1, 1.0f);
}

void Tween::Begin() {
    started_ = true;
    if (onStart_) {
        onStart_();
    }
}

void Tween::Kill(bool complete) {
    if (finished_) {
        return;
    }
    // Set before the callbacks run, so a Kill made from inside one of them returns at once and
    // completion cannot run twice.
    finished_ = true;
    if (complete && TargetAlive()) {
        // A tween killed during its delay still needs its start callback, as that is where start
        // values are captured for the apply below.
        if (!started_) {
            Begin();
        }
        if (apply_) {
            apply_(FinalProgress());
        }
        completed_ = true;
        if (onComplete_) {
            onComplete_();
        }
    }
}

bool Tween::Step(float dt) {
    if (finished_) {
        return false;
    }
    if (!TargetAlive()) {
        finished_ = true;  // the target is gone: end silently
        return false;
    }
    if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        // With a delay of 0.5 s, 0.48 s already waited and a frame of 0.05 s, the wait reaches
        // 0.53 s and 0.03 s is left to play. The tolerance can let a wait pass slightly short of
        // the delay, hence the floor at zero.
        if (delayElapsed_ + kTimeEpsilon < delay_) {
            return true;
        }
        dt = std::max(0.0f, delayElapsed_ - delay_);  // the part of this frame after the delay
    }
    if (!started_) {
        Begin();
        // The start callback may have killed this tween.
        if (finished_) {
            return false;
        }
    }
    elapsed_ += dt;
    if (duration_ <= 0 && loops_ > 0) {
        completedLoops_ = loops_ - 1;  // cycles of no length all end in their first step
    }
    // Whole cycles that ended in this step; the last cycle of a finite count is never left.
    while (duration_ > 0 && elapsed_ >= duration_ && (loops_ < 0 || completedLoops_ + 1 < loops_)) {
        // The remainder carries over, so looping does not drift: with a duration of 1 s, 1.2 s
        // elapsed becomes 0.2 s into the next cycle.
        elapsed_ -= duration_;
        ++completedLoops_;
    }
    const bool atEnd =
        loops_ > 0 && completedLoops_ + 1 >= loops_ && elapsed_ + kTimeEpsilon >= duration_;
    const float linear = duration_ > 0 ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    if (apply_) {
        // At the end the exact final progress is applied, since the tolerance in atEnd can leave
        // linear just below 1.
        apply_(atEnd ? FinalProgress() : CycleProgress(completedLoops_, linear));
    }
    if (onUpdate_ && !finished_) {
        onUpdate_();
    }
    // Checked again because apply_ or onUpdate_ may have killed the tween; a completing Kill has
    // already run onComplete_.
    if (atEnd && !finished_) {
        finished_ = true;
        completed_ = true;
        if (onComplete_) {
            onComplete_();
        }
    }
    return !finished_;
}

TweenRunner::~TweenRunner() = default;

TweenHandle TweenRunner::Add(TweenHandle tween) {
    // Advance skips a tween until the frame number exceeds this one, so it does not move in the
    // frame that made it.
    tween->createdFrame_ = Engine::HasCurrent() ? Engine::Current().clock().frameCount : 0;
    tweens_.push_back(tween);
    return tween;
}

void TweenRunner::Advance(float deltaTime, float unscaledDeltaTime, long long frame) {
    ++iterating_;
    // Tweens added by callbacks during this walk wait for the next frame.
    const std::size_t count = tweens_.size();
    // Walks by index because a callback that adds a tween may reallocate the list. The raw pointer
    // below stays valid, as nothing is erased while iterating_ is above zero.
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = tweens_[i].get();
        if (tween->createdFrame_ >= frame) {
            continue;
        }
        tween->Step(tween->unscaled_ ? unscaledDeltaTime : deltaTime);
    }
    --iterating_;
    RemoveFinished();
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
    int killed = 0;
    ++iterating_;
    // Completion callbacks may add tweens: those are not part of this stop.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenHandle tween = tweens_[i];
        if (tween->target_ == target && !tween->finished_) {
            tween->Kill(complete);
            ++killed;
        }
    }
    --iterating_;
    RemoveFinished();
    return killed;
}

void TweenRunner::RemoveFinished() {
    // A KillTarget called from a callback gets here inside the outer walk; erasing then would
    // shift the entries that walk still has to visit.
    if (iterating_ == 0) {
        std::erase_if(tweens_, [](const TweenHandle& t) { return t->finished_; });
    }
}

bool TweenRunner::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenHandle& t) {
        // A tween killed through its handle stays listed until the next removal, so finished ones
        // are filtered out here.
        return t->target_ == target && !t->finished_;
    });
}

std::size_t TweenRunner::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const TweenHandle& t) { return !t->finished_; }));
}

TweenRunner& Tweens(Engine& engine) {
    if (!engine.tweenStep()) {
        engine.SetTweenStep(std::make_unique<TweenRunner>());
    }
    // Only this function fills the engine's tween step.
    return static_cast<TweenRunner&>(*engine.tweenStep());
}

TweenRunner& Tweens() {
    return Tweens(Engine::Current());
}

}  // namespace engine
