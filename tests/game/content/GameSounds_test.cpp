#include "game/content/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClips.h"

namespace {

// Sign changes per second between two times: a rough pitch (twice the frequency for a tone).
float CrossingRate(const engine::AudioClip& clip, float from, float to) {
    const auto& s = clip.samples();
    const std::size_t first = static_cast<std::size_t>(from * engine::kAudioSampleRate);
    const std::size_t last =
        std::min(s.size(), static_cast<std::size_t>(to * engine::kAudioSampleRate));
    int crossings = 0;
    for (std::size_t i = first + 1; i < last; ++i) {
        crossings += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
    }
    return crossings / (to - from);
}

// The pitch of a stretch of a clip in Hz: the shortest lag at which the stretch nearly repeats
// itself (autocorrelation), searched over 150 Hz to 3 kHz.
float Pitch(const engine::AudioClip& clip, float from, float to) {
    const auto& s = clip.samples();
    const int rate = engine::kAudioSampleRate;
    const std::size_t first = static_cast<std::size_t>(from * rate);
    const std::size_t last = std::min(s.size(), static_cast<std::size_t>(to * rate));
    std::vector<float> correlation;
    const int shortest = rate / 3000, longest = rate / 150;
    for (int lag = shortest; lag <= longest; ++lag) {
        double sum = 0, energy = 0;
        for (std::size_t i = first; i + lag < last; ++i) {
            sum += s[i] * s[i + lag];
            energy += s[i] * s[i];
        }
        correlation.push_back(energy > 0 ? static_cast<float>(sum / energy) : 0.0f);
    }
    const float best = *std::max_element(correlation.begin(), correlation.end());
    for (std::size_t k = 1; k + 1 < correlation.size(); ++k) {
        const bool summit =
            correlation[k] >= correlation[k - 1] && correlation[k] >= correlation[k + 1];
        if (summit && correlation[k] >= 0.9f * best) {
            return static_cast<float>(rate) / static_cast<float>(shortest + static_cast<int>(k));
        }
    }
    return 0.0f;
}

float Peak(const engine::AudioClip& clip) {
    float peak = 0;
    for (float v : clip.samples()) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

}  // namespace

TEST(GameSounds, EveryClipIsShortFadedAndBelowFullScale) {
    engine::AudioClips::Clear();
    RegisterGameSounds();
    EXPECT_EQ(engine::AudioClips::Names(),
              (std::vector<std::string>{"block_back", "block_placed", "burst", "music", "tap",
                                        "tick", "win"}));
    const std::vector<std::string> effects{"block_back", "block_placed", "burst",
                                           "tap",        "tick",         "win"};
    for (const std::string& name : effects) {
        SCOPED_TRACE(name);
        engine::AudioClipPtr clip = engine::AudioClips::Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_LT(clip->length(), 1.0f);
        // Normalised: loud enough to hear, with headroom when several play at once.
        EXPECT_GE(Peak(*clip), 0.45f);
        EXPECT_LE(Peak(*clip), 0.9f);
        for (float v : clip->samples()) {
            ASSERT_TRUE(std::isfinite(v));
        }
        // No click where a clip starts or stops.
        EXPECT_LT(std::fabs(clip->samples().front()), 0.02f);
        EXPECT_LT(std::fabs(clip->samples().back()), 0.02f);
        // The same clip every run.
        EXPECT_EQ(MakeGameSound(name)->samples(), clip->samples());
    }
    EXPECT_THROW(MakeGameSound("boing"), std::invalid_argument);
    engine::AudioClips::Clear();
}

// The loop repeats without a click and stays under the effects.
TEST(GameSounds, TheMusicIsAQuietLoopThatWrapsInSilence) {
    const engine::AudioClipPtr music = MakeGameSound("music");
    EXPECT_GT(music->length(), 6.0f);
    EXPECT_LT(music->length(), 15.0f);
    EXPECT_LE(Peak(*music), 0.45f);
    EXPECT_GE(Peak(*music), 0.2f);
    const std::vector<float>& s = music->samples();
    const std::size_t edge = static_cast<std::size_t>(0.005f * engine::kAudioSampleRate);
    for (std::size_t i = 0; i < edge; ++i) {
        ASSERT_LT(std::fabs(s[i]), 0.02f) << "start, sample " << i;
        ASSERT_LT(std::fabs(s[s.size() - 1 - i]), 0.02f) << "end, sample " << i;
    }
    EXPECT_EQ(MakeGameSound("music")->samples(), s);
}

TEST(GameSounds, EachClipHasItsCharacter) {
    const engine::AudioClipPtr back = MakeGameSound("block_back");
    const engine::AudioClipPtr win = MakeGameSound("win");
    const engine::AudioClipPtr burst = MakeGameSound("burst");
    const engine::AudioClipPtr placed = MakeGameSound("block_placed");
    const engine::AudioClipPtr tap = MakeGameSound("tap");
    // The back blip falls in pitch; the win arpeggio climbs from C5 to C6.
    EXPECT_GT(Pitch(*back, 0.005f, 0.04f), 1.8f * Pitch(*back, 0.15f, 0.19f));
    EXPECT_NEAR(Pitch(*win, 0.02f, 0.1f), 523.25f, 15.0f);
    EXPECT_NEAR(Pitch(*win, 0.5f, 0.65f), 1046.5f, 30.0f);
    // Breaking glass is bright throughout; the placed thunk starts low and rings high after.
    EXPECT_GT(CrossingRate(*burst, 0.0f, 0.3f), 4000.0f);
    EXPECT_GT(CrossingRate(*placed, 0.1f, 0.3f), 2.0f * CrossingRate(*placed, 0.0f, 0.03f));
    // The tap is the shortest sound of all.
    for (const auto& other : {back, win, burst, placed}) {
        EXPECT_LT(tap->length(), other->length());
    }
}
