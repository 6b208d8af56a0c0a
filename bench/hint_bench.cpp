// A hint as the game asks for it: the search runs in slices of HintSearch::kWorkPerFrame
// steps, one slice a frame. The figure that matters is the longest slice (one frame's share)
// at the largest shipped level, from positions a player reaches: random accepted drops, most
// of which cannot be finished, so the search has to find a block to take back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <unordered_set>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "game/content/GameContent.h"
#include "game/content/LevelCheck.h"
#include "game/runtime/GameTypes.h"
#include "game/solver/HintSearch.h"

namespace {

// CPU time of this thread: the machine is shared, and a wall clock would count the times the
// scheduler lets another process run (a whole 4 ms tick) as the slice's own.
double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

LevelShape LargestShippedLevel() {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    RegisterAllTypes();
    RegisterGameContent();
    LevelShape largest;
    for (const engine::BuildEntry& entry : engine::ReadBuildList()) {
        LevelShape level = ReadLevelShape(entry);
        if (level.cells.size() > largest.cells.size() ||
            (level.cells.size() == largest.cells.size() &&
             level.blocks.size() > largest.blocks.size())) {
            largest = std::move(level);
        }
    }
    return largest;
}

PuzzlePosition RandomPosition(const LevelShape& level, std::mt19937& random) {
    PuzzlePosition position{level.cells, level.blocks, {}};
    std::unordered_set<GridPosition> grid(level.cells.begin(), level.cells.end());
    std::unordered_set<GridPosition> covered;
    std::vector<int> order(level.blocks.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    std::shuffle(order.begin(), order.end(), random);
    const std::size_t drops = std::uniform_int_distribution<std::size_t>(0, order.size())(random);
    for (std::size_t i = 0; i < drops; ++i) {
        std::vector<GridPosition> starts = level.cells;
        std::shuffle(starts.begin(), starts.end(), random);
        for (const GridPosition& start : starts) {
            bool fits = !covered.count(start);
            for (const GridPosition& offset : level.blocks[static_cast<std::size_t>(order[i])]) {
                fits = fits && grid.count(start + offset) && !covered.count(start + offset);
            }
            if (fits) {
                for (const GridPosition& offset :
                     level.blocks[static_cast<std::size_t>(order[i])]) {
                    covered.insert(start + offset);
                }
                position.placed.push_back({order[i], start});
                break;
            }
        }
    }
    return position;
}

// A square grid cut into random pieces of four to six cells (solvable by construction): the
// size the later levels grow to, about sixty cells and a dozen blocks.
LevelShape CutIntoPieces(int side, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<int> piece(static_cast<std::size_t>(side * side), -1);
    auto at = [&](int r, int c) -> int& { return piece[static_cast<std::size_t>(r * side + c)]; };
    LevelShape level;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            level.cells.emplace_back(r, c, 0);
            if (at(r, c) >= 0) {
                continue;
            }
            const int id = static_cast<int>(level.blocks.size());
            std::vector<GridPosition> members{{r, c, 0}};
            at(r, c) = id;
            const int wanted = std::uniform_int_distribution<int>(4, 6)(random);
            for (int tries = 0; tries < 60 && static_cast<int>(members.size()) < wanted; ++tries) {
                const GridPosition& from = members[random() % members.size()];
                const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
                const int* step = steps[random() % 4];
                const int nr = from.row + step[0], nc = from.column + step[1];
                if (nr >= 0 && nr < side && nc >= 0 && nc < side && at(nr, nc) < 0) {
                    at(nr, nc) = id;
                    members.emplace_back(nr, nc, 0);
                }
            }
            std::vector<GridPosition> shape;
            for (const GridPosition& m : members) {
                shape.emplace_back(r - m.row, m.column - c, 0);
            }
            level.blocks.push_back(shape);
        }
    }
    return level;
}

void HintInFrameSlices(benchmark::State& state, const LevelShape& level) {
    std::mt19937 random(2718);
    double longestSlice = 0;
    std::vector<double> sliceTimes;
    double slices = 0;
    double hints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PuzzlePosition position = RandomPosition(level, random);
        state.ResumeTiming();
        HintSearch search(std::move(position));
        bool done = false;
        while (!done) {
            const double start = ThreadMicroseconds();
            done = search.Step(HintSearch::kWorkPerFrame);
            const double took = ThreadMicroseconds() - start;
            longestSlice = std::max(longestSlice, took);
            sliceTimes.push_back(took);

            ++slices;
        }
        benchmark::DoNotOptimize(search.Result());
        ++hints;
    }
    state.counters["cells"] = static_cast<double>(level.cells.size());
    state.counters["blocks"] = static_cast<double>(level.blocks.size());
    state.counters["longest_slice_us"] = longestSlice;
    std::sort(sliceTimes.begin(), sliceTimes.end());
    if (!sliceTimes.empty()) {
        state.counters["p99_slice_us"] = sliceTimes[sliceTimes.size() * 99 / 100];
    }
    state.counters["frames_per_hint"] = slices / std::max(1.0, hints);
}
void BM_HintInFrameSlices(benchmark::State& state) {
    static const LevelShape level = LargestShippedLevel();
    HintInFrameSlices(state, level);
}
BENCHMARK(BM_HintInFrameSlices)->Iterations(400)->Unit(benchmark::kMicrosecond);

void BM_HintInFrameSlicesCutSquare(benchmark::State& state) {
    static const LevelShape level = CutIntoPieces(8, 11);
    HintInFrameSlices(state, level);
}
BENCHMARK(BM_HintInFrameSlicesCutSquare)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
