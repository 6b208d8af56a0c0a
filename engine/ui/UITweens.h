#pragma once
// Tweens of UI values. Each starts from the value found when the tween first steps (after its
// delay), so a tween started while another runs continues from wherever that one left it.
// The tween's target is the element's GameObject: stopping that object's tweens stops these
// too. A tween whose component is gone stops applying. Configure the returned tween (easing,
// delay, unscaled time, callbacks) as usual.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

/// The group's opacity to `to`.
TweenHandle TweenAlpha(CanvasGroup& group, float to, float duration);
/// The alpha of an image's or a text's colour to `to`; the other channels stay.
TweenHandle TweenAlpha(Graphic& graphic, float to, float duration);
/// An image's or a text's colour to `to`, every channel.
TweenHandle TweenColor(Graphic& graphic, const Color& to, float duration);
/// The element's anchored position to `to`.
TweenHandle TweenAnchoredPosition(RectTransform& rect, Vector2 to, float duration);

}  // namespace engine
