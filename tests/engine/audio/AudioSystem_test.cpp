/*
 * Checks how AudioSystem ties a device and a mixer to an Engine. A device that fails to start is
 * replaced by the silent one, which consumes sound in step with the world's frames. The mixer is
 * the current one for as long as its system lives.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Fails on Start, and its name and error text are expected to turn up in the warning.
class BrokenDevice : public AudioDevice {
public:
    bool Start(AudioMixer&) override { return false; }
    void Stop() override {}
    std::string name() const override { return "test card"; }
    std::string lastError() const override { return "no card"; }
};

TEST(AudioSystem, DeviceThatCannotStartFallsBackToSilence) {
    Engine world;
    Log::StartCapture();
    AudioSystem audio(world, std::make_unique<BrokenDevice>());
    EXPECT_TRUE(
        Log::HasCaptured(LogLevel::Warning,
                         "audio: the test card device could not start (no card); playing without "
                         "sound"));
    Log::StopCapture();
    ASSERT_NE(audio.silentDevice(), nullptr);
    EXPECT_EQ(audio.device().name(), "silent");
    EXPECT_EQ(AudioMixer::Current(), &audio.mixer());
}

TEST(AudioSystem, SilentDeviceConsumesTheFrameClock) {
    Engine world;  // 1/120 s frames: 367.5 sound frames each, so the halves must carry over
    AudioSystem audio(world);
    for (int i = 0; i < 120; ++i) {
        world.Frame();
    }
    // Dropping the half each time would give 120 * 367 = 44040, which is 60 short and far outside
    // the tolerance.
    EXPECT_NEAR(audio.silentDevice()->framesConsumed(), kAudioSampleRate, 1);
}

TEST(AudioSystem, MixerStopsBeingCurrentWithTheSystem) {
    Engine world;
    {
        AudioSystem audio(world);
        ASSERT_NE(AudioMixer::Current(), nullptr);
    }
    EXPECT_EQ(AudioMixer::Current(), nullptr);
    // The world outlives the system here, so a frame must run without reaching for the audio that
    // is gone.
    world.Frame();
}

}  // namespace
}  // namespace engine
