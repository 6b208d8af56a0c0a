#pragma once
// The audio of one engine: a mixer, the device it plays on, and the once-a-frame upkeep.
// The app makes one with the sound card's device, the test world with the silent one.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSystem : public EngineSystem {
public:
    /// Joins `engine`'s frame (create it after the engine, destroy it before) and starts
    /// `device`; no device means the silent one. A device that fails to start is replaced by
    /// the silent one, with a warning, so the game plays on without sound.
    explicit AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }
    /// The silent device when that is what plays, else null.
    SilentAudioDevice* silentDevice() { return silent_; }

    /// Lets the device consume the frame's real time and frees the voices that have ended.
    void Input() override;

private:
    Engine& engine_;
    AudioMixer mixer_;  // declared before the device: the device stops pulling before it goes
    std::unique_ptr<AudioDevice> device_;
    SilentAudioDevice* silent_ = nullptr;
};

}  // namespace engine
