#pragma once
// Sound data: a named buffer of float samples at the engine's one sample rate.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldTable.h"

namespace engine {

/// Every clip and the output run at this rate, so playback never resamples.
inline constexpr int kAudioSampleRate = 44100;

/// A mono or stereo PCM clip; stereo samples are interleaved left, right.
class AudioClip {
public:
    /// `channels` is 1 or 2 (std::invalid_argument otherwise; also for stereo data of odd
    /// length). Samples that are not finite are stored as silence so that they can never reach
    /// the speakers.
    AudioClip(std::string name, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return kAudioSampleRate; }
    /// Sample frames: one sample per channel each.
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Seconds.
    float length() const { return static_cast<float>(frames()) / kAudioSampleRate; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    std::vector<float> samples_;
};

/// Clips are immutable and shared: a playing voice keeps its clip alive.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

std::shared_ptr<const AudioClip> MakeMonoClip(std::string name, std::vector<float> samples);
std::shared_ptr<const AudioClip> MakeStereoClip(std::string name, std::vector<float> interleaved);

// Scene data names a clip by the name it was registered under in AudioClips. The reader is
// declared here, next to the pointer type, so that every field of this type uses it rather
// than the generic data-asset reader; it is defined with the audio registrations.
template <>
struct Codec<std::shared_ptr<const AudioClip>, void> {
    /// "ClipName" or null (no clip); an unknown name is an error that lists the known ones.
    static void Read(const Json& j, std::shared_ptr<const AudioClip>& out, LoadContext& ctx);
};

}  // namespace engine
