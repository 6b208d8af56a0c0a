/*
 * Drives the mixer without a sound card. Pump turns elapsed seconds into whole frames and Render
 * takes an explicit count; both go through Pull, which needs a started device and keeps the peak
 * and the frame total.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool SilentAudioDevice::Start(AudioMixer& mixer) {
    mixer_ = &mixer;
    pendingFrames_ = 0;
    return true;
}

void SilentAudioDevice::Stop() {
    mixer_ = nullptr;
}

void SilentAudioDevice::Pull(float* out, std::size_t frames) {
    if (mixer_->Mix(out, frames)) {
        for (std::size_t i = 0; i < frames * AudioMixer::kChannels; ++i) {
            peak_ = std::max(peak_, std::fabs(out[i]));
        }
    }
    framesConsumed_ += static_cast<long long>(frames);
}

void SilentAudioDevice::Pump(double seconds) {
    if (!mixer_ || !followsClock_ || !(seconds > 0)) {
        return;
    }
    // The fraction is kept so that pacing does not drift: with 735.6 frames due, 735 are mixed and
    // 0.6 waits.
    pendingFrames_ += seconds * kAudioSampleRate;
    auto frames = static_cast<std::size_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(frames);
    // Blocks must fit the scratch buffer: 1200 frames go as 512, 512 and 176.
    while (frames > 0) {
        const std::size_t block = std::min(frames, kBlockFrames);
        Pull(scratch_.data(), block);
        frames -= block;
    }
}

std::vector<float> SilentAudioDevice::Render(std::size_t frames) {
    if (!mixer_) {
        return {};
    }
    std::vector<float> out(frames * AudioMixer::kChannels);
    Pull(out.data(), frames);
    return out;
}

}  // namespace engine
