#pragma once
// Where the mix goes: a sound card, or nowhere at all.
#include <string>

namespace engine {

class AudioMixer;

/// An output that pulls mixed frames from a mixer.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts pulling from `mixer`, which must outlive Stop(). False when the device cannot
    /// play; lastError() then says why.
    virtual bool Start(AudioMixer& mixer) = 0;
    /// Stops pulling; once it returns the mixer is no longer touched.
    virtual void Stop() = 0;
    /// Called once a frame with the frame's real duration. Devices with a clock of their own
    /// (a sound card) ignore it.
    virtual void Pump(double seconds) { (void)seconds; }
    virtual std::string name() const = 0;
    virtual std::string lastError() const { return {}; }
};

}  // namespace engine
