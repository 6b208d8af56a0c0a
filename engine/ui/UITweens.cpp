/*
 * Builds every tween here from one template, TweenValue, which takes a getter and a setter for the
 * value to move. The starting value is read inside the step callback, not in the call that creates
 * the tween, and each step blends from it and writes the result into the live component. The Blend
 * overloads let the template use one name for floats, vectors and colours.
 */
#include "engine/ui/UITweens.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Unclamped: out-back easing overshoots its end on purpose.
float Blend(float a, float b, float t) {
    // From 100 to 200, a t of 1.1 gives 210.
    return a + (b - a) * t;
}
Vector2 Blend(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
Color Blend(const Color& a, const Color& b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

template <class C, class V, class Get, class Set>
TweenHandle TweenValue(C& component, V to, float duration, Get get, Set set) {
    struct Progress {
        bool begun = false;
        V from{};
    };
    // The step callback is not mutable, so its own captures are const; the pointer gives it state
    // it can change, and copies of the callback share it.
    auto progress = std::make_shared<Progress>();
    Ref<C> ref(&component);
    auto tween = std::make_shared<Tween>(&component.gameObject(), duration,
                                         [ref, progress, to, get, set](float eased) {
                                             // Looked up anew at each step, because the component
                                             // can go away while its GameObject, the tween's
                                             // target, lives on.
                                             C* target = ref.get();
                                             if (!target) {
                                                 return;
                                             }
                                             // Read once only: reading again at each step would
                                             // blend from a value already moved. From 0 to 10, two
                                             // steps at 0.5 would give 5 and then 7.5.
                                             if (!progress->begun) {
                                                 progress->begun = true;
                                                 progress->from = get(*target);
                                             }
                                             set(*target, Blend(progress->from, to, eased));
                                         });
    return Tweens().Add(tween);
}

}  // namespace

TweenHandle TweenAlpha(CanvasGroup& group, float to, float duration) {
    return TweenValue(
        group, to, duration, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float value) { g.alpha = value; });
}

TweenHandle TweenAlpha(Graphic& graphic, float to, float duration) {
    return TweenValue(
        graphic, to, duration, [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float value) { g.color.a = value; });
}

// Writes alpha as well, so when it runs beside TweenAlpha on the same graphic, whichever steps
// later decides the alpha.
TweenHandle TweenColor(Graphic& graphic, const Color& to, float duration) {
    return TweenValue(
        graphic, to, duration, [](Graphic& g) { return g.color; },
        [](Graphic& g, const Color& value) { g.color = value; });
}

TweenHandle TweenAnchoredPosition(RectTransform& rect, Vector2 to, float duration) {
    return TweenValue(
        rect, to, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 value) { r.SetAnchoredPosition(value); });
}

}  // namespace engine
