#pragma once
// A component holding one tween configured in the scene: what it animates on which object, the
// end value, timing, easing and loops. Restart, Rewind and Play replay it from its start.
#include "engine/assets/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Fadeable;

enum class TweenAnimationKind {
    Move,       // world position
    LocalMove,  // local position
    Scale,      // local scale
    Rotate,     // local Euler angles
    Fade,       // the opacity of the target's Fadeable component
};

class TweenAnimation : public Component {
public:
    TweenAnimationKind kind = TweenAnimationKind::Scale;
    /// The animated object; empty means this component's own object.
    Ref<GameObject> target;
    /// End of a move, scale or rotation.
    Vector3 endValue{1, 1, 1};
    /// End opacity of a fade.
    float endFloat = 1;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    /// Cycles in all; -1 loops for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    /// The end value is added to the start value instead of replacing it.
    bool relative = false;
    bool unscaledTime = false;

    /// Back to the start and playing again from there (its delay included).
    void Restart();
    /// Back to the start and stopped there.
    void Rewind();
    /// Starts playing unless it plays already or has completed: the first time from the
    /// target's current value, after a Rewind from the start.
    void Play();
    bool isPlaying() const { return tween_ && tween_->IsActive(); }
    bool isComplete() const { return state_ == State::Complete; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class State { Idle, Playing, Rewound, Complete };

    /// The configured target, or the own object when none was configured; null once a
    /// configured target has gone.
    GameObject* ChooseAnimated();
    Fadeable* FindFadeable() const;
    Vector3 EndFor(const Vector3& start) const;
    Vector3 Read() const;
    void Write(const Vector3& value) const;
    void Apply(float eased);
    void StartTween();
    void StopTween();

    TweenHandle tween_;
    Ref<GameObject> animated_;
    bool targetConfigured_ = false;  // a target was seen: once it is gone, nothing animates
    State state_ = State::Idle;
    bool hasStart_ = false;
    Vector3 start_{0, 0, 0};

public:
    template <class F>
    static void Fields(F& f) {
        f("kind", &TweenAnimation::kind);
        f("target", &TweenAnimation::target);
        f("endValue", ReadEndValue);
        f("duration", &TweenAnimation::duration);
        f("delay", &TweenAnimation::delay);
        f("ease", &TweenAnimation::ease);
        f("loops", &TweenAnimation::loops);
        f("loopType", &TweenAnimation::loopType);
        f("autoPlay", &TweenAnimation::autoPlay);
        f("relative", &TweenAnimation::relative);
        f("unscaledTime", &TweenAnimation::unscaledTime);
    }

private:
    /// [x, y, z] for a move, scale or rotation, or a plain number for a fade.
    static void ReadEndValue(TweenAnimation& animation, const Json& value, LoadContext& ctx);
};

}  // namespace engine
