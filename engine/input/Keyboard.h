#pragma once
// Keys from the raw input of the frame. Register the system right after RawInput. Each raw
// key-down is one press, so the platform must not queue its auto-repeats.
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/ServiceSlot.h"

namespace engine {

class Keyboard final : public EngineSystem {
public:
    Keyboard();
    ~Keyboard() override;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    /// The keyboard system that was created last and still exists, or null.
    static Keyboard* Current();

    /// True only in the frame the key went down. Key names ignore case ("W" and "w").
    static bool GetKeyDown(std::string_view key);
    /// True while the key is held.
    static bool GetKey(std::string_view key);
    /// True only in the frame the key was released.
    static bool GetKeyUp(std::string_view key);

    void Input() override;

private:
    static std::string Normalise(std::string_view key);

    std::set<std::string, std::less<>> held_, wentDown_, wentUp_;
    ServiceSlot<Keyboard>::Scope current_{*this};  // last: installed once the rest is built
};

}  // namespace engine
