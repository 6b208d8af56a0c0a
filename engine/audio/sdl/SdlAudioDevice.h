#pragma once
// The sound card, through SDL2: float32 stereo at kAudioSampleRate, filled by SDL's audio thread.
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// Hand it to AudioSystem, which falls back to the silent device when Start fails.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Opens the default output; false (with lastError()) when there is none, e.g. a machine
    /// without a sound card. SDL_AUDIODRIVER picks the driver as usual.
    bool Start(AudioMixer& mixer) override;
    /// Closes the output; SDL waits for a callback in progress to finish.
    void Stop() override;
    /// Tells the mixer when no sound was pulled during a whole frame: a browser holds its
    /// output until the first touch, and sounds from long before it must not all start then.
    void Pump(double seconds) override;
    std::string name() const override;
    std::string lastError() const override { return error_; }

private:
    static void Callback(void* userdata, std::uint8_t* stream, int length);

    AudioMixer* mixer_ = nullptr;
    std::atomic<bool> pulled_{false};  // set by the callback, taken by Pump
    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    std::string driver_;
    std::string error_;
};

}  // namespace engine
