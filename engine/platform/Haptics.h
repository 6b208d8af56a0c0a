#pragma once
// Haptic feedback: four impact patterns and a plain vibration of the device's vibrator.
#include <string_view>

#include "engine/core/ServiceSlot.h"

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

    void LightImpact() { Emit({HapticKind::LightImpact}); }
    void MediumImpact() { Emit({HapticKind::MediumImpact}); }
    void Success() { Emit({HapticKind::Success}); }
    void Failure() { Emit({HapticKind::Failure}); }
    void Vibrate(int milliseconds) { Emit({HapticKind::Vibration, milliseconds}); }
    /// Calls made on this haptics so far, of every kind.
    long long played() const { return played_; }

    /// The installed haptics, or a desktop one (log and count) when none is installed.
    static Haptics& Current();
    using Scope = ServiceSlot<Haptics>::Scope;

protected:
    virtual void Play(const HapticCall& call) = 0;

private:
    void Emit(const HapticCall& call) {
        ++played_;
        Play(call);
    }
    long long played_ = 0;
};

}  // namespace engine
