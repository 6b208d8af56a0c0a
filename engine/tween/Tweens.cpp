/*
 * Builds tweens out of closures: one reads the start value, one blends from it by the eased
 * progress and one writes the result, all joined in a single step function handed to the shared
 * runner. The start is read on the first step and not at the call, so the factories capture where
 * to read. Transform factories hold a raw pointer and name the transform's object as target, which
 * is what KillTweens matches. The shake follows the same pattern, with a path in place of an end
 * value.
 */
#include "engine/tween/Tweens.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/ShakePath.h"

namespace engine {
namespace {

/// A tween that reads its start value on its first step (after the delay) and then writes
/// blend(start, eased) on every step.
template <class T, class Read, class Write, class Blend>
TweenHandle StartValueTween(const Object* target, float duration, Read read, Write write,
                            Blend blend) {
    // Empty until the first step. The closure holds its own copy and is mutable, so the value read
    // then is kept for later steps; reading again each time would blend from the tween's own
    // output.
    std::optional<T> start;
    auto apply = [start, read = std::move(read), write = std::move(write),
                  blend = std::move(blend)](float eased) mutable {
        if (!start) {
            start = read();
        }
        write(blend(*start, eased));
    };
    return Tweens().Add(std::make_shared<Tween>(target, duration, std::move(apply)));
}

template <class T, class Read, class Write>
TweenHandle LerpTween(const Object* target, float duration, Read read, Write write, T end) {
    // Unclamped, so an easing that overshoots shows: from 0 to 10, an eased value of 1.1 writes
    // 11.
    return StartValueTween<T>(
        target, duration, std::move(read), std::move(write),
        [end](const T& start, float eased) { return math::LerpUnclamped(start, end, eased); });
}

Vector3 ReadPosition(const Transform& t, Space space) {
    return space == Space::World ? t.position() : t.localPosition();
}

void WritePosition(Transform& t, Space space, const Vector3& p) {
    if (space == Space::World) {
        t.SetPosition(p);
    } else {
        t.SetLocalPosition(p);
    }
}

// Relies on X, Y and Z being declared in that order, which makes them the vector indices 0, 1 and
// 2.
int AxisIndex(Axis axis) {
    return static_cast<int>(axis);
}

}  // namespace

TweenHandle TweenMove(Transform& transform, const Vector3& end, float duration, Space space) {
    // The closures copy this pointer and run after the call has returned, so the transform has to
    // exist whenever the tween steps.
    Transform* t = &transform;
    return LerpTween<Vector3>(
        &t->gameObject(), duration, [t, space] { return ReadPosition(*t, space); },
        [t, space](const Vector3& p) { WritePosition(*t, space, p); }, end);
}

TweenHandle TweenMoveAxis(Transform& transform, Axis axis, float end, float duration, Space space) {
    Transform* t = &transform;
    const int i = AxisIndex(axis);
    return LerpTween<float>(
        &t->gameObject(), duration, [t, space, i] { return ReadPosition(*t, space)[i]; },
        [t, space, i](float value) {
            // The whole position is read afresh on each step and one coordinate replaced, so two
            // axis tweens on one transform can run together without undoing each other.
            Vector3 p = ReadPosition(*t, space);
            p[i] = value;
            WritePosition(*t, space, p);
        },
        end);
}

TweenHandle TweenScale(Transform& transform, const Vector3& end, float duration) {
    Transform* t = &transform;
    return LerpTween<Vector3>(
        &t->gameObject(), duration, [t] { return t->localScale(); },
        [t](const Vector3& s) { t->SetLocalScale(s); }, end);
}

TweenHandle TweenRotate(Transform& transform, const Vector3& endEuler, float duration) {
    Transform* t = &transform;
    return StartValueTween<Vector3>(
        &t->gameObject(), duration, [t] { return t->localEulerAngles(); },
        [t](const Vector3& e) { t->SetLocalEulerAngles(e); },
        [endEuler](const Vector3& start, float eased) {
            // The end is rebuilt as start plus the short turn and may leave the range 0 to 360.
            // From 10 to 350 the turn is -20, so the blend runs to -10 and passes 0 halfway.
            Vector3 shortEnd;
            for (int i = 0; i < 3; ++i) {
                shortEnd[i] = start[i] + math::DeltaAngle(start[i], endEuler[i]);
            }
            return math::LerpUnclamped(start, shortEnd, eased);
        });
}

TweenHandle TweenRotateBy(Transform& transform, const Vector3& deltaEuler, float duration) {
    Transform* t = &transform;
    // The turn is added to the stored start and not to the current angles, so a delta of 360
    // passes start + 180 halfway, however the transform reports its angles in between.
    return StartValueTween<Vector3>(
        &t->gameObject(), duration, [t] { return t->localEulerAngles(); },
        [t](const Vector3& e) { t->SetLocalEulerAngles(e); },
        [deltaEuler](const Vector3& start, float eased) { return start + deltaEuler * eased; });
}

TweenHandle TweenFloat(const Object* target, float from, float to, float duration,
                       std::function<void(float)> setter) {
    // Wrapping the constant in a getter selects the other overload, which holds the single
    // implementation.
    return TweenFloat(
        target, [from] { return from; }, to, duration, std::move(setter));
}

TweenHandle TweenFloat(const Object* target, std::function<float()> from, float to, float duration,
                       std::function<void(float)> setter) {
    // Both functions are called without a check, the getter once and the setter on every step, so
    // neither may be empty.
    return LerpTween<float>(target, duration, std::move(from), std::move(setter), to);
}

TweenHandle TweenInt(const Object* target, int from, int to, float duration,
                     std::function<void(int)> setter) {
    return TweenInt(
        target, [from] { return from; }, to, duration, std::move(setter));
}

TweenHandle TweenInt(const Object* target, std::function<int()> from, int to, float duration,
                     std::function<void(int)> setter) {
    // In doubles, so that a value that should land on a half is not nudged off it.
    return StartValueTween<int>(
        target, duration, std::move(from), std::move(setter), [to](int start, float eased) {
            // Subtracting as doubles also keeps a wide span from overflowing int. From 0 to 5 at
            // 0.5 the value is 2.5, which rounds to the even 2; from 0 to 7 it is 3.5, which
            // rounds to 4.
            double value = start + (static_cast<double>(to) - start) * static_cast<double>(eased);
            return math::RoundHalfToEven(value);
        });
}

TweenHandle TweenColor(const Object* target, std::function<Color()> from, const Color& to,
                       float duration, std::function<void(const Color&)> setter) {
    return StartValueTween<Color>(
        target, duration, std::move(from), std::move(setter),
        [to](const Color& start, float eased) { return Color::Lerp(start, to, eased); });
}

TweenHandle ShakeScale(Transform& transform, float duration, float strength, float vibrato,
                       float randomness, bool fadeOut) {
    return ShakeScale(transform, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

TweenHandle ShakeScale(Transform& transform, float duration, const Vector3& strength, float vibrato,
                       float randomness, bool fadeOut) {
    Transform* t = &transform;
    ShakeSettings settings{duration, strength, vibrato, randomness, fadeOut};
    // The path is drawn when the shake starts, together with the resting scale.
    std::optional<std::pair<Vector3, ShakePath>> rest;
    auto apply = [t, settings, rest](float eased) mutable {
        if (!rest) {
            rest.emplace(t->localScale(), ShakePath(settings));
        }
        // Each offset is added to the stored resting scale and not to the current one, so offsets
        // do not pile up from step to step.
        t->SetLocalScale(rest->first + rest->second.At(eased));
    };
    return Tweens().Add(std::make_shared<Tween>(&t->gameObject(), duration, std::move(apply)));
}

int KillTweens(const Object* target, bool complete) {
    return Tweens().KillTarget(target, complete);
}

}  // namespace engine
