/*
 * Hands callers the haptics in the slot or a shared desktop one; a destroyed service empties the
 * slot if still in it.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/DesktopHaptics.h"

namespace engine {

std::string_view HapticName(HapticKind kind) {
    switch (kind) {
        case HapticKind::LightImpact:
            return "light impact";
        case HapticKind::MediumImpact:
            return "medium impact";
        case HapticKind::Success:
            return "success";
        case HapticKind::Failure:
            return "failure";
        case HapticKind::Vibration:
            return "vibration";
    }
    return "unknown";
}

Haptics::~Haptics() {
    ServiceSlot<Haptics>::Forget(this);
}

Haptics& Haptics::Current() {
    if (Haptics* installed = ServiceSlot<Haptics>::installed()) {
        return *installed;
    }
    // Built by the first call that finds the slot empty, then kept, so its counts add up.
    static DesktopHaptics standIn;
    return standIn;
}

}  // namespace engine
