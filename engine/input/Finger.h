#pragma once
// One finger on the screen (the mouse counts as finger 0). Positions are screen pixels with the
// origin at the bottom left.
#include "engine/core/Math.h"

namespace engine {

struct Finger {
    /// The platform's id of the finger.
    int index = 0;
    Vector2 ScreenPosition{0, 0};
    /// Where the finger was at the previous input update (its down point on the down frame).
    Vector2 LastScreenPosition{0, 0};
    Vector2 StartScreenPosition{0, 0};
    /// Seconds of real time since the finger went down.
    float Age = 0;
    /// On the screen; false once it has gone up (already so inside the finger-up event).
    bool IsActive = true;

    Vector2 ScreenDelta() const { return ScreenPosition - LastScreenPosition; }
};

}  // namespace engine
