#include "engine/platform/DesktopHaptics.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

int DesktopHaptics::total() const {
    return std::accumulate(counts_.begin(), counts_.end(), 0);
}

void DesktopHaptics::Play(const HapticCall& call) {
    ++counts_[static_cast<int>(call.kind)];
    // Written into a buffer on the stack: haptics go off during effects, whose frames should
    // not reach for the heap.
    char line[96];
    const std::string_view name = HapticName(call.kind);
    int length = 0;
    if (call.kind == HapticKind::Vibration) {
        length = std::snprintf(line, sizeof line, "Haptics: %.*s %d ms",
                               static_cast<int>(name.size()), name.data(), call.milliseconds);
    } else {
        length = std::snprintf(line, sizeof line, "Haptics: %.*s", static_cast<int>(name.size()),
                               name.data());
    }
    Log::Debug(std::string_view(
        line, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof line) - 1))));
}

}  // namespace engine
