#pragma once
// Haptic feedback: four impact patterns and a plain vibration of the device's vibrator.
#include <string_view>

#include "engine/platform/ServiceSlot.h"

namespace engine {

enum class HapticKind { LightImpact, MediumImpact, Success, Failure, Vibration };
inline constexpr int kHapticKindCount = 5;

struct HapticCall {
    HapticKind kind;
    /// The length of a plain vibration; 0 for the impact patterns.
    int milliseconds = 0;

    bool operator==(const HapticCall&) const = default;
};

std::string_view HapticName(HapticKind kind);

class Haptics {
public:
    virtual ~Haptics();

    void LightImpact() { Play({HapticKind::LightImpact}); }
    void MediumImpact() { Play({HapticKind::MediumImpact}); }
    void Success() { Play({HapticKind::Success}); }
    void Failure() { Play({HapticKind::Failure}); }
    void Vibrate(int milliseconds) { Play({HapticKind::Vibration, milliseconds}); }

    /// The installed haptics, or a desktop one (log and count) when none is installed.
    static Haptics& Current();
    using Scope = ServiceSlot<Haptics>::Scope;

protected:
    virtual void Play(const HapticCall& call) = 0;
};

}  // namespace engine
