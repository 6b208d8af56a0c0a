#pragma once
// One running tween: a target (so a target's tweens can be stopped together), timing, easing
// and the callback that applies the eased progress. Built by the factories in Tweens.h.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TweenStep.h"
#include "engine/tween/Ease.h"

namespace engine {

class Engine;

/// How a looping tween begins its next cycle: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

class Tween {
public:
    /// Applies eased progress (0 at start, 1 at the end; out-back may overshoot).
    using Apply = std::function<void(float eased)>;

    Tween(const Object* target, float duration, Apply apply);

    Tween& SetEase(Ease ease);
    /// A keyframed curve as easing: progress goes through it.
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    /// Unscaled time: time scale 0 does not stop it.
    Tween& SetUpdate(bool unscaledTime);
    /// Plays `loops` cycles in all (-1: for ever); the delay comes only before the first one.
    /// Completion runs after the last cycle.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs once, when the delay is over and before the first step (capture start values here).
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    /// Stops; with `complete` the tween jumps to its end (the end of its last cycle) and runs
    /// its completion.
    void Kill(bool complete = false);

    bool IsActive() const { return !finished_; }
    bool IsComplete() const { return completed_; }
    float duration() const { return duration_; }
    /// Time into the current cycle.
    float elapsed() const { return elapsed_; }
    int loops() const { return loops_; }
    int completedLoops() const { return completedLoops_; }
    const Object* target() const { return target_; }
    bool unscaled() const { return unscaled_; }

private:
    friend class TweenRunner;
    /// Advances by dt; returns false once the tween is over.
    bool Step(float dt);
    float Progress(float linear) const;
    /// Eased progress at `linear` of cycle number `cycle` (yoyo cycles run backwards).
    float CycleProgress(int cycle, float linear) const;
    /// Eased progress at the end of the last cycle.
    float FinalProgress() const;
    void Begin();
    bool TargetAlive() const { return !targetLife_ || targetLife_->alive; }

    const Object* target_;
    std::shared_ptr<LifeToken> targetLife_;
    float duration_;
    float delay_ = 0;
    float delayElapsed_ = 0;
    float elapsed_ = 0;
    int loops_ = 1;
    int completedLoops_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    std::function<float(float)> curve_;
    bool unscaled_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool completed_ = false;
    long long createdFrame_ = -1;  // a tween counts from the frame after the one that made it
    Apply apply_;
    std::function<void()> onStart_, onUpdate_, onComplete_;
};

using TweenHandle = std::shared_ptr<Tween>;

/// Advances every tween once per frame (frame step 8).
class TweenRunner final : public TweenStep {
public:
    TweenRunner() = default;
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    TweenHandle Add(TweenHandle tween);
    void Advance(float deltaTime, float unscaledDeltaTime, long long frame) override;
    void ForgetTarget(const Object* target) override { KillTarget(target); }
    /// Stops every tween of a target; with `complete` each jumps to its end and completes.
    int KillTarget(const Object* target, bool complete = false);
    bool IsTweening(const Object* target) const;
    std::size_t activeCount() const;

private:
    void RemoveFinished();

    std::vector<TweenHandle> tweens_;
    int iterating_ = 0;  // depth: callbacks may kill a target's tweens during a walk
};

/// The engine's runner, made on first use.
TweenRunner& Tweens(Engine& engine);
/// The current engine's runner.
TweenRunner& Tweens();

}  // namespace engine
