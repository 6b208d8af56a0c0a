/*
 * Connects a scene component to the current mixer. It keeps a voice id for its own clip only and
 * tags every voice with its owner key, through which one-shots are stopped, counted and adjusted.
 * Changed settings are found by comparing the public fields with the last synced copies.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

VoiceId AudioSource::StartVoice(const AudioClipPtr& sound, float volumeScale, bool loops) {
    AudioMixer* mixer = AudioMixer::Current();
    if (!mixer) {
        return {};  // a world without audio: nothing to hear, nothing to count
    }
    if (!sound) {
        Log::Warning("AudioSource on '" + gameObject().name + "': there is no clip to play");
        return {};
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + gameObject().name +
                     "': a source that is switched off cannot play '" + sound->name() + "'");
        return {};
    }
    // The voices already sounding follow the source as it is now, like the new one.
    SyncVoices();
    return mixer->Play({sound, volumeScale, volume, loops, mute, owner()});
}

void AudioSource::Play() {
    // Stopping comes before StartVoice's checks, so a Play() refused for lack of a clip still ends
    // the previous one.
    if (AudioMixer* mixer = AudioMixer::Current()) {
        mixer->Stop(clipVoice_);
    }
    clipVoice_ = StartVoice(clip, 1.0f, loop);
    // StartVoice can return before it syncs, so the loop flag is recorded here for those paths
    // too.
    syncedLoop_ = loop;
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = AudioMixer::Current()) {
        mixer->StopOwner(owner());
    }
    clipVoice_ = {};
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    StartVoice(oneShot, volumeScale, false);
}

bool AudioSource::isPlaying() const {
    return playingVoices() > 0;
}

int AudioSource::playingVoices() const {
    AudioMixer* mixer = AudioMixer::Current();
    return mixer ? mixer->PlayingVoices(owner()) : 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::LateUpdate() {
    SyncVoices();
}

void AudioSource::SyncVoices() {
    AudioMixer* mixer = AudioMixer::Current();
    // The synced copies stay untouched here, so a change made without a mixer is handed over once
    // there is one.
    if (!mixer) {
        return;
    }
    if (volume != syncedVolume_) {
        mixer->SetOwnerVolume(owner(), volume);
        syncedVolume_ = volume;
    }
    if (mute != syncedMute_) {
        mixer->SetOwnerMute(owner(), mute);
        syncedMute_ = mute;
    }
    // Loop goes to the clip's voice alone, not to the owner key, or one-shots would start
    // repeating.
    if (loop != syncedLoop_) {
        mixer->SetLoop(clipVoice_, loop);
        syncedLoop_ = loop;
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
