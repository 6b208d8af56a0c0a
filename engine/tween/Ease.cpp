/*
 * Turns progress t into its eased value with one formula per curve, taking t as given without
 * clamping it.
 */
#include "engine/tween/Ease.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) {
                return 2.0f * t * t;
            }
            return -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
        case Ease::OutBounce: {
            constexpr float n = 7.5625f;
            constexpr float d = 2.75f;
            if (t < 1.0f / d) {
                return n * t * t;
            }
            if (t < 2.0f / d) {
                // The same parabola is recentred and lifted so that neighbouring arcs meet at 1:
                // at t = 2/2.75 the shift leaves 0.5/2.75, which contributes 0.25 on top of 0.75.
                t -= 1.5f / d;
                return n * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return n * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
        // Tween applies its own curve and gets here only when none is set.
        case Ease::Custom:
            return t;
    }
    return t;
}

}  // namespace engine
