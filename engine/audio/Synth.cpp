/*
 * Builds sounds as plain vectors of samples. Tone steps a phase through a waveform and Noise
 * filters a pseudo-random stream; both then apply the envelope and volume in a last pass. The
 * results can be layered or chained, and lengths and offsets given in seconds all go through
 * FramesFor, so they round alike.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Sine, triangle and saw start at 0 and rise; the envelope's attack smooths the square's step.
float WaveAt(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Triangle: {
            // The quarter-cycle shift puts the start at 0: phase 0 gives 1 - 4 * 0.25 = 0, and
            // phase 0.25 gives the peak of 1.
            const double shifted = std::fmod(phase + 0.25, 1.0);
            return static_cast<float>(1.0 - 4.0 * std::fabs(shifted - 0.5));
        }
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            // Phase 0 gives 2 * 0.5 - 1 = 0; the drop from 1 to -1 falls at phase 0.5.
            return static_cast<float>(2.0 * std::fmod(phase + 0.5, 1.0) - 1.0);
    }
    return 0.0f;
}

double FrequencyAt(const ToneSettings& s, double progress) {
    // The ratio needs both ends above 0. Halfway from 200 to 800 Hz it gives 400 Hz, where the
    // straight line would give 500.
    if (s.startFrequency > 0 && s.endFrequency > 0) {
        return s.startFrequency * std::pow(s.endFrequency / s.startFrequency, progress);
    }
    return s.startFrequency + (s.endFrequency - s.startFrequency) * progress;
}

/// One-pole smoothing factor for a cut-off in Hz.
float OnePoleFactor(float cutoff) {
    return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / kAudioSampleRate));
}

void ApplyEnvelope(std::vector<float>& samples, const Envelope& envelope, float volume) {
    const float duration = static_cast<float>(samples.size()) / kAudioSampleRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float time = static_cast<float>(i) / kAudioSampleRate;
        samples[i] *= volume * EnvelopeAt(envelope, time, duration);
    }
}

}  // namespace

std::size_t FramesFor(float seconds) {
    if (!(seconds > 0)) {
        return 0;
    }
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * kAudioSampleRate));
}

float EnvelopeAt(const Envelope& envelope, float time, float duration) {
    // Written as negations so that a NaN time or duration also gives 0.
    if (!(time >= 0) || !(time < duration)) {
        return 0.0f;
    }
    float attack = std::max(0.0f, envelope.attack);
    float decay = std::max(0.0f, envelope.decay);
    float release = std::max(0.0f, envelope.release);
    const float total = attack + decay + release;
    // With 0.3, 0.3 and 0.6 s on a sound of 0.6 s, each is halved, and the release begins just
    // where the decay ends.
    if (total > duration) {
        const float shrink = duration / total;
        attack *= shrink;
        decay *= shrink;
        release *= shrink;
    }
    const float sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
    // A stage of length 0 is passed over by its own comparison, so the divisions here never divide
    // by 0.
    if (time < attack) {
        return time / attack;
    }
    if (time < attack + decay) {
        return 1.0f - (1.0f - sustain) * (time - attack) / decay;
    }
    const float releaseStart = duration - release;
    if (time < releaseStart) {
        return sustain;
    }
    return sustain * (duration - time) / release;
}

std::vector<float> Tone(const ToneSettings& settings) {
    std::vector<float> samples(FramesFor(settings.duration));
    const double frames = static_cast<double>(samples.size());
    double phase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = WaveAt(settings.wave, phase);
        // Adding up the phase, rather than computing it from the time, keeps the wave continuous
        // while the pitch glides. Dropping the whole cycles keeps it in [0, 1), which the square
        // wave's comparison with 0.5 relies on.
        phase += FrequencyAt(settings, static_cast<double>(i) / frames) / kAudioSampleRate;
        phase -= std::floor(phase);
    }
    ApplyEnvelope(samples, settings.envelope, settings.volume);
    return samples;
}

std::vector<float> Noise(const NoiseSettings& settings) {
    std::vector<float> samples(FramesFor(settings.duration));
    // xorshift32: a fixed generator of our own, so a clip sounds the same on every run.
    std::uint32_t state = settings.seed != 0 ? settings.seed : 0x9E3779B9u;
    // A factor of 1 makes low equal the input and a factor of 0 holds rumble at 0, so a cut-off
    // left at 0 filters nothing.
    const float lowFactor = settings.lowPass > 0 ? OnePoleFactor(settings.lowPass) : 1.0f;
    const float highFactor = settings.highPass > 0 ? OnePoleFactor(settings.highPass) : 0.0f;
    float low = 0.0f;
    float rumble = 0.0f;
    for (float& sample : samples) {
        // These steps turn 0 into 0 for good, hence the replacement for a zero seed above.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        low += lowFactor * (white - low);
        // rumble follows the slow part of the signal; subtracting it leaves the part above the
        // high-pass cut-off.
        rumble += highFactor * (low - rumble);
        sample = low - rumble;
    }
    // Filtering changes the level by an amount that depends on the cut-offs, so the peak is
    // brought to 1 before volume is applied.
    Normalize(samples, 1.0f);
    ApplyEnvelope(samples, settings.envelope, settings.volume);
    return samples;
}

std::vector<float> Silence(float seconds) {
    return std::vector<float>(FramesFor(seconds), 0.0f);
}

std::vector<float> Mix(std::vector<float> base, const std::vector<float>& layer,
                       float offsetSeconds, float gain) {
    const std::size_t offset = FramesFor(offsetSeconds);
    // Growing first keeps the writes below in range; a layer that ends inside base leaves its
    // length alone.
    base.resize(std::max(base.size(), offset + layer.size()), 0.0f);
    for (std::size_t i = 0; i < layer.size(); ++i) {
        base[offset + i] += layer[i] * gain;
    }
    return base;
}

std::vector<float> Concat(std::vector<float> first, const std::vector<float>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // Empty or silent input stops here, before the division by the loudest sample.
    if (loudest <= 0.0f) {
        return;
    }
    const float scale = peak / loudest;
    for (float& s : samples) {
        s *= scale;
    }
}

}  // namespace engine::synth
