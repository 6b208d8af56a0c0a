/*
 * Keeps the clips by name in one map for the whole process; callers share ownership of what they
 * find.
 */
#include "engine/audio/AudioClips.h"

#include <map>

namespace engine {
namespace {
// Made on first use, so clips can be registered even while other static objects are still being
// initialised.
std::map<std::string, AudioClipPtr>& Library() {
    static std::map<std::string, AudioClipPtr> clips;
    return clips;
}
}  // namespace

void AudioClips::Register(const std::string& name, AudioClipPtr clip) {
    if (!clip) {
        Library().erase(name);
        return;
    }
    Library()[name] = std::move(clip);
}

AudioClipPtr AudioClips::Find(const std::string& name) {
    auto it = Library().find(name);
    return it == Library().end() ? nullptr : it->second;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Library()) {
        names.push_back(entry.first);
    }
    return names;
}

void AudioClips::Clear() {
    Library().clear();
}

}  // namespace engine
