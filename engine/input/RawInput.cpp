#include "engine/input/RawInput.h"

#include "engine/core/Screen.h"

namespace engine {

RawInput::RawInput() : current_(*this) {
    queue_.reserve(64);
    frame_.reserve(64);
}

RawInput::~RawInput() = default;

RawInput* RawInput::Current() {
    return ServiceSlot<RawInput>::installed();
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
