#pragma once
// Finds an exact hint for a position of a level: a drop that is part of a complete solution
// from the blocks already placed, or, when those admit no solution, a placed block to take
// back. The search runs in slices of a step budget, so a frame can give it a bounded share of
// its time (the web build has one thread only).
//
// A block is dropped with its origin on a start cell, which must be free at the time of the
// drop; a block whose own cells leave out its start cell must therefore drop before the block
// that covers that cell, and only solutions that can be played in some order count.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "game/blocks/Grid.h"
#include "game/solver/ExactCover.h"

struct PlacedBlockAt {
    int blockId = 0;
    GridPosition start;
};

struct PuzzlePosition {
    std::vector<GridPosition> gridCells;
    /// Cell offsets from each block's origin cell, by block (button) ID.
    std::vector<std::vector<GridPosition>> blocks;
    /// The blocks on the grid, the oldest placement first.
    std::vector<PlacedBlockAt> placed;
};

struct Hint {
    enum class Kind { Place, Remove };
    Kind kind = Kind::Place;
    int blockId = 0;
    /// Where the block's origin goes (Place) or sits (Remove).
    GridPosition start;
    /// The grid cells the block would cover (Place) or covers (Remove).
    std::vector<GridPosition> cells;
};

class HintSearch {
public:
    /// The work a frame gives the search (in ExactCover::Resume's units): about 1 ms at most
    /// on the largest levels (bench/hint_bench.cpp), and most hints arrive within a few frames.
    static constexpr std::int64_t kWorkPerFrame = 120000;

    explicit HintSearch(PuzzlePosition position);
    ~HintSearch();
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;

    /// Goes on for at most `budget` units of work; true once the search is over.
    bool Step(std::int64_t budget);
    bool Done() const { return phase_ == Phase::Done; }
    /// The hint, once Done(); none when there is nothing to hint (every block placed) or the
    /// level cannot be filled at all.
    const std::optional<Hint>& Result() const { return result_; }

    /// Work spent so far, over every slice.
    std::int64_t WorkSpent() const { return steps_; }

    /// Runs to the end in one go (tests, the bot).
    static std::optional<Hint> Solve(PuzzlePosition position);

private:
    enum class Phase { Solve, FindRemoval, Done };
    // What making the tables costs, in the search's units (measured against its link changes).
    static constexpr std::int64_t kWorkPerCellLookup = 12;
    static constexpr std::int64_t kWorkPerOptionAdded = 6;
    struct Option {
        int block;
        int start;               // index into the position's grid cells
        std::vector<int> cells;  // indices into the position's grid cells
    };
    struct Problem;

    std::int64_t Prepare();
    std::int64_t StartProblem(int leftOut);
    void OnExhausted();
    std::optional<int> FirstDrop(const ExactCover::Solution& solution) const;
    std::vector<GridPosition> CellsOf(int block, const GridPosition& start) const;
    void Finish(std::optional<Hint> hint);

    PuzzlePosition position_;
    std::unordered_map<GridPosition, int> cellIndex_;
    std::vector<std::vector<Option>> drops_;  // by block: every drop inside the grid
    bool prepared_ = false;
    Phase phase_ = Phase::Solve;
    std::unique_ptr<Problem> problem_;
    int candidate_ = -1;  // the placed entry left out while looking for a removal
    std::optional<Hint> result_;
    std::int64_t steps_ = 0;
};
