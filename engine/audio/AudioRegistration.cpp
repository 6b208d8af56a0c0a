/*
 * Turns clip names in scene JSON into shared clip pointers and registers the audio source
 * component. A null reads as no clip, and a string is looked up among the registered clips, so the
 * clip itself is never stored in the scene data.
 */
#include "engine/audio/AudioRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void Codec<std::shared_ptr<const AudioClip>, void>::Read(const Json& j,
                                                         std::shared_ptr<const AudioClip>& out,
                                                         LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) {
        ctx.Fail("expected the name of an audio clip (a string) or null");
    }
    const auto name = j.get<std::string>();
    AudioClipPtr clip = AudioClips::Find(name);
    if (!clip) {
        // Lists the registered names for the message: clips a and b give "a, b", the comma being
        // added only once there is a name before it.
        std::string known;
        for (const std::string& registered : AudioClips::Names()) {
            known += (known.empty() ? "" : ", ") + registered;
        }
        ctx.Fail("expected the name of a registered audio clip, got '" + name +
                 "' (registered: " + (known.empty() ? "none" : known) + ")");
    }
    out = std::move(clip);
}

void RegisterAudioTypes(Registry& registry) {
    registry.Component<AudioSource>("AudioSource");
}

}  // namespace engine
