/*
 * Generates tones, noise and layered sounds and measures the sample vectors instead of comparing
 * them with stored audio. Pitch is read from zero crossings, level from the peak, and the effect
 * of a filter from how much neighbouring samples differ. Expected lengths follow from 44100
 * samples a second.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {

/// Sign changes per second over samples [from, to).
double CrossingsPerSecond(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Zero counts as positive, so a wave that touches zero on its way across is counted once,
        // not twice.
        if ((s[i - 1] < 0) != (s[i] < 0)) {
            ++crossings;
        }
    }
    return crossings * static_cast<double>(kAudioSampleRate) / static_cast<double>(to - from);
}

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

/// Share of the signal's power in sample-to-sample change: high for hiss, low for rumble.
double Brightness(const std::vector<float>& s) {
    double power = 0, change = 0;
    // Starts at 1 because each step needs the sample before it. Unrelated neighbours give a ratio
    // near 2, a slowly moving signal one near 0; a silent signal would divide zero by zero.
    for (std::size_t i = 1; i < s.size(); ++i) {
        power += s[i] * s[i];
        change += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    }
    return change / power;
}

TEST(Synth, EveryWaveHasItsPitchLengthAndPeak) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        ToneSettings tone;
        tone.duration = 0.5f;
        tone.startFrequency = tone.endFrequency = 441.0f;
        tone.wave = wave;
        tone.volume = 0.4f;
        std::vector<float> s = Tone(tone);
        ASSERT_EQ(s.size(), 22050u);
        // Two zero crossings a cycle.
        EXPECT_NEAR(CrossingsPerSecond(s, 1000, 21000), 882.0, 10.0) << static_cast<int>(wave);
        EXPECT_NEAR(Peak(s), 0.4f, 0.02f);
        EXPECT_EQ(s.front(), 0.0f) << "fades in";
        EXPECT_LT(std::fabs(s.back()), 0.001f) << "fades out";
    }
}

TEST(Synth, PitchGlidesEvenlyBetweenItsEnds) {
    ToneSettings tone;
    tone.duration = 1.0f;
    tone.startFrequency = 200.0f;
    tone.endFrequency = 800.0f;
    std::vector<float> s = Tone(tone);
    // Over one second the pitch is 200 * 4^t. The window covers the first 0.05 s, where it is
    // already a little above 200, hence the factor. One crossing in 2205 samples is worth 20 per
    // second, so the tolerance forgives just one.
    EXPECT_NEAR(CrossingsPerSecond(s, 0, 2205), 2 * 200.0 * 1.05, 25.0);
    // An even musical glide passes the geometric middle (400 Hz) half-way, not 500 Hz.
    EXPECT_NEAR(CrossingsPerSecond(s, 20947, 23152), 2 * 400.0, 25.0);
    EXPECT_NEAR(CrossingsPerSecond(s, 41895, 44100), 2 * 800.0 * 0.97, 40.0);

    // No constant ratio leads away from 0 Hz, so this glide is expected to be linear and to pass
    // 500 Hz half-way.
    tone.startFrequency = 0.0f;
    tone.endFrequency = 1000.0f;
    std::vector<float> straight = Tone(tone);
    EXPECT_NEAR(CrossingsPerSecond(straight, 20947, 23152), 2 * 500.0, 25.0);
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float time, level;
    };
    // With a length of 1 s, the rise ends at 0.1, the fall to 0.5 ends at 0.2, and the release
    // starts at 0.8. So 0.15 lies half-way from 1 to 0.5, at 0.75, and 0.9 half-way from 0.5 to 0.
    // Times before the start are silent.
    const Case cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f},
                          {0.5f, 0.5f}, {0.9f, 0.25f}, {1.0f, 0.0f}, {-0.1f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(EnvelopeAt(env, c.time, 1.0f), c.level, 1e-5f) << "t = " << c.time;
    }
    // Too short for its stages: all three shrink to fit (0.4 s into 0.2 s).
    EXPECT_NEAR(EnvelopeAt(env, 0.05f, 0.2f), 1.0f, 1e-5f);
    // Halved, the stages last 0.05, 0.05 and 0.1 s: the peak comes at 0.05, the release starts at
    // 0.1, and 0.15 is half-way down from 0.5.
    EXPECT_NEAR(EnvelopeAt(env, 0.15f, 0.2f), 0.25f, 1e-5f);
}

TEST(Synth, NoiseIsRepeatableAndItsFiltersShapeIt) {
    NoiseSettings white;
    white.duration = 0.2f;
    white.volume = 0.6f;
    // No rise, fall or release, so the envelope cannot colour the peak and brightness measured
    // below.
    white.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    NoiseSettings other = white;
    other.seed = 2;
    EXPECT_EQ(Noise(white), Noise(white));
    EXPECT_NE(Noise(white), Noise(other));
    EXPECT_NEAR(Peak(Noise(white)), 0.6f, 1e-5f);

    NoiseSettings dull = white;
    dull.lowPass = 500.0f;
    NoiseSettings thin = white;
    thin.highPass = 8000.0f;
    EXPECT_LT(Brightness(Noise(dull)), 0.1 * Brightness(Noise(white)));
    EXPECT_GT(Brightness(Noise(thin)), Brightness(Noise(white)));
    // A low-pass removes most of the swing of white noise, so a peak of 0.6 shows that the level
    // is made good after filtering.
    EXPECT_NEAR(Peak(Noise(dull)), 0.6f, 1e-5f) << "filtered noise keeps its level";
}

TEST(Synth, LayersAddAtTheirOffsetAndChainsFollowEachOther) {
    std::vector<float> base(441, 0.25f);  // 10 ms
    std::vector<float> layer(441, 0.5f);
    // 0.002 s is 88.2 samples, cut to 88. The result grows to 88 + 441 samples: at 88 the sum is
    // 0.25 + 0.5 * 0.5, and at the end only the scaled layer is left.
    std::vector<float> mixed = Mix(base, layer, 0.002f, 0.5f);  // 88 frames in
    ASSERT_EQ(mixed.size(), 88u + 441u);
    EXPECT_FLOAT_EQ(mixed[87], 0.25f);
    EXPECT_FLOAT_EQ(mixed[88], 0.5f);
    EXPECT_FLOAT_EQ(mixed.back(), 0.25f);

    std::vector<float> chain = Concat(Silence(0.01f), layer);
    ASSERT_EQ(chain.size(), 882u);
    EXPECT_EQ(chain[440], 0.0f);
    EXPECT_EQ(chain[441], 0.5f);
}

}  // namespace
}  // namespace engine::synth
