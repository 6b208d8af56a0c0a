#pragma once
// Keyframed animation of a bone hierarchy: each track drives one component (x, y or z) of one
// property of one bone with a curve over the clip's time in seconds.
#include <string>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/render/AnimationCurve.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale };

struct AnimationTrack {
    /// Slash-separated names from the animator's object ("Body/Arm"); empty for that object.
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    /// 0, 1 or 2 for x, y or z; local rotation is driven as Euler angles in degrees.
    int component = 0;
    AnimationCurve curve;

    /// Sets property and component from "localPosition.x", "localRotation.z", "localScale.y".
    /// False (leaving both unchanged) for any other text.
    bool SetTarget(const std::string& text);

    template <class F>
    static void Fields(F& f) {
        f("path", &AnimationTrack::path);
        f("property", ReadProperty);
        f("curve", &AnimationTrack::curve);
    }

private:
    /// "localPosition.x" and the like: the property and the axis at once.
    static void ReadProperty(AnimationTrack& track, const Json& j, LoadContext& ctx);
};

/// A data asset; several animators may play the same clip.
struct AnimationClip {
    std::string name;
    /// Seconds; 0 means the time of the last key of any track.
    float length = 0;
    std::vector<AnimationTrack> tracks;

    float duration() const;

    template <class F>
    static void Fields(F& f) {
        f("name", &AnimationClip::name);
        f("length", &AnimationClip::length);
        f("tracks", &AnimationClip::tracks);
    }
};

}  // namespace engine
