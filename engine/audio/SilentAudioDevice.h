#pragma once
// The device of headless runs and tests: it plays nothing, but consumes the mix at the pace of
// the frame clock, so sounds end when they would have ended on a speaker.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class SilentAudioDevice : public AudioDevice {
public:
    bool Start(AudioMixer& mixer) override;
    void Stop() override;
    /// Mixes and discards `seconds` worth of frames (fractions carry over to the next call).
    void Pump(double seconds) override;
    std::string name() const override { return "silent"; }

    /// Pulls `frames` frames from the mixer now and returns them interleaved (left, right).
    /// Empty when the device is not started.
    std::vector<float> Render(std::size_t frames);
    /// Off: Pump does nothing and only Render moves the mix on (tests that inspect samples).
    void SetFollowsClock(bool follows) { followsClock_ = follows; }
    /// Frames pulled so far, by Pump and Render.
    long long framesConsumed() const { return framesConsumed_; }
    /// The largest sample magnitude pulled so far: whether anything was audible.
    float peak() const { return peak_; }

private:
    void Pull(float* out, std::size_t frames);

    static constexpr std::size_t kBlockFrames = 512;
    AudioMixer* mixer_ = nullptr;
    bool followsClock_ = true;
    double pendingFrames_ = 0;
    long long framesConsumed_ = 0;
    float peak_ = 0;
    std::array<float, kBlockFrames * AudioMixer::kChannels> scratch_{};
};

}  // namespace engine
