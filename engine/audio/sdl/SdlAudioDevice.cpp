/*
 * Opens the default output through SDL, whose audio thread then has the mixer write straight into
 * each buffer. The callback raises an atomic flag that Pump takes once a frame; when it was not
 * raised, Pump reports the elapsed time to the mixer as a stall. Stop undoes whatever part of
 * Start succeeded, so it also serves a failed or repeated Start.
 */
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

SdlAudioDevice::~SdlAudioDevice() {
    Stop();
}

bool SdlAudioDevice::Start(AudioMixer& mixer) {
    Stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = std::string("no audio driver: ") + SDL_GetError();
        return false;
    }
    subsystemStarted_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";

    SDL_AudioSpec wanted{};
    wanted.freq = kAudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::kChannels;
    // About 12 ms a buffer: short enough that a tap is heard with the touch.
    wanted.samples = 512;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = this;
    // Set before playback begins, because the callback uses it without a null check.
    mixer_ = &mixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to the card's own format, so the callback always gets
    // exactly the layout the mixer writes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        error_ = std::string("cannot open the output: ") + SDL_GetError();
        Stop();
        return false;
    }
    // SDL opens a device paused; callbacks begin after this call.
    SDL_PauseAudioDevice(device_, 0);
    Log::Info("audio: playing through SDL driver '" + driver_ + "'");
    return true;
}

void SdlAudioDevice::Stop() {
    if (device_ != 0) {
        // Closing comes before mixer_ is cleared, since a running callback still reads it.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    mixer_ = nullptr;
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

std::string SdlAudioDevice::name() const {
    return driver_.empty() ? "SDL audio" : "SDL audio (" + driver_ + ")";
}

void SdlAudioDevice::Pump(double seconds) {
    // The exchange also lowers the flag, so each frame needs a fresh callback to count as
    // sounding.
    if (!mixer_ || pulled_.exchange(false) || !(seconds > 0)) {
        return;
    }
    mixer_->OutputStalled(static_cast<std::size_t>(seconds * kAudioSampleRate));
}

void SdlAudioDevice::Callback(void* userdata, std::uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(userdata);
    // The length is in bytes: 4096 bytes at 8 per stereo frame make 512 frames.
    const auto frames = static_cast<std::size_t>(length) / (sizeof(float) * AudioMixer::kChannels);
    device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
    device->pulled_.store(true);
}

}  // namespace engine
