/*
 * Ties a mixer and its output device to the engine's frame, with a silent device as the fallback,
 * so device_ is never null once construction is done. Input pumps before it releases, so voices
 * that end during the pump are freed in the same frame.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine_(engine), device_(std::move(device)) {
    if (device_ && !device_->Start(mixer_)) {
        // Copied before reset() destroys the device that holds it.
        std::string reason = device_->lastError();
        Log::Warning("audio: the " + device_->name() + " device could not start" +
                     (reason.empty() ? std::string() : " (" + reason + ")") +
                     "; playing without sound");
        device_.reset();
    }
    if (!device_) {
        auto silent = std::make_unique<SilentAudioDevice>();
        silent_ = silent.get();
        silent->Start(mixer_);
        device_ = std::move(silent);
    }
    engine_.AddSystem(this);
}

AudioSystem::~AudioSystem() {
    engine_.RemoveSystem(this);
    device_->Stop();
}

void AudioSystem::Input() {
    device_->Pump(engine_.clock().unscaledDeltaTime);
    mixer_.ReleaseFinished();
}

}  // namespace engine
