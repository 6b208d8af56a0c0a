#include "engine/input/RawInput.h"

#include "engine/core/Screen.h"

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

void RawInput::Input() {
    frame_.clear();
    frame_.swap(queue_);
    for (RawEvent& event : frame_) {
        if (event.type != RawEventType::KeyDown && event.type != RawEventType::KeyUp) {
            event.position = Screen::WindowToView(event.position);
        }
    }
}

}  // namespace engine
