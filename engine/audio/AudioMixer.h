#pragma once
// The mixer: a fixed pool of voices summed into interleaved stereo float frames.
//
// Threads: the game thread starts, stops and adjusts voices; the device thread calls Mix().
// Both sides take one short lock around the voice table. Mix() never allocates, never logs and
// never releases a clip: finished voices keep their clip until the game thread frees them in
// ReleaseFinished(), so the last reference to a clip always drops on the game thread.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/ServiceSlot.h"

namespace engine {

/// Names one voice. It reads as stopped once its voice has ended, even after the slot is
/// reused, and never matches a voice of another mixer.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint64_t serial = 0;  // 0: no voice
    explicit operator bool() const { return serial != 0; }
};

struct PlayRequest {
    AudioClipPtr clip;
    /// This voice's own volume (a one-shot's volume scale); negative reads as 0.
    float volume = 1;
    /// The owner's volume, in [0, 1]; SetOwnerVolume changes it for all of the owner's voices.
    float ownerVolume = 1;
    bool loop = false;
    /// A muted voice goes on playing, unheard.
    bool mute = false;
    /// Voices of one source share an owner key (0: none).
    std::uint64_t owner = 0;
};

/// Bounds the mixed sum to [-1, 1]: untouched up to 0.8, then a smooth knee towards 1, so
/// overlapping loud sounds flatten instead of wrapping or clicking.
inline float SoftLimit(float x) {
    constexpr float kKnee = 0.8f;
    const float magnitude = std::fabs(x);
    if (!(magnitude > kKnee)) {
        return x;
    }
    const float over = (magnitude - kKnee) / (1.0f - kKnee);
    return std::copysign(kKnee + (1.0f - kKnee) * std::tanh(over), x);
}

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr std::size_t kMaxVoices = 64;

    /// The newest mixer becomes the current one until it is destroyed.
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The mixer sources play on, or null when the program runs without audio.
    static AudioMixer* Current();

    // Game thread ------------------------------------------------------------------------------
    /// Starts a voice at the clip's first frame. Every request with a clip is counted, muted or
    /// not. With every voice busy, the oldest voice that does not loop makes room; when all
    /// loop, the request is dropped and the returned id is empty.
    VoiceId Play(const PlayRequest& request);
    void Stop(VoiceId id);
    void StopOwner(std::uint64_t owner);
    /// True until the voice's last frame has been mixed (a looping voice until stopped).
    bool IsPlaying(VoiceId id) const;
    int PlayingVoices(std::uint64_t owner) const;
    int playingVoices() const;
    void SetLoop(VoiceId id, bool loop);
    void SetOwnerVolume(std::uint64_t owner, float volume);
    void SetOwnerMute(std::uint64_t owner, bool mute);

    /// Scales the whole mix; the master mute silences it while voices go on playing.
    void SetMasterVolume(float volume);
    float masterVolume() const;
    void SetMasterMute(bool mute);
    bool masterMute() const;

    /// Frees the slots and clips of voices that have ended; call once a frame.
    void ReleaseFinished();

    /// The output stood still for `frames` (a browser holds sound back until the first touch):
    /// one-shots wait for it from their first frame, but one that has waited longer than the
    /// rest of its clip plus kUnheardGraceFrames is over, unheard, and never starts late. A mix
    /// that reaches a voice ends its wait.
    void OutputStalled(std::size_t frames);
    /// How long a one-shot may wait for a stalled output beyond its own length: about as long
    /// as a browser takes to start the sound after the touch that allows it.
    static constexpr auto kUnheardGraceFrames = static_cast<std::size_t>(kAudioSampleRate / 2);

    /// Plays requested so far (all clips, and those of one clip name).
    long long playCount() const;
    /// Voices whose last frame has been mixed (a looping voice never ends so), and one-shots
    /// that ended unheard while the output stood still.
    long long mixedToEnd() const;
    long long lapsedUnheard() const;
    int PlayCount(const std::string& clipName) const;
    void ResetPlayCounts();

    // Device thread ----------------------------------------------------------------------------
    /// Writes `frames` mixed frames (2 * frames floats, left and right) and moves every voice on.
    /// False when no voice was playing: the frames are silence.
    bool Mix(float* out, std::size_t frames) noexcept;

private:
    struct Voice {
        enum class State : std::uint8_t { Free, Playing, Finished };
        State state = State::Free;
        AudioClipPtr clip;
        std::size_t position = 0;
        float volume = 1;
        float ownerVolume = 1;
        bool loop = false;
        bool mute = false;
        std::uint64_t owner = 0;
        std::uint64_t serial = 0;
        std::size_t unheardFrames = 0;  // waited for a stalled output since last mixed
    };
    using ClipGraveyard = std::array<AudioClipPtr, kMaxVoices>;

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    /// A slot for a new voice; its old clip (if any) goes to `graveyard`.
    Voice* TakeSlot(AudioClipPtr& graveyard, bool& stole);
    static void MixVoice(Voice& voice, float* out, std::size_t frames) noexcept;

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_;
    float masterVolume_ = 1;
    bool masterMute_ = false;
    long long playCount_ = 0;
    long long mixedToEnd_ = 0;
    long long lapsedUnheard_ = 0;
    std::map<std::string, int> playsByClip_;
    ServiceSlot<AudioMixer>::Scope current_{*this};  // last: installed once the rest is built
};

}  // namespace engine
