/*
 * Checks and cleans sample data once, when a clip is made, so that the mixer can read it without
 * testing each sample.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
    // Comes before the remainder below, which would divide by zero for 0 channels. For mono that
    // remainder is always 0, so only stereo data can fail there.
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument("audio clip '" + name_ + "': expected 1 or 2 channels, got " +
                                    std::to_string(channels_));
    }
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("audio clip '" + name_ +
                                    "': stereo samples must come in left/right pairs");
    }
    for (float& s : samples_) {
        if (!std::isfinite(s)) {
            s = 0.0f;
        }
    }
}

std::shared_ptr<const AudioClip> MakeMonoClip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), 1, std::move(samples));
}

std::shared_ptr<const AudioClip> MakeStereoClip(std::string name, std::vector<float> interleaved) {
    return std::make_shared<const AudioClip>(std::move(name), 2, std::move(interleaved));
}

}  // namespace engine
