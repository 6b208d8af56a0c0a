/*
 * Reserves both event buffers, which Input swaps each frame, and looks up the installed instance.
 */
#include "engine/input/RawInput.h"

namespace engine {

RawInput::RawInput() : current_(*this) {
    queue_.reserve(64);
    frame_.reserve(64);
}

RawInput::~RawInput() = default;

RawInput* RawInput::Current() {
    return ServiceSlot<RawInput>::installed();
}

}  // namespace engine
