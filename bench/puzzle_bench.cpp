// The grid's queries on square grids of 100, 10,000 and 250,000 cells (the lattice lookup next
// to the plain walk over the cell list it replaces), placing and freeing a block, and a frame of
// a level while a block is dragged: the finger moves every frame, so the block follows and its
// markers are redrawn. Heap allocations made inside that frame are counted by replacing the
// global operator new and shown as "allocs_per_frame".
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/FingerInput.h"
#include "engine/input/InputTypes.h"
#include "engine/input/RawInput.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenRegistration.h"
#include "engine/ui/UIRegistration.h"
#include "engine/ui/UISystem.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockRegistration.h"
#include "game/blocks/CellLookup.h"
#include "game/blocks/GridManager.h"
#include "game/blocks/GridRegistration.h"
#include "game/blocks/TouchInput.h"

namespace {

using engine::Vector3;

/// A square grid of `cells` cells (side rounded), built by the grid manager's start.
GridManager* MakeGrid(engine::Engine& world, int cells) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(cells))));
    auto* grid = world.CreateObject("Grid")->AddComponent<GridManager>();
    grid->Grid = Grid::FromRows(std::vector<std::string>(
        static_cast<std::size_t>(side), std::string(static_cast<std::size_t>(side), '#')));
    world.Frame();
    return grid;
}

/// Points over the grid, near and between cell centres.
std::vector<Vector3> Probes(const GridManager& grid, int count) {
    std::mt19937 rng(7);
    const Vector3 last = grid.GridCells().back().Position();
    std::uniform_real_distribution<float> x(-0.5f, last.x + 0.5f), z(last.z - 0.5f, 0.5f);
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        points.emplace_back(x(rng), 0.5f, z(rng));
    }
    return points;
}

void BM_FindClosestCell(benchmark::State& state) {
    engine::Engine world;
    GridManager* grid = MakeGrid(world, static_cast<int>(state.range(0)));
    const std::vector<Vector3> points = Probes(*grid, 1024);
    std::size_t i = 0;
    for (auto _ : state) {
        const Cell* cell = nullptr;
        benchmark::DoNotOptimize(grid->FindClosestCell(points[i++ & 1023], cell));
        benchmark::DoNotOptimize(cell);
    }
}

void BM_FindClosestCellPlainWalk(benchmark::State& state) {
    engine::Engine world;
    GridManager* grid = MakeGrid(world, static_cast<int>(state.range(0)));
    const std::vector<Vector3> points = Probes(*grid, 1024);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CellLookup::FindClosestByScan(
            grid->GridCells(), points[i++ & 1023], grid->AcceptableDistanceToCell));
    }
}

std::vector<GridPosition> Addresses(int cells) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(cells))));
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pick(-1, side);  // a few miss the grid
    std::vector<GridPosition> positions;
    for (int i = 0; i < 1024; ++i) {
        positions.emplace_back(pick(rng), pick(rng), 0);
    }
    return positions;
}

void BM_GetCellByGridPosition(benchmark::State& state) {
    engine::Engine world;
    GridManager* grid = MakeGrid(world, static_cast<int>(state.range(0)));
    const std::vector<GridPosition> positions = Addresses(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid->GetCellByGridPosition(positions[i++ & 1023]));
    }
}

void BM_GetCellByGridPositionPlainWalk(benchmark::State& state) {
    engine::Engine world;
    GridManager* grid = MakeGrid(world, static_cast<int>(state.range(0)));
    const std::vector<GridPosition> positions = Addresses(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CellLookup::FindByScan(grid->GridCells(), positions[i++ & 1023]));
    }
}

/// Places a 2 x 2 block in the middle of the grid and takes it out again.
void BM_SetToGridAndRemove(benchmark::State& state) {
    engine::Engine world;
    GridManager* grid = MakeGrid(world, static_cast<int>(state.range(0)));
    auto* block = world.CreateObject("Block")->AddComponent<Block>();
    for (const GridPosition& offset : {GridPosition(0, 0, 0), GridPosition(0, 1, 0),
                                       GridPosition(1, 0, 0), GridPosition(1, 1, 0)}) {
        block->BlockCells.emplace_back(Vector3(0), Vector3(0), offset);
    }
    const Cell& start = grid->GridCells()[grid->GridCells().size() / 2];
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid->SetToGrid(start, *block));
        grid->RemoveFromGrid(*block);
    }
}

