/*
 * Measures how hard a block puzzle is for a simple player by running a depth-first search in a
 * fixed block order and counting the placements it undoes. Grid and blocks become bit masks, one
 * bit per cell, so overlap and completion are single integer tests. Separately, RankCorrelation
 * compares two lists of numbers by their order alone.
 */
#include "tools/level_design/TrialPlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "game/content/LevelDifficulty.h"

namespace design {

namespace {

using Mask = std::uint64_t;

// One game, run once. placements_ is indexed by block, not by turn, so lookups go through order_.
class Trial {
public:
    Trial(const std::vector<GridPosition>& gridCells,
          const std::vector<std::vector<GridPosition>>& blocks, std::vector<int> order,
          std::int64_t cap)
        : order_(std::move(order)),
          cap_(cap),
          full_(FullMask(gridCells.size())),
          // Reading order: by the block's origin cell, row by row.
          placements_(FitMasks(gridCells, blocks)) {}

    TrialResult Run() {
        TrialResult result;
        result.solved = Place(0, 0, result);
        result.capped = !result.solved && result.takesBack >= cap_;
        return result;
    }

private:
    // The player sees a dead end when the first empty cell cannot take any block still in hand.
    bool FirstEmptyCellCanBeFilled(Mask filled, std::size_t next) const {
        // The count of trailing ones is the index of the lowest empty cell: filled 1011 in binary
        // gives 2, so first is 100. Place checks for a full grid beforehand, as a full 64-cell
        // mask would make this shift invalid.
        const Mask first = Mask{1} << std::countr_one(filled);
        for (std::size_t k = next; k < order_.size(); ++k) {
            for (Mask cells : placements_[static_cast<std::size_t>(order_[k])]) {
                if ((cells & first) != 0 && (cells & filled) == 0) {
                    return true;
                }
            }
        }
        return false;
    }

    // filled is passed by value, so taking a block back needs no undo: the caller still holds the
    // mask from before.
    bool Place(std::size_t next, Mask filled, TrialResult& result) {
        if (filled == full_) {
            return true;
        }
        if (next == order_.size() || !FirstEmptyCellCanBeFilled(filled, next)) {
            return false;
        }
        for (Mask cells : placements_[static_cast<std::size_t>(order_[next])]) {
            if ((cells & filled) != 0) {
                continue;
            }
            if (Place(next + 1, filled | cells, result)) {
                return true;
            }
            // Once the cap is hit, each outer level adds one more and also returns, which unwinds
            // the whole search. With cap 10 reached on the third block, takesBack ends at 12.
            if (++result.takesBack >= cap_) {
                return false;
            }
        }
        return false;
    }

    std::vector<int> order_;
    std::int64_t cap_;
    Mask full_ = 0;
    std::vector<std::vector<Mask>> placements_;
};

// Ranks count from 0, and equal values share the mean of their positions: 5, 3, 5 gives 1.5, 0,
// 1.5.
std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<std::size_t> byValue(values.size());
    std::iota(byValue.begin(), byValue.end(), 0);
    std::sort(byValue.begin(), byValue.end(),
              [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < byValue.size();) {
        std::size_t j = i;
        while (j + 1 < byValue.size() && values[byValue[j + 1]] == values[byValue[i]]) {
            ++j;
        }
        for (std::size_t k = i; k <= j; ++k) {
            ranks[byValue[k]] = (static_cast<double>(i) + static_cast<double>(j)) / 2.0;
        }
        i = j + 1;
    }
    return ranks;
}

}  // namespace

TrialResult PlayByTrial(const std::vector<GridPosition>& gridCells,
                        const std::vector<std::vector<GridPosition>>& blocks,
                        const std::vector<int>& order, std::int64_t cap) {
    return Trial(gridCells, blocks, order, cap).Run();
}

// Correlates the ranks instead of the values, so counting from 0 makes no difference. Both lists
// must have the same length, since one index walks both.
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    const std::vector<double> ra = Ranks(a), rb = Ranks(b);
    const double n = static_cast<double>(a.size());
    const double meanA = std::accumulate(ra.begin(), ra.end(), 0.0) / n;
    const double meanB = std::accumulate(rb.begin(), rb.end(), 0.0) / n;
    double cov = 0, varA = 0, varB = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        cov += (ra[i] - meanA) * (rb[i] - meanB);
        varA += (ra[i] - meanA) * (ra[i] - meanA);
        varB += (rb[i] - meanB) * (rb[i] - meanB);
    }
    // A list whose values are all equal has no variance; the result is then 0 instead of a
    // division by zero. Empty lists also end here with 0.
    return varA > 0 && varB > 0 ? cov / std::sqrt(varA * varB) : 0.0;
}

}  // namespace design
