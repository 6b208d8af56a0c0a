#pragma once
// The path of a shake: offsets from the resting value, from rest through one point per
// vibration and back to rest, walked at even speed.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShakeSettings {
    float duration = 1;
    Vector3 strength{1, 1, 1};
    float vibrato = 10;     // vibrations per second
    float randomness = 90;  // degrees each heading may turn away from the reverse of the last
    bool fadeOut = true;    // the vibrations shrink to nothing over the shake
};

class ShakePath {
public:
    /// Draws the vibrations from the engine's shared random source.
    explicit ShakePath(const ShakeSettings& settings);

    /// Offset at progress 0..1 (clamped); exactly zero at both ends.
    Vector3 At(float progress) const;
    const std::vector<Vector3>& points() const { return points_; }

private:
    std::vector<Vector3> points_;  // rest, one per vibration, rest
};

}  // namespace engine
