#include "engine/platform/DesktopHaptics.h"

#include <numeric>
#include <string>

#include "engine/core/Log.h"

namespace engine {

int DesktopHaptics::total() const {
    return std::accumulate(counts_.begin(), counts_.end(), 0);
}

void DesktopHaptics::Play(const HapticCall& call) {
    ++counts_[static_cast<int>(call.kind)];
    std::string line = "Haptics: " + std::string(HapticName(call.kind));
    if (call.kind == HapticKind::Vibration) {
        // Appended piece by piece: g++ 12 warns wrongly about `" " + std::to_string(...)`.
        line += ' ';
        line += std::to_string(call.milliseconds);
        line += " ms";
    }
    Log::Debug(line);
}

}  // namespace engine