void RegisterTypes() {
    engine::Registry& r = engine::Registry::Instance();
    engine::RegisterTweenTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterInputTypes(r);
    engine::RegisterPhysicsTypes(r);
    engine::RegisterUITypes(r);
    RegisterGridTypes(r);
    RegisterBlockTypes(r);
}

constexpr const char* kMarker = R"({"name": "Marker", "components": [
    {"type": "MeshRenderer", "mesh": "quad"},
    {"type": "HighlightBlock", "MeshRenderer": {"ref": "."}}]})";

/// A 10 x 10 level seen from above, with a square block of four cells under a finger that
/// moves back and forth over the grid every frame.
void BM_FrameWhileDragging(benchmark::State& state) {
    RegisterTypes();
    engine::Engine world;
    engine::RawInput raw;
    engine::UISystem ui;
    engine::FingerInput fingers;
    engine::PhysicsWorld physics;
    for (engine::EngineSystem* system :
         std::initializer_list<engine::EngineSystem*>{&raw, &ui, &fingers, &physics}) {
        world.AddSystem(system);
    }
    engine::GameObject* eye = world.CreateObject("Main Camera");
    eye->tag = engine::kMainCameraTag;
    eye->transform().SetPosition({4.5f, 12, -4.5f});
    eye->transform().SetEulerAngles({90, 0, 0});
    eye->AddComponent<engine::Camera>();
    GridManager* grid = MakeGrid(world, 100);
    auto* touch = world.CreateObject("Touch")->AddComponent<TouchInput>();
    touch->ScreenDepth.Conversion = engine::ScreenDepth::Kind::HeightPlane;
    touch->ScreenDepth.Distance = 0.5f;
    world.Frame();

    // Configured before it wakes up, as a template would be: its markers are made on waking.
    world.BeginBuild();
    engine::GameObject* square = world.CreateObject("Square");
    auto* block = square->AddComponent<Block>();
    for (const GridPosition& offset : {GridPosition(0, 0, 0), GridPosition(0, 1, 0),
                                       GridPosition(1, 0, 0), GridPosition(1, 1, 0)}) {
        block->BlockCells.emplace_back(Vector3(0), Vector3(0), offset);
    }
    block->HighlightBlockPrefab =
        engine::TemplateFromJson(engine::Json::parse(kMarker), "Bench/Marker");
    world.EndBuild({square});
    raw.FingerDown(0, {360, 640});
    BlockButton::OnClick.Raise(*block, {360, 640, 0});
    for (int i = 0; i < 10; ++i) {
        world.Frame();
    }

    long long allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        const float x = 200.0f + static_cast<float>(frame++ % 64) * 5.0f;
        raw.FingerMove(0, {x, 640});
        const long long before = g_allocations.load(std::memory_order_relaxed);
        world.Frame();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["cells"] = static_cast<double>(grid->GridCells().size());
    // Shows that the frames measured were frames of a drag: the preview is drawn.
    int shown = 0;
    for (const engine::Ref<HighlightBlock>& m : block->HighlightBlocks()) {
        shown += m && m->MeshRenderer && m->MeshRenderer->enabled() ? 1 : 0;
    }
    state.counters["markers_shown"] = shown;
    world.DestroyEverything();
    for (engine::EngineSystem* system :
         std::initializer_list<engine::EngineSystem*>{&physics, &fingers, &ui, &raw}) {
        world.RemoveSystem(system);
    }
}

}  // namespace

BENCHMARK(BM_FindClosestCell)->Arg(100)->Arg(10000)->Arg(250000);
BENCHMARK(BM_FindClosestCellPlainWalk)->Arg(100)->Arg(10000)->Arg(250000);
BENCHMARK(BM_GetCellByGridPosition)->Arg(100)->Arg(10000)->Arg(250000);
BENCHMARK(BM_GetCellByGridPositionPlainWalk)->Arg(100)->Arg(10000)->Arg(250000);
BENCHMARK(BM_SetToGridAndRemove)->Arg(100)->Arg(10000)->Arg(250000);
BENCHMARK(BM_FrameWhileDragging);

BENCHMARK_MAIN();
