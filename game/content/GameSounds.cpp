#include "game/content/GameSounds.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Synth.h"
#include "engine/core/Parallel.h"
#include "game/content/RecipeTable.h"

namespace {

using namespace engine::synth;

using Samples = std::vector<float>;

// Notes of the chime and the arpeggio, in Hz.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kC6 = 1046.5f, kG6 = 1567.98f;

/// A percussive envelope: a short attack, then a steady fall to silence at the sound's end.
Envelope Struck(float duration, float attack) {
    return {attack, duration - attack, 0.0f, 0.0f};
}

Samples Note(float frequency, float duration, Wave wave, float volume, Envelope envelope) {
    ToneSettings tone;
    tone.duration = duration;
    tone.startFrequency = frequency;
    tone.endFrequency = frequency;
    tone.wave = wave;
    tone.volume = volume;
    tone.envelope = envelope;
    return Tone(tone);
}

Samples Tap() {
    ToneSettings click;
    click.duration = 0.04f;
    click.startFrequency = 1400.0f;
    click.endFrequency = 700.0f;
    click.volume = 0.6f;
    click.envelope = Struck(click.duration, 0.001f);
    NoiseSettings tick;
    tick.duration = 0.012f;
    tick.highPass = 3000.0f;
    tick.volume = 0.25f;
    tick.envelope = Struck(tick.duration, 0.0005f);
    tick.seed = 11;
    Samples s = Mix(Tone(click), Noise(tick));
    Normalize(s, 0.5f);
    return s;
}

Samples BlockPlaced() {
    ToneSettings thunk;
    thunk.duration = 0.14f;
    thunk.startFrequency = 190.0f;
    thunk.endFrequency = 85.0f;
    thunk.volume = 0.9f;
    thunk.envelope = Struck(thunk.duration, 0.002f);
    NoiseSettings knock;
    knock.duration = 0.05f;
    knock.lowPass = 900.0f;
    knock.volume = 0.4f;
    knock.envelope = Struck(knock.duration, 0.001f);
    knock.seed = 23;
    Samples s = Mix(Tone(thunk), Noise(knock));
    s = Mix(std::move(s), Note(kC6, 0.42f, Wave::Sine, 0.35f, Struck(0.42f, 0.004f)), 0.03f);
    s = Mix(std::move(s), Note(kG6, 0.36f, Wave::Sine, 0.22f, Struck(0.36f, 0.004f)), 0.06f);
    Normalize(s, 0.8f);
    return s;
}

Samples BlockBack() {
    ToneSettings blip;
    blip.duration = 0.2f;
    blip.startFrequency = 660.0f;
    blip.endFrequency = 200.0f;
    blip.wave = Wave::Triangle;
    blip.volume = 0.8f;
    blip.envelope = {0.004f, 0.05f, 0.6f, 0.06f};
    Samples s = Tone(blip);
    Normalize(s, 0.7f);
    return s;
}

// A sharp hiss of high noise, a short low crack under it, and a scatter of high pings as the
// pieces land. The pings come from a fixed sequence so the clip is the same every run.
Samples Burst() {
    NoiseSettings hiss;
    hiss.duration = 0.38f;
    hiss.highPass = 2200.0f;
    hiss.lowPass = 10000.0f;
    hiss.volume = 0.7f;
    hiss.envelope = {0.001f, 0.12f, 0.15f, 0.2f};
    hiss.seed = 101;
    NoiseSettings crack;
    crack.duration = 0.09f;
    crack.lowPass = 1400.0f;
    crack.volume = 0.6f;
    crack.envelope = Struck(crack.duration, 0.001f);
    crack.seed = 7;
    Samples s = Mix(Noise(hiss), Noise(crack));
    std::uint32_t state = 0x2545F491u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int ping = 0; ping < 9; ++ping) {
        const float frequency = 2600.0f + 3600.0f * next();
        const float start = 0.015f + 0.28f * next() * next();
        const float length = 0.06f + 0.1f * next();
        s = Mix(std::move(s), Note(frequency, length, Wave::Sine, 0.25f, Struck(length, 0.001f)),
                start);
    }
    Normalize(s, 0.85f);
    return s;
}

