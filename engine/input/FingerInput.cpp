/*
 * Turns the frame's raw events into finger objects and raises the down, update and up events from
 * them. Input first ages the known fingers, then ApplyRawEvents changes positions and collects who
 * went down or up, and only then do handlers run. Handlers therefore see the frame's final
 * positions. Fingers that went up are dropped at the end.
 */
#include "engine/input/FingerInput.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/RawInput.h"

namespace engine {

FingerInput::FingerInput() : current_(*this) {}

FingerInput::~FingerInput() = default;

FingerInput* FingerInput::Current() {
    return ServiceSlot<FingerInput>::installed();
}

// The pointers stay valid only until the end of the Input call in which that finger goes up.
// Called from a handler, this still includes fingers going up.
std::vector<const Finger*> FingerInput::fingers() const {
    std::vector<const Finger*> onScreen;
    for (const auto& finger : fingers_) {
        onScreen.push_back(finger.get());
    }
    return onScreen;
}

Finger* FingerInput::FindActive(int index) {
    for (const auto& finger : fingers_) {
        // The IsActive test matters within a frame: a lifted finger stays in fingers_ until Input
        // ends, perhaps beside a new one with the same id.
        if (finger->index == index && finger->IsActive) {
            return finger.get();
        }
    }
    return nullptr;
}

void FingerInput::ApplyRawEvents(std::vector<Finger*>& wentDown, std::vector<Finger*>& wentUp) {
    RawInput* raw = RawInput::Current();
    // Without raw input nothing moves, but Input still ages the fingers and raises their updates.
    if (!raw) {
        return;
    }
    for (const RawEvent& event : raw->frameEvents()) {
        Finger* finger = nullptr;
        switch (event.type) {
            case RawEventType::FingerDown:
                // A second down without an up in between (a lost release) just moves the finger.
                if ((finger = FindActive(event.finger)) == nullptr) {
                    auto added = std::make_unique<Finger>();
                    added->index = event.finger;
                    added->StartScreenPosition = event.position;
                    // A down at (100, 200) followed by a move to (110, 200) in the same frame
                    // gives a ScreenDelta of (10, 0).
                    added->LastScreenPosition = event.position;
                    finger = added.get();
                    // Each finger has its own allocation, so the pointers in wentDown and wentUp
                    // survive growth of this vector.
                    fingers_.push_back(std::move(added));
                    wentDown.push_back(finger);
                }
                finger->ScreenPosition = event.position;
                break;
            case RawEventType::FingerMove:
                if ((finger = FindActive(event.finger)) != nullptr) {
                    finger->ScreenPosition = event.position;
                }
                break;
            case RawEventType::FingerUp:
                if ((finger = FindActive(event.finger)) != nullptr) {
                    finger->ScreenPosition = event.position;
                    // Off the screen for later events of this frame, so a quick second press
                    // with the same id becomes a finger of its own.
                    finger->IsActive = false;
                    wentUp.push_back(finger);
                }
                break;
            case RawEventType::KeyDown:
            case RawEventType::KeyUp:
                break;
        }
    }
}

void FingerInput::Input() {
    const float dt = Time::unscaledDeltaTime();
    for (const auto& finger : fingers_) {
        // Taken before the events, so ScreenDelta spans all of the frame's moves. New fingers are
        // added later and start at Age 0.
        finger->LastScreenPosition = finger->ScreenPosition;
        finger->Age += dt;
    }
    std::vector<Finger*> wentDown, wentUp;
    ApplyRawEvents(wentDown, wentUp);
    // Every finger going up still counts as on the screen for its last update.
    for (Finger* finger : wentUp) {
        finger->IsActive = true;
    }
    // A finger that went down and up within one frame is in both lists and gets all three events.
    for (Finger* finger : wentDown) {
        OnFingerDown.Raise(*finger);
    }
    for (const auto& finger : fingers_) {
        OnFingerUpdate.Raise(*finger);
    }
    for (Finger* finger : wentUp) {
        // Cleared one finger at a time, so during one up event the fingers still waiting for
        // theirs read as active.
        finger->IsActive = false;
        OnFingerUp.Raise(*finger);
    }
    // Erased last, because the handlers above receive references to these fingers.
    std::erase_if(fingers_, [](const auto& finger) { return !finger->IsActive; });
}

}  // namespace engine
