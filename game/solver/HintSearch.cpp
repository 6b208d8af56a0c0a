#include "game/solver/HintSearch.h"

#include <queue>
#include <unordered_map>
#include <utility>

#include "game/solver/Distinct.h"

// One search: the blocks not kept on the grid, to be dropped into the cells not kept covered.
// Items: one per such block (used exactly once), then one per free cell (covered exactly once).
struct HintSearch::Problem {
    explicit Problem(int items) : cover(items) {}

    ExactCover cover;
    std::vector<const Option*> options;  // by option index, into the drop table
    std::vector<int> blocks;             // the blocks to drop, by item
};

HintSearch::HintSearch(PuzzlePosition position) : position_(std::move(position)) {
    for (std::vector<GridPosition>& shape : position_.blocks) {
        shape = Distinct(shape);  // an offset listed twice still covers one cell
    }
    position_.gridCells = Distinct(position_.gridCells);
}

HintSearch::~HintSearch() = default;

std::vector<GridPosition> HintSearch::CellsOf(int block, const GridPosition& start) const {
    std::vector<GridPosition> cells;
    for (const GridPosition& offset : position_.blocks[static_cast<std::size_t>(block)]) {
        cells.push_back(start + offset);
    }
    return cells;
}

// Every drop of every block that stays inside the grid, made once: each search of a removal
// only leaves out the drops that covered cells refuse. Returns the work it cost.
std::int64_t HintSearch::Prepare() {
    const std::vector<GridPosition>& grid = position_.gridCells;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        cellIndex_.emplace(grid[i], static_cast<int>(i));
    }
    drops_.resize(position_.blocks.size());
    std::int64_t work = 0;
    for (std::size_t b = 0; b < position_.blocks.size(); ++b) {
        for (std::size_t s = 0; s < grid.size(); ++s) {
            Option drop{static_cast<int>(b), static_cast<int>(s), {}};
            for (const GridPosition& offset : position_.blocks[b]) {
                auto found = cellIndex_.find(grid[s] + offset);
                if (found == cellIndex_.end()) {
                    break;
                }
                drop.cells.push_back(found->second);
            }
            work += kWorkPerCellLookup * static_cast<std::int64_t>(drop.cells.size() + 1);
            if (drop.cells.size() == position_.blocks[b].size()) {
                drops_[b].push_back(std::move(drop));
            }
        }
    }
    prepared_ = true;
    return work;
}

// Every placed block but `leftOut` (an index into the placed list, or -1) stays where it is.
// Returns the work it cost.
std::int64_t HintSearch::StartProblem(int leftOut) {
    const std::size_t cellCount = position_.gridCells.size();
    std::vector<char> covered(cellCount, 0);
    std::vector<char> onGrid(position_.blocks.size(), 0);
    for (std::size_t p = 0; p < position_.placed.size(); ++p) {
        const PlacedBlockAt& placed = position_.placed[p];
        if (static_cast<int>(p) == leftOut || placed.blockId < 0 ||
            static_cast<std::size_t>(placed.blockId) >= position_.blocks.size()) {
            continue;
        }
        onGrid[static_cast<std::size_t>(placed.blockId)] = 1;
        for (const GridPosition& cell : CellsOf(placed.blockId, placed.start)) {
            if (auto found = cellIndex_.find(cell); found != cellIndex_.end()) {
                covered[static_cast<std::size_t>(found->second)] = 1;
            }
        }
    }
    std::vector<int> toDrop;
    for (std::size_t b = 0; b < position_.blocks.size(); ++b) {
        if (!onGrid[b]) {
            toDrop.push_back(static_cast<int>(b));
        }
    }
    std::vector<int> cellItem(cellCount, -1);
    int items = static_cast<int>(toDrop.size());
    for (std::size_t i = 0; i < cellCount; ++i) {
        if (!covered[i]) {
            cellItem[i] = items++;
        }
    }
    problem_ = std::make_unique<Problem>(items);
    problem_->blocks = toDrop;
    std::int64_t work = static_cast<std::int64_t>(cellCount);
    std::vector<int> optionItems;
    for (std::size_t item = 0; item < toDrop.size(); ++item) {
        for (const Option& drop : drops_[static_cast<std::size_t>(toDrop[item])]) {
            work += static_cast<std::int64_t>(drop.cells.size()) + 1;
            // A drop onto a covered start cell is refused, as is one over a covered cell.
            bool fits = !covered[static_cast<std::size_t>(drop.start)];
            for (std::size_t k = 0; fits && k < drop.cells.size(); ++k) {
                fits = !covered[static_cast<std::size_t>(drop.cells[k])];
            }
            if (!fits) {
                continue;
            }
            optionItems.assign(1, static_cast<int>(item));
            for (int cell : drop.cells) {
                optionItems.push_back(cellItem[static_cast<std::size_t>(cell)]);
            }
            problem_->cover.AddOption(optionItems);
            problem_->options.push_back(&drop);
            work += kWorkPerOptionAdded * static_cast<std::int64_t>(optionItems.size());
        }
    }
    problem_->cover.BeginSearch();
    return work;
}

