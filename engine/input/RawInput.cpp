#include "engine/input/RawInput.h"

namespace engine {
namespace {
RawInput* g_rawInput = nullptr;
}

RawInput::RawInput() : previous_(g_rawInput) {
    g_rawInput = this;
    queue_.reserve(64);
    frame_.reserve(64);
}

RawInput::~RawInput() {
    g_rawInput = previous_;
}

RawInput* RawInput::Current() {
    return g_rawInput;
}

}  // namespace engine
