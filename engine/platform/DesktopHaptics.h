#pragma once
// Haptics on a desktop, which has no vibrator: each call goes to the log at debug level and is
// counted, so a run can still show what a phone would have felt.
#include <array>

#include "engine/platform/Haptics.h"

namespace engine {

class DesktopHaptics : public Haptics {
public:
    int Count(HapticKind kind) const { return counts_[static_cast<int>(kind)]; }
    int total() const;

protected:
    void Play(const HapticCall& call) override;

private:
    std::array<int, kHapticKindCount> counts_{};
};

}  // namespace engine
