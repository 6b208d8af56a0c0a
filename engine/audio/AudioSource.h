#pragma once
// A sound channel on an object: its own clip to Play/Stop, and one-shots that overlap.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays on the current mixer. Volume, mute and loop changes reach the voices already
/// sounding by the end of the frame; switching the source off stops all of them.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    /// In [0, 1]; scales the clip and every one-shot.
    float volume = 1;
    /// Whether Play() repeats the clip until stopped (one-shots never repeat).
    bool loop = false;
    /// A muted source goes on playing, unheard.
    bool mute = false;
    /// Plays the clip each time the source is switched on.
    bool playOnAwake = false;

    /// Plays `clip` from its start, cutting this source's previous Play() but no one-shot.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Plays `oneShot` once at volume * volumeScale, on top of whatever this source plays.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    /// True while the clip or any one-shot of this source is sounding.
    bool isPlaying() const;
    /// How many voices of this source are sounding.
    int playingVoices() const;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    VoiceId StartVoice(const AudioClipPtr& sound, float volumeScale, bool loops);
    /// Hands volume, mute and loop changes to the voices already sounding.
    void SyncVoices();
    std::uint64_t owner() const { return instanceId(); }

    VoiceId clipVoice_;
    float syncedVolume_ = 1;
    bool syncedMute_ = false;
    bool syncedLoop_ = false;

public:
    template <class F>
    static void Fields(F& f) {
        f("clip", &AudioSource::clip);
        f("volume", &AudioSource::volume);
        f("loop", &AudioSource::loop);
        f("mute", &AudioSource::mute);
        f("playOnAwake", &AudioSource::playOnAwake);
    }
};

}  // namespace engine
