// Five characters of the game's own Character template (its box-figure rig and the idle and
// dance clips from the asset folder) posed by their animators, one engine frame per iteration:
//   - idle: the state every character in a level plays, most of whose tracks hold still;
//   - dance: the winning dance, whose tracks move more;
//   - mixed: some idle, some dancing, at staggered clip times;
//   - still: the animators switched off, which leaves the engine's own cost of such a frame.
// A frame here is almost only the animators' work: the rigs carry no other per-frame logic.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "game/content/GameContent.h"
#include "game/runtime/GameTypes.h"

namespace {

constexpr int kCharacters = 5;

enum class Pose { Idle, Dance, Mixed, Still };

/// Builds the characters in `world` and starts the states `pose` asks for; false when the
/// template did not load.
bool MakeCharacters(engine::Engine& world, Pose pose) {
    const engine::ObjectTemplate character = engine::Resources::Load("Blocks/Character");
    if (!character) {
        return false;
    }
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < kCharacters; ++i) {
        engine::GameObject* root =
            engine::Instantiate(character, engine::Vector3(static_cast<float>(i), 0, 0),
                                engine::Quaternion(1, 0, 0, 0));
        if (!root) {
            return false;
        }
        animators.push_back(root->GetComponentInChildren<engine::Animator>());
    }
    for (int i = 0; i < kCharacters; ++i) {
        // Staggered, so that the characters do not all sit in the same key segment.
        for (int frame = 0; frame < 17; ++frame) {
            world.Frame();
        }
        if (pose == Pose::Dance || (pose == Pose::Mixed && i % 2 == 0)) {
            animators[static_cast<std::size_t>(i)]->SetTrigger("Dance");
        }
        if (pose == Pose::Still) {
            animators[static_cast<std::size_t>(i)]->SetEnabled(false);
        }
    }
    world.Frame();
    return true;
}

void BM_FiveCharactersAnimated(benchmark::State& state, Pose pose) {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    RegisterAllTypes();
    RegisterGameContent();
    engine::Engine world;
    if (!MakeCharacters(world, pose)) {
        state.SkipWithError("the Character template did not load");
        return;
    }
    for (auto _ : state) {
        world.Frame();
    }
    world.DestroyEverything();
}

BENCHMARK_CAPTURE(BM_FiveCharactersAnimated, idle, Pose::Idle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FiveCharactersAnimated, dance, Pose::Dance)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FiveCharactersAnimated, mixed, Pose::Mixed)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FiveCharactersAnimated, still, Pose::Still)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
