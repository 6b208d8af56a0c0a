// Mixing cost: one second of output with a number of overlapping voices, pulled in the
// device's 512-frame blocks.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synth.h"

namespace {

void BM_MixOneSecond(benchmark::State& state) {
    engine::AudioMixer mixer;
    const auto voices = static_cast<int>(state.range(0));
    for (int i = 0; i < voices; ++i) {
        engine::synth::ToneSettings tone;
        // Looping keeps each voice sounding however many seconds the benchmark mixes, well past
        // the clip's 1.5 seconds.
        tone.duration = 1.5f;
        // Gives each voice its own sweep: voice 3 runs from 350 to 700.
        tone.startFrequency = 200.0f + 50.0f * static_cast<float>(i);
        tone.endFrequency = tone.startFrequency * 2.0f;
        auto clip = engine::MakeMonoClip("tone", engine::synth::Tone(tone));
        mixer.Play({clip, 0.2f, 1.0f, /*loop=*/true});
    }
    constexpr std::size_t kBlock = 512;
    // kBlock counts frames, so the buffer needs kChannels samples for each.
    std::vector<float> block(kBlock * engine::AudioMixer::kChannels);
    for (auto _ : state) {
        // Whole blocks only, so the last may run past the second: a rate of 48000 would take 94
        // blocks, or 48128 frames.
        for (std::size_t done = 0; done < engine::kAudioSampleRate; done += kBlock) {
            mixer.Mix(block.data(), kBlock);
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * engine::kAudioSampleRate);
}
BENCHMARK(BM_MixOneSecond)->Arg(8)->Arg(1)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
