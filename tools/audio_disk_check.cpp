// Plays a known tone through the SDL audio device with SDL's "disk" driver and checks the
// samples that reach the file: proof that the real device path mixes and delivers sound.
//
//   audio_disk_check [FILE]      (default FILE: audio_disk_check.raw in the working folder)
//
// Exit status 0 when the file holds the tone (level and pitch as played), 1 otherwise.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Engine.h"

namespace {

constexpr float kPitch = 441.0f;
constexpr float kLevel = 0.5f;
constexpr float kSeconds = 0.3f;

/// Plays the tone on a source and lets real time pass until it has surely been written.
bool PlayTone() {
    engine::Engine world(engine::EngineOptions{0.0});
    engine::AudioSystem audio(world, std::make_unique<engine::SdlAudioDevice>());
    if (audio.silentDevice()) {
        std::fprintf(stderr, "audio_disk_check: FAIL: the SDL device did not open\n");
        return false;
    }
    engine::synth::ToneSettings tone;
    tone.duration = kSeconds;
    tone.startFrequency = tone.endFrequency = kPitch;
    tone.volume = kLevel;
    auto* source = world.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
    source->PlayOneShot(engine::MakeMonoClip("tone", engine::synth::Tone(tone)));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    while (std::chrono::steady_clock::now() < end) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !source->isPlaying();
}

std::vector<float> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "audio_disk_check.raw";
    std::remove(path.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);

    if (!PlayTone()) {
        std::fprintf(stderr, "audio_disk_check: FAIL: the tone did not play to its end\n");
        return 1;
    }
    const std::vector<float> samples = ReadSamples(path);
    long nonZero = 0;
    long crossings = 0;
    float peak = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        nonZero += samples[i] != 0.0f;
        peak = std::max(peak, std::fabs(samples[i]));
        if (i >= 2 && i % 2 == 0 && (samples[i - 2] < 0) != (samples[i] < 0)) {
            ++crossings;  // left channel only
        }
    }
    const double toneFrames = kSeconds * engine::kAudioSampleRate;
    const double pitch = crossings / 2.0 / kSeconds;
    std::printf(
        "audio_disk_check: %zu frames written, %ld non-zero samples, peak %.3f, "
        "pitch %.1f Hz\n",
        samples.size() / 2, nonZero, peak, pitch);
    const bool ok = nonZero > 1.8 * toneFrames && std::fabs(peak - kLevel) < 0.02f &&
                    std::fabs(pitch - kPitch) < 10.0;
    std::printf("audio_disk_check: %s\n", ok ? "OK" : "FAIL");
    return ok ? 0 : 1;
}
