#pragma once
// The clip library: the game synthesises its clips at start and registers them by name; scene
// data refers to them by that name.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
public:
    /// Registers (or replaces) the clip under `name`; a null clip removes the name.
    static void Register(const std::string& name, AudioClipPtr clip);
    /// The clip registered under `name`, or null.
    static AudioClipPtr Find(const std::string& name);
    /// Registered names in alphabetical order.
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
