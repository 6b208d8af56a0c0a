/*
 * Turns a random 0 or 1 into a sign.
 */
#include "game/fx/Math.h"

#include "engine/core/Random.h"

namespace Velmora::UI::FX {

int Math::RandomSign() {
    // 0 gives -1, 1 gives +1.
    return engine::Random::Range(0, 2) * 2 - 1;
}

}  // namespace Velmora::UI::FX
