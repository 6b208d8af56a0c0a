// What the game does before its first frame, piece by piece: registering every scene type, and
// making its own content (sprites, models, sounds). "Ready" runs are what a start costs; the
// "Drawn" run also reads every sprite's pixels, as the windowed renderer does when it uploads
// them, so it is the whole price of the sprites wherever it is paid.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClips.h"
#include "engine/ui/Sprite.h"
#include "game/content/GameMeshes.h"
#include "game/content/GameSounds.h"
#include "game/content/GameSprites.h"
#include "game/content/LevelDesigns.h"
#include "game/runtime/GameTypes.h"

namespace {

void BM_RegisterAllTypes(benchmark::State& state) {
    for (auto _ : state) {
        RegisterAllTypes();
    }
}
BENCHMARK(BM_RegisterAllTypes)->Unit(benchmark::kMillisecond);

void BM_GameSpritesReady(benchmark::State& state) {
    for (auto _ : state) {
        engine::SpriteLibrary::Clear();
        RegisterGameSprites();
    }
}
BENCHMARK(BM_GameSpritesReady)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every sprite the game registers, by name.
std::vector<std::string> GameSpriteNames() {
    std::vector<std::string> names = IconSpriteNames();
    for (int flag = 0; flag < kFlagCount; ++flag) {
        names.push_back("flag/" + std::to_string(flag));
    }
    const std::vector<LevelDesign>& levels = LevelDesigns();
    for (std::size_t level = 0; level < levels.size(); ++level) {
        for (std::size_t block = 0; block < levels[level].blocks.size(); ++block) {
            names.push_back("block/" + std::to_string(level) + "/" + std::to_string(block));
        }
    }
    return names;
}

void BM_GameSpritesDrawn(benchmark::State& state) {
    const std::vector<std::string> names = GameSpriteNames();
    std::size_t bytes = 0;
    for (auto _ : state) {
        engine::SpriteLibrary::Clear();
        RegisterGameSprites();
        bytes = 0;
        for (const std::string& name : names) {
            if (std::shared_ptr<engine::Sprite> sprite = engine::SpriteLibrary::Find(name)) {
                bytes += sprite->pixels().size();
            }
        }
    }
    state.counters["sprites"] = static_cast<double>(names.size());
    state.counters["pixel_mb"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GameSpritesDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameMeshes(benchmark::State& state) {
    for (auto _ : state) {
        RegisterGameMeshes();
    }
}
BENCHMARK(BM_GameMeshes)->Unit(benchmark::kMillisecond);

void BM_GameSounds(benchmark::State& state) {
    for (auto _ : state) {
        engine::AudioClips::Clear();
        RegisterGameSounds();
    }
}
BENCHMARK(BM_GameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
