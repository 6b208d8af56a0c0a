// The grid manager's queries as grids grow: 100, 10,000 and 250,000 cells (square layouts with a
// hole every seventh cell). Each query is asked at a spread of points, so a figure is the mean
// over the whole grid rather than the best corner. The "ByScan" runs are the plain walk over the
// cell list that defines the answers, for comparison.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/blocks/Block.h"
#include "game/grid/CellLookup.h"
#include "game/grid/GridManager.h"

namespace {

constexpr int kProbes = 64;

class GridScene {
public:
    explicit GridScene(int cellsWanted) {
        GridManager::ResetStaticsForTests();
        // A seventh of the square is holes.
        side_ = static_cast<int>(std::lround(std::sqrt(cellsWanted * 7.0 / 6.0)));
        std::vector<std::string> rows(static_cast<std::size_t>(side_), std::string(side_, '#'));
        for (int r = 0; r < side_; ++r) {
            for (int c = 0; c < side_; ++c) {
                if ((r * side_ + c) % 7 == 3) {
                    rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '.';
                }
            }
        }
        grid = world.CreateObject("Grid")->AddComponent<GridManager>();
        grid->Grid = Grid::FromRows(rows);
        grid->CellSize = {0.7f, 0.7f, 0.7f};
        grid->AcceptableDistanceToCell = 0.7f;
        world.Frame();
        // An L of four cells, as the levels' larger pieces are.
        block = world.CreateObject("Block")->AddComponent<Block>();
        for (const GridPosition& offset : {GridPosition(0, 0, 0), GridPosition(1, 0, 0),
                                           GridPosition(2, 0, 0), GridPosition(2, 1, 0)}) {
            block->BlockCells.emplace_back(engine::Vector3(0), engine::Vector3(0), offset);
        }
        for (int i = 0; i < kProbes; ++i) {
            // Spread over the grid by a golden-ratio walk; some points fall between cells.
            const double u = std::fmod(0.6180339887 * i, 1.0);
            const double v = std::fmod(0.7548776662 * i, 1.0);
            const GridPosition at(static_cast<int>(u * side_), static_cast<int>(v * side_), 0);
            positions.push_back(at);
            engine::Vector3 point = grid->GetCellPositionByGridPosition(at);
            point.x += 0.3f * static_cast<float>(i % 3);
            points.push_back(point);
        }
    }
    ~GridScene() {
        world.DestroyEverything();
        GridManager::ResetStaticsForTests();
    }

    std::size_t cellCount() const { return grid->GridCells().size(); }

    engine::Engine world;
    GridManager* grid = nullptr;
    Block* block = nullptr;
    std::vector<GridPosition> positions;
    std::vector<engine::Vector3> points;

private:
    int side_ = 0;
};

void Finish(benchmark::State& state, const GridScene& scene) {
    state.counters["cells"] = static_cast<double>(scene.cellCount());
}

void BM_GetCellByGridPosition(benchmark::State& state) {
    GridScene scene(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.grid->GetCellByGridPosition(scene.positions[i]));
        i = (i + 1) % scene.positions.size();
    }
    Finish(state, scene);
}

void BM_FindClosestCell(benchmark::State& state) {
    GridScene scene(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const Cell* cell = nullptr;
        benchmark::DoNotOptimize(scene.grid->FindClosestCell(scene.points[i], cell));
        benchmark::DoNotOptimize(cell);
        i = (i + 1) % scene.points.size();
    }
    Finish(state, scene);
}

// A placement and the removal that undoes it, so that every iteration sees the same grid. Only
// start cells where the block fits are used: a refusal stops at its first missing cell.
void BM_SetToGridAndRemove(benchmark::State& state) {
    GridScene scene(static_cast<int>(state.range(0)));
    std::vector<const Cell*> starts;
    for (const GridPosition& at : scene.positions) {
        const Cell* start = scene.grid->GetCellByGridPosition(at);
        if (start && scene.grid->SetToGrid(*start, *scene.block)) {
            scene.grid->RemoveFromGrid(*scene.block);
            starts.push_back(start);
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.grid->SetToGrid(*starts[i], *scene.block));
        scene.grid->RemoveFromGrid(*scene.block);
        i = (i + 1) % starts.size();
    }
    Finish(state, scene);
}

void BM_GetCellByGridPositionByScan(benchmark::State& state) {
    GridScene scene(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CellLookup::FindByScan(scene.grid->GridCells(), scene.positions[i]));
        i = (i + 1) % scene.positions.size();
    }
    Finish(state, scene);
}

void BM_FindClosestCellByScan(benchmark::State& state) {
    GridScene scene(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CellLookup::FindClosestByScan(
            scene.grid->GridCells(), scene.points[i], scene.grid->AcceptableDistanceToCell));
        i = (i + 1) % scene.points.size();
    }
    Finish(state, scene);
}

BENCHMARK(BM_GetCellByGridPosition)->Arg(100)->Arg(10000)->Arg(250000);
BENCHMARK(BM_FindClosestCell)->Arg(100)->Arg(10000)->Arg(250000);
BENCHMARK(BM_SetToGridAndRemove)->Arg(100)->Arg(10000)->Arg(250000);
BENCHMARK(BM_GetCellByGridPositionByScan)->Arg(100)->Arg(10000)->Arg(250000);
BENCHMARK(BM_FindClosestCellByScan)->Arg(100)->Arg(10000)->Arg(250000);

}  // namespace

BENCHMARK_MAIN();
