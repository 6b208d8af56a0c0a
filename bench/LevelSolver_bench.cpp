// Solving a level as the auto-player does before its first drop, for square grids cut into
// random pieces of three to five cells (solvable by construction).
#include <benchmark/benchmark.h>

#include <random>

#include "game/solver/LevelSolver.h"

namespace {

struct Level {
    std::vector<GridPosition> cells;
    std::vector<LevelSolver::BlockShape> blocks;
};

// Scans the grid row by row and grows a new piece from each cell still unclaimed. Pieces never
// overlap and together cover the square, so the cut itself is one solution.
Level CutIntoPieces(int side, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<int> piece(static_cast<std::size_t>(side * side), -1);
    auto at = [&](int r, int c) -> int& { return piece[static_cast<std::size_t>(r * side + c)]; };
    Level level;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            // Added before the ownership test, because the level's cell list needs the cells
            // claimed by earlier pieces too.
            level.cells.emplace_back(r, c, 0);
            if (at(r, c) >= 0) {
                continue;
            }
            int id = static_cast<int>(level.blocks.size());
            std::vector<GridPosition> members{{r, c, 0}};
            at(r, c) = id;
            int wanted = std::uniform_int_distribution<int>(3, 5)(random);
            // The cap on tries ends the growth of a piece boxed in by its neighbours, which may
            // then stay below the wanted size, even at a single cell.
            for (int tries = 0; tries < 40 && static_cast<int>(members.size()) < wanted; ++tries) {
                // This reference is last read before emplace_back, which may reallocate members
                // and invalidate it.
                const GridPosition& from = members[random() % members.size()];
                const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
                const int* step = steps[random() % 4];
                int nr = from.row + step[0], nc = from.column + step[1];
                if (nr >= 0 && nr < side && nc >= 0 && nc < side && at(nr, nc) < 0) {
                    at(nr, nc) = id;
                    members.emplace_back(nr, nc, 0);
                }
            }
            // Offsets from the piece's first cell: rows count upwards from the origin.
            LevelSolver::BlockShape shape;
            for (const GridPosition& m : members) {
                // A piece starting at row 2, column 3 stores its cell at row 3, column 4 as (-1,
                // 1, 0); its first cell is (0, 0, 0).
                shape.emplace_back(r - m.row, m.column - c, 0);
            }
            level.blocks.push_back(shape);
        }
    }
    return level;
}

void BM_SolveFirst(benchmark::State& state) {
    Level level = CutIntoPieces(static_cast<int>(state.range(0)), 7);
    for (auto _ : state) {
        // Built anew each iteration, so the time includes constructing the solver, while cutting
        // the level stays outside it.
        LevelSolver solver(level.cells, level.blocks);
        benchmark::DoNotOptimize(solver.FindFirst());
    }
    state.counters["blocks"] = static_cast<double>(level.blocks.size());
}
BENCHMARK(BM_SolveFirst)->Arg(4)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
