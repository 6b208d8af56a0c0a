#pragma once
// Building blocks for the game's sound effects: tones with a pitch glide, filtered noise
// bursts, and ways to layer and chain them. Everything is mono at kAudioSampleRate, and the
// same settings always give the same samples.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

enum class Wave { Sine, Triangle, Square, Saw };

/// Attack, decay and release in seconds, sustain as a level in [0, 1]. On a sound shorter than
/// attack + decay + release the three shrink in proportion, so every sound fades in and out.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

struct ToneSettings {
    float duration = 0.1f;
    /// Hz; the pitch glides from start to end at an even musical rate (exponentially), or in a
    /// straight line when either end is 0 Hz.
    float startFrequency = 440.0f;
    float endFrequency = 440.0f;
    Wave wave = Wave::Sine;
    /// Peak level.
    float volume = 0.5f;
    Envelope envelope;
};

struct NoiseSettings {
    float duration = 0.1f;
    /// Peak level, after filtering.
    float volume = 0.5f;
    /// Cut-off frequencies in Hz; 0 leaves that side open. Both make a band.
    float lowPass = 0.0f;
    float highPass = 0.0f;
    Envelope envelope;
    std::uint32_t seed = 1;
};

/// Samples for `seconds` (rounded to the nearest frame; none for 0 or less).
std::size_t FramesFor(float seconds);
/// The envelope's level at `time` seconds into a sound of `duration` seconds.
float EnvelopeAt(const Envelope& envelope, float time, float duration);

std::vector<float> Tone(const ToneSettings& settings);
std::vector<float> Noise(const NoiseSettings& settings);
std::vector<float> Silence(float seconds);

/// `layer` scaled by `gain` and added into `base` from `offsetSeconds` on; `base` grows to fit.
std::vector<float> Mix(std::vector<float> base, const std::vector<float>& layer,
                       float offsetSeconds = 0.0f, float gain = 1.0f);
/// `first` followed by `second`.
std::vector<float> Concat(std::vector<float> first, const std::vector<float>& second);
/// Scales so the loudest sample reaches `peak` (silence stays silence).
void Normalize(std::vector<float>& samples, float peak);

}  // namespace engine::synth