Samples Win() {
    const float notes[] = {kC5, kE5, kG5, kC6};
    Samples s;
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float length = last ? 0.5f : 0.26f;
        const Envelope envelope{0.006f, length * 0.6f, 0.35f, length * 0.35f};
        Samples note = Note(notes[i], length, Wave::Triangle, 0.6f, envelope);
        note = Mix(std::move(note), Note(notes[i] * 2.0f, length, Wave::Sine, 0.2f, envelope));
        s = Mix(std::move(s), note, 0.11f * i);
    }
    Normalize(s, 0.85f);
    return s;
}

// A soft wooden tick for each step of the money count: quiet, high and very short.
Samples Tick() {
    Samples s = Note(1900.0f, 0.03f, Wave::Sine, 0.5f, Struck(0.03f, 0.001f));
    NoiseSettings wood;
    wood.duration = 0.015f;
    wood.lowPass = 5000.0f;
    wood.highPass = 1200.0f;
    wood.volume = 0.2f;
    wood.envelope = Struck(wood.duration, 0.0005f);
    wood.seed = 5;
    s = Mix(std::move(s), Noise(wood));
    Normalize(s, 0.45f);
    return s;
}

// The calm loop under play: four bars of soft chords (C, A minor, F, G) with a slow arpeggio
// over them. Every note fades out inside its own bar, so the loop's end meets its start in
// silence and repeats without a click.
Samples Music() {
    constexpr float kBar = 2.4f;
    const float chords[4][3] = {{261.63f, 329.63f, 392.0f},
                                {220.0f, 261.63f, 329.63f},
                                {174.61f, 220.0f, 261.63f},
                                {196.0f, 246.94f, 293.66f}};
    Samples s = Silence(4 * kBar);
    for (int bar = 0; bar < 4; ++bar) {
        const float at = bar * kBar;
        const Envelope pad{0.5f, 0.4f, 0.7f, 0.9f};
        for (float frequency : chords[bar]) {
            s = Mix(std::move(s), Note(frequency, kBar - 0.05f, Wave::Sine, 0.18f, pad), at);
        }
        s = Mix(std::move(s), Note(chords[bar][0] / 2.0f, kBar - 0.05f, Wave::Triangle, 0.16f, pad),
                at);
        for (int step = 0; step < 4; ++step) {
            const float frequency = chords[bar][step % 3] * 2.0f;
            const float length = 0.55f;
            s = Mix(std::move(s),
                    Note(frequency, length, Wave::Triangle, 0.1f, Struck(length, 0.01f)),
                    at + 0.1f + step * 0.55f);
        }
    }
    s.resize(FramesFor(4 * kBar));
    Normalize(s, 0.4f);
    return s;
}

const std::map<std::string, std::function<Samples()>>& Recipes() {
    static const std::map<std::string, std::function<Samples()>> recipes{
        {"tap", Tap},
        {"block_placed", BlockPlaced},
        {"block_back", BlockBack},
        {"burst", Burst},
        {"win", Win},
        {"tick", Tick},
        {"music", Music},
    };
    return recipes;
}

}  // namespace

const std::vector<std::string>& GameSoundNames() {
    static const std::vector<std::string> names = content::RecipeNames(Recipes());
    return names;
}

engine::AudioClipPtr MakeGameSound(const std::string& name) {
    return engine::MakeMonoClip(name, content::RecipeNamed(Recipes(), name, "game sound")());
}

void RegisterGameSounds() {
    // Each clip is a pure function of its own recipe and seed, so they are made side by side
    // (part of every start) and registered in order.
    const std::vector<std::string>& names = GameSoundNames();
    std::vector<engine::AudioClipPtr> clips(names.size());
    engine::RunShares(static_cast<unsigned>(names.size()), [&](unsigned share, unsigned) {
        clips[share] = MakeGameSound(names[share]);
    });
    for (std::size_t i = 0; i < clips.size(); ++i) {
        engine::AudioClips::Register(names[i], clips[i]);
    }
}
