/*
 * Turns a track's target text into a property and an axis index, and works out how long a clip
 * lasts.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace engine {

bool AnimationTrack::SetTarget(const std::string& text) {
    static const std::pair<const char*, AnimatedProperty> kProperties[] = {
        {"localPosition", AnimatedProperty::LocalPosition},
        {"localRotation", AnimatedProperty::LocalRotation},
        {"localScale", AnimatedProperty::LocalScale},
    };
    const std::size_t dot = text.find('.');
    // Exactly one character must follow the first dot: in "localScale.y" the dot is at 10 and the
    // size is 12. The axis then gives 'y' - 'x' = 1.
    if (dot == std::string::npos || dot + 2 != text.size()) {
        return false;
    }
    const char axis = text[dot + 1];
    if (axis < 'x' || axis > 'z') {
        return false;
    }
    const std::string_view head(text.data(), dot);
    for (const auto& [name, value] : kProperties) {
        if (head == name) {
            property = value;
            component = axis - 'x';
            return true;
        }
    }
    return false;
}

// A negative length counts as unset too. Without tracks the result is 0.
float AnimationClip::duration() const {
    if (length > 0) {
        return length;
    }
    float end = 0;
    for (const AnimationTrack& track : tracks) {
        end = std::max(end, track.curve.endTime());
    }
    return end;
}

}  // namespace engine
