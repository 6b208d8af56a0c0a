// Tearing a scene down as a scene change does: N tiles (an object with a mesh renderer each)
// under one grid object, every one disabled, destroyed and freed. The time per object should
// stay flat as N grows; it grew with N while each freed object was searched for in its scene,
// its parent's child list and the renderer list.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace {

void BM_SceneTeardown(benchmark::State& state) {
    const auto tiles = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine engine;
        engine::GameObject* grid = engine.CreateObject("Grid", nullptr);
        for (std::size_t i = 0; i < tiles; ++i) {
            engine::GameObject* tile = engine.CreateObject("Tile", &grid->transform());
            tile->AddComponent<engine::MeshRenderer>();
        }
        state.ResumeTiming();
        engine.DestroyEverything();
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(tiles),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneTeardown)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
