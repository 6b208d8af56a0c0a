#pragma once
// The tweens the game starts. Each factory adds its tween to the current engine's runner and
// returns the handle; set easing, delay, unscaled time and callbacks on *handle:
//
//   TweenMove(transform(), cellCentre, 0.5f)->OnComplete([this] { Land(); });
//   TweenFloat(group, [group] { return group->alpha; }, 1.0f, fadeTime,
//              [group](float a) { group->alpha = a; })->SetUpdate(true).SetDelay(showDelay);
//
// Start values are read when the tween starts, after its delay, so a tween that waits behind
// another one begins where that one left off. Transform tweens have the transform's object as
// their target: Tweens().KillTarget(&gameObject()) stops them. The default easing is out-quad.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class Space { World, Local };
enum class Axis { X, Y, Z };

/// Position, whole vector, to `end`.
TweenHandle TweenMove(Transform& transform, const Vector3& end, float duration,
                      Space space = Space::World);
/// One coordinate of the position; the other two keep whatever values they have at each step.
TweenHandle TweenMoveAxis(Transform& transform, Axis axis, float end, float duration,
                          Space space = Space::World);
/// Local scale.
TweenHandle TweenScale(Transform& transform, const Vector3& end, float duration);
/// Local Euler angles, each axis the short way round (350 to 10 turns 20 degrees).
TweenHandle TweenRotate(Transform& transform, const Vector3& endEuler, float duration);
/// Local Euler angles turned by exactly `deltaEuler` (360 is a whole turn).
TweenHandle TweenRotateBy(Transform& transform, const Vector3& deltaEuler, float duration);

/// A plain value from `from` to `to`; `target` is what KillTarget stops it by (may be null).
TweenHandle TweenFloat(const Object* target, float from, float to, float duration,
                       std::function<void(float)> setter);
/// The same, starting from what `from` returns when the tween starts.
TweenHandle TweenFloat(const Object* target, std::function<float()> from, float to, float duration,
                       std::function<void(float)> setter);
/// A whole number: each step is from + (to - from) * eased, rounded half to even.
TweenHandle TweenInt(const Object* target, int from, int to, float duration,
                     std::function<void(int)> setter);
TweenHandle TweenInt(const Object* target, std::function<int()> from, int to, float duration,
                     std::function<void(int)> setter);
/// A colour through a getter and a setter (materials, images and texts wrap theirs). The blend
/// is clamped, so an overshooting easing never leaves the colour range.
TweenHandle TweenColor(const Object* target, std::function<Color()> from, const Color& to,
                       float duration, std::function<void(const Color&)> setter);

/// Shakes the local scale: `vibrato` vibrations per second, each heading away from the last by
/// up to `randomness` degrees, each at `strength` (fading to nothing over the shake with
/// `fadeOut`). The scale ends exactly where it began.
TweenHandle ShakeScale(Transform& transform, float duration, float strength, float vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
TweenHandle ShakeScale(Transform& transform, float duration, const Vector3& strength,
                       float vibrato = 10, float randomness = 90, bool fadeOut = true);

/// Stops every tween of `target`; with `complete` each jumps to its end and completes first.
int KillTweens(const Object* target, bool complete = false);

}  // namespace engine
