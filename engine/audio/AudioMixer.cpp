/*
 * Mixes the playing voices into one interleaved stereo block and follows each voice from start to
 * end. Play claims a slot and returns an id of slot and serial, Mix adds the voice's samples and
 * marks it Finished at its end, and ReleaseFinished frees the slot. The mutex guards voices,
 * master settings and counters, so Mix may run on another thread. Clips leaving a voice are moved
 * to a local graveyard that outlives the lock, so sample memory is freed neither inside Mix nor
 * while the mutex is held.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Shared by every mixer, so a voice id taken from one mixer never names a voice of another.
std::atomic<std::uint64_t> g_nextSerial{1};

// A one-shot may be boosted above its clip's level; the limiter still bounds the sum.
constexpr float kMaxVoiceVolume = 16.0f;

float SafeVolume(float volume, float maxVolume) {
    // Tested before the clamp, which would let NaN through. Infinity also becomes silence, not the
    // maximum.
    if (!std::isfinite(volume)) {
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, maxVolume);
}

// Adds to what is already in out, so voices sum up. Positions count frames: from = 100 starts at
// sample 100 of a mono clip but at sample 200 of a stereo one, and a mono sample goes to both
// sides.
void AddFrames(const AudioClip& clip, std::size_t from, std::size_t count, float gain,
               float* out) noexcept {
    const float* samples = clip.samples().data();
    if (clip.channels() == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            const float s = samples[from + i] * gain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
        return;
    }
    const float* frame = samples + 2 * from;
    for (std::size_t i = 0; i < 2 * count; ++i) {
        out[i] += frame[i] * gain;
    }
}

}  // namespace

AudioMixer::AudioMixer() : current_(*this) {}

AudioMixer::~AudioMixer() = default;

AudioMixer* AudioMixer::Current() {
    return ServiceSlot<AudioMixer>::installed();
}

// Voices ---------------------------------------------------------------------------------------

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (!id || id.slot >= kMaxVoices) {
        return nullptr;
    }
    Voice& voice = voices_[id.slot];
    // The serial tells a reused slot from the voice the id was given for, so an old id finds
    // nothing. A Finished voice is still found until its slot is freed or reused. Callers hold the
    // mutex.
    return voice.serial == id.serial && voice.state != Voice::State::Free ? &voice : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

// Picks a slot that is not playing, or else the oldest voice that does not loop: with serials 7
// (looping), 9 and 12 it takes 9. Returns null when every voice loops. The caller holds the mutex.
AudioMixer::Voice* AudioMixer::TakeSlot(AudioClipPtr& graveyard, bool& stole) {
    auto freeSlot = std::find_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.state != Voice::State::Playing; });
    Voice* slot = freeSlot != voices_.end() ? &*freeSlot : nullptr;
    if (!slot) {
        // Serials grow with every play, so the smallest one is the oldest voice.
        for (Voice& v : voices_) {
            if (!v.loop && (!slot || v.serial < slot->serial)) {
                slot = &v;
            }
        }
        stole = slot != nullptr;
    }
    if (slot) {
        // A Finished slot still holds its clip. Moved out here, it is not released by the
        // assignment in Play, which happens under the lock.
        graveyard = std::move(slot->clip);
    }
    return slot;
}

VoiceId AudioMixer::Play(const PlayRequest& request) {
    if (!request.clip) {
        return {};
    }
    AudioClipPtr graveyard;
    bool stole = false;
    VoiceId id;
    {
        std::lock_guard lock(mutex_);
        // Counted before a slot is sought, so a request that finds none counts as a play too.
        ++playCount_;
        ++playsByClip_[request.clip->name()];
        Voice* voice = TakeSlot(graveyard, stole);
        if (voice) {
            *voice = Voice{.state = Voice::State::Playing,
                           .clip = request.clip,
                           .volume = SafeVolume(request.volume, kMaxVoiceVolume),
                           .ownerVolume = SafeVolume(request.ownerVolume, 1.0f),
                           .loop = request.loop,
                           .mute = request.mute,
                           .owner = request.owner,
                           .serial = g_nextSerial++};
            id = {static_cast<std::uint32_t>(voice - voices_.data()), voice->serial};
        }
    }
    // Logged after the lock is gone, so that a waiting Mix is not held up by the log.
    if (stole) {
        Log::Debug("audio: every voice is busy; the oldest one stopped for '" +
                   request.clip->name() + "'");
    } else if (!id) {
        Log::Warning("audio: every voice is busy with a looping sound; '" + request.clip->name() +
                     "' was not played");
    }
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    AudioClipPtr graveyard;
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) {
        voice->state = Voice::State::Free;
        graveyard = std::move(voice->clip);
    }
    // The lock is released before the graveyard: declared first, destroyed last.
}

void AudioMixer::StopOwner(std::uint64_t owner) {
    // Declared before the lock, as in Stop, so the clips are released after the mutex. Each slot
    // has its own place in the graveyard, so none overwrites another.
    ClipGraveyard graveyard;
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < kMaxVoices; ++i) {
        Voice& voice = voices_[i];
        if (voice.state != Voice::State::Free && voice.owner == owner) {
            voice.state = Voice::State::Free;
            graveyard[i] = std::move(voice.clip);
        }
    }
}

void AudioMixer::ReleaseFinished() {
    ClipGraveyard graveyard;
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < kMaxVoices; ++i) {
        Voice& voice = voices_[i];
        if (voice.state == Voice::State::Finished) {
            voice.state = Voice::State::Free;
            graveyard[i] = std::move(voice.clip);
        }
    }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = Find(id);
    // Find also returns Finished voices, hence the second test.
    return voice && voice->state == Voice::State::Playing;
}

int AudioMixer::PlayingVoices(std::uint64_t owner) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [owner](const Voice& v) {
        return v.state == Voice::State::Playing && v.owner == owner;
    }));
}

int AudioMixer::playingVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        return v.state == Voice::State::Playing;
    }));
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* voice = Find(id)) {
        // Turning the loop off lets the voice play on to the end of its clip, where MixVoice
        // finishes it.
        voice->loop = loop;
    }
}

void AudioMixer::SetOwnerVolume(std::uint64_t owner, float volume) {
    const float safe = SafeVolume(volume, 1.0f);
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        // Free slots may match as well, which does no harm because Play overwrites the whole
        // voice.
        if (voice.owner == owner) {
            voice.ownerVolume = safe;
        }
    }
}

void AudioMixer::SetOwnerMute(std::uint64_t owner, bool mute) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.owner == owner) {
            voice.mute = mute;
        }
    }
}

// Master and counts -------------------------------------------------------------------------------

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = SafeVolume(volume, 1.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void AudioMixer::SetMasterMute(bool mute) {
    std::lock_guard lock(mutex_);
    masterMute_ = mute;
}

bool AudioMixer::masterMute() const {
    std::lock_guard lock(mutex_);
    return masterMute_;
}

long long AudioMixer::playCount() const {
    std::lock_guard lock(mutex_);
    return playCount_;
}

int AudioMixer::PlayCount(const std::string& clipName) const {
    std::lock_guard lock(mutex_);
    auto it = playsByClip_.find(clipName);
    return it == playsByClip_.end() ? 0 : it->second;
}

long long AudioMixer::mixedToEnd() const {
    std::lock_guard lock(mutex_);
    return mixedToEnd_;
}

long long AudioMixer::lapsedUnheard() const {
    std::lock_guard lock(mutex_);
    return lapsedUnheard_;
}

// Lets one-shots run out while the output takes no frames, so they do not hold their slots or all
// sound late once it resumes. The position stays where it is; only the unheard time grows. Looping
// voices have no end to reach and are skipped.
void AudioMixer::OutputStalled(std::size_t frames) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.state != Voice::State::Playing || voice.loop) {
            continue;
        }
        voice.unheardFrames += frames;
        const std::size_t length = voice.clip->frames();
        // A clip of 44100 frames at position 40000 has 4100 left, so it lapses once more than 4100
        // frames plus the grace have gone unheard. The comparison keeps the unsigned subtraction
        // from wrapping.
        const std::size_t left = length > voice.position ? length - voice.position : 0;
        if (voice.unheardFrames > left + kUnheardGraceFrames) {
            voice.state = Voice::State::Finished;  // its clip is freed by ReleaseFinished
            ++lapsedUnheard_;
        }
    }
}

void AudioMixer::ResetPlayCounts() {
    std::lock_guard lock(mutex_);
    playCount_ = 0;
    playsByClip_.clear();
}

// Mixing --------------------------------------------------------------------------------------

bool AudioMixer::Mix(float* out, std::size_t frames) noexcept {
    // Cleared first because voices add to the buffer, and because it must hold silence when
    // nothing plays.
    std::fill_n(out, frames * kChannels, 0.0f);
    float master;
    bool playing = false;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock so that the limiting below can run without it. A muted master
        // still mixes, so voices move on and unmuting does not resume them where they were muted.
        master = masterMute_ ? 0.0f : masterVolume_;
        for (Voice& voice : voices_) {
            if (voice.state == Voice::State::Playing) {
                MixVoice(voice, out, frames);
                // MixVoice may just have ended the voice. Counting here keeps voices heard to the
                // end apart from those OutputStalled lets lapse.
                mixedToEnd_ += voice.state == Voice::State::Finished ? 1 : 0;
                playing = true;
            }
        }
    }
    // Most of the time nothing plays; silence needs no limiting.
    if (!playing) {
        return false;
    }
    for (std::size_t i = 0; i < frames * kChannels; ++i) {
        // Limited after all voices are summed, since it is the sum that can grow too large.
        out[i] = SoftLimit(out[i] * master);
    }
    return true;
}

void AudioMixer::MixVoice(Voice& voice, float* out, std::size_t frames) noexcept {
    const AudioClip& clip = *voice.clip;
    const std::size_t length = clip.frames();
    const float gain = voice.mute ? 0.0f : voice.volume * voice.ownerVolume;
    // The output is taking frames again, so time lost in earlier stalls no longer counts against
    // this voice.
    voice.unheardFrames = 0;
    std::size_t done = 0;
    // A block may span several rounds of a loop: with a 100-frame clip at position 90 and 256
    // frames wanted, it adds 10, 100, 100 and 46 frames and stops at position 46. An empty clip is
    // kept out, as it would loop here without end.
    while (done < frames && length > 0) {
        if (voice.position >= length) {
            if (!voice.loop) {
                break;
            }
            voice.position = 0;
        }
        const std::size_t count = std::min(frames - done, length - voice.position);
        // A silent voice skips the adding but still advances, so it ends on time and comes back in
        // step when unmuted.
        if (gain != 0.0f) {
            AddFrames(clip, voice.position, count, gain, out + kChannels * done);
        }
        voice.position += count;
        done += count;
    }
    // Ends as soon as its last frame is out, not one block later.
    if (voice.position >= length && !(voice.loop && length > 0)) {
        voice.state = Voice::State::Finished;
    }
}

}  // namespace engine