// A block drops before the block that covers its start cell (unless that is itself); the first
// drop of an order without cycles, the lowest block ID among those free to go first. None
// when the solution cannot be played in any order.
std::optional<int> HintSearch::FirstDrop(const ExactCover::Solution& solution) const {
    const std::size_t blockCount = position_.blocks.size();
    std::vector<int> ownerOfCell(position_.gridCells.size(), -1);
    std::vector<int> startOf(blockCount, -1);
    for (int index : solution) {
        const Option& drop = *problem_->options[static_cast<std::size_t>(index)];
        for (int cell : drop.cells) {
            ownerOfCell[static_cast<std::size_t>(cell)] = drop.block;
        }
        startOf[static_cast<std::size_t>(drop.block)] = drop.start;
    }
    std::vector<int> mustFollow(blockCount, -1);  // the block that has to drop after this one
    std::vector<int> waitingOn(blockCount, 0);    // blocks that have to drop before this one
    for (std::size_t b = 0; b < blockCount; ++b) {
        if (startOf[b] < 0) {
            continue;
        }
        const int owner = ownerOfCell[static_cast<std::size_t>(startOf[b])];
        if (owner != static_cast<int>(b) && owner >= 0) {
            mustFollow[b] = owner;
            ++waitingOn[static_cast<std::size_t>(owner)];
        }
    }
    std::priority_queue<int, std::vector<int>, std::greater<int>> ready;
    std::size_t dropping = 0;
    for (std::size_t b = 0; b < blockCount; ++b) {
        if (startOf[b] >= 0) {
            ++dropping;
            if (waitingOn[b] == 0) {
                ready.push(static_cast<int>(b));
            }
        }
    }
    if (ready.empty()) {
        return std::nullopt;
    }
    const int first = ready.top();
    std::size_t ordered = 0;
    while (!ready.empty()) {
        const int block = ready.top();
        ready.pop();
        ++ordered;
        const int next = mustFollow[static_cast<std::size_t>(block)];
        if (next >= 0 && --waitingOn[static_cast<std::size_t>(next)] == 0) {
            ready.push(next);
        }
    }
    if (ordered != dropping) {
        return std::nullopt;
    }
    return first;
}

void HintSearch::Finish(std::optional<Hint> hint) {
    result_ = std::move(hint);
    phase_ = Phase::Done;
    problem_.reset();
}

// The placed blocks admit no solution: look for one placed block whose removal makes the rest
// solvable, the most recent first; when none does, name the most recent one anyway, since
// taking blocks back one by one ends at the empty grid, which the level can fill.
void HintSearch::OnExhausted() {
    if (phase_ == Phase::Solve) {
        if (position_.placed.empty()) {
            Finish(std::nullopt);
            return;
        }
        phase_ = Phase::FindRemoval;
        candidate_ = static_cast<int>(position_.placed.size()) - 1;
        problem_.reset();
        return;
    }
    if (--candidate_ >= 0) {
        problem_.reset();
        return;
    }
    const PlacedBlockAt& latest = position_.placed.back();
    Finish(Hint{Hint::Kind::Remove, latest.blockId, latest.start,
                CellsOf(latest.blockId, latest.start)});
}

bool HintSearch::Step(std::int64_t budget) {
    while (phase_ != Phase::Done && budget > 0) {
        // Making the tables and the matrix is charged like the search, so that a slice which
        // starts several searches still keeps to its share of a frame.
        if (!prepared_ || !problem_) {
            const std::int64_t building =
                prepared_ ? StartProblem(phase_ == Phase::Solve ? -1 : candidate_) : Prepare();
            budget -= building;
            steps_ += building;
            continue;
        }
        const std::int64_t before = problem_->cover.SearchWork();
        const ExactCover::Progress progress = problem_->cover.Resume(budget);
        const std::int64_t used = problem_->cover.SearchWork() - before;
        budget -= used;
        steps_ += used;
        if (progress == ExactCover::Progress::Exhausted) {
            OnExhausted();
        } else if (progress == ExactCover::Progress::Found) {
            const ExactCover::Solution& solution = problem_->cover.LastFound();
            if (problem_->blocks.empty()) {
                Finish(std::nullopt);  // nothing left to drop
            } else if (std::optional<int> first = FirstDrop(solution)) {
                if (phase_ == Phase::FindRemoval) {
                    const PlacedBlockAt& back =
                        position_.placed[static_cast<std::size_t>(candidate_)];
                    Finish(Hint{Hint::Kind::Remove, back.blockId, back.start,
                                CellsOf(back.blockId, back.start)});
                } else {
                    GridPosition start;
                    for (int index : solution) {
                        const Option& drop = *problem_->options[static_cast<std::size_t>(index)];
                        if (drop.block == *first) {
                            start = position_.gridCells[static_cast<std::size_t>(drop.start)];
                        }
                    }
                    Finish(Hint{Hint::Kind::Place, *first, start, CellsOf(*first, start)});
                }
            }
        }
    }
    return phase_ == Phase::Done;
}

std::optional<Hint> HintSearch::Solve(PuzzlePosition position) {
    HintSearch search(std::move(position));
    while (!search.Step(std::numeric_limits<std::int64_t>::max())) {
    }
    return search.Result();
}
