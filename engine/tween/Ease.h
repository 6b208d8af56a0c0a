#pragma once
// Easing functions: map linear progress 0..1 to eased progress.
#include <functional>

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutBounce, Custom };

/// out-back's standard overshoot.
inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);

}  // namespace engine
