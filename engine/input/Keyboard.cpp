/*
 * Turns the frame's latched key events into three sets of lower-cased names: keys held, pressed
 * this frame and released this frame. Input rebuilds the two per-frame sets, while the held set
 * carries over between frames. The static queries look a name up in the current keyboard's sets
 * and answer false when there is no keyboard.
 */
#include "engine/input/Keyboard.h"

#include <cctype>

#include "engine/input/RawInput.h"

namespace engine {

Keyboard::Keyboard() : current_(*this) {}

Keyboard::~Keyboard() = default;

Keyboard* Keyboard::Current() {
    return ServiceSlot<Keyboard>::installed();
}

std::string Keyboard::Normalise(std::string_view key) {
    std::string lower(key);
    for (char& c : lower) {
        // std::tolower is undefined for negative char values, hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

bool Keyboard::GetKeyDown(std::string_view key) {
    const Keyboard* keyboard = Current();
    return keyboard && keyboard->wentDown_.contains(Normalise(key));
}

bool Keyboard::GetKey(std::string_view key) {
    const Keyboard* keyboard = Current();
    return keyboard && keyboard->held_.contains(Normalise(key));
}

bool Keyboard::GetKeyUp(std::string_view key) {
    const Keyboard* keyboard = Current();
    return keyboard && keyboard->wentUp_.contains(Normalise(key));
}

void Keyboard::Input() {
    // Cleared before the early return, so old presses don't linger when there is no raw input.
    wentDown_.clear();
    wentUp_.clear();
    RawInput* raw = RawInput::Current();
    if (!raw) {
        return;
    }
    for (const RawEvent& event : raw->frameEvents()) {
        if (event.type == RawEventType::KeyDown) {
            // Every down is a press: the platform drops auto-repeats, and an input script may
            // press a key again without releasing it.
            std::string key = Normalise(event.key);
            held_.insert(key);
            wentDown_.insert(std::move(key));
        } else if (event.type == RawEventType::KeyUp) {
            std::string key = Normalise(event.key);
            // A key-up counts only for a held key; down and up within one frame leave the key in
            // both per-frame sets.
            if (held_.erase(key) > 0) {
                wentUp_.insert(std::move(key));
            }
        }
    }
}

}  // namespace engine
