#pragma once
// A scripted player who plays by trial and error, to check the difficulty measure against play:
// it takes the blocks in a fixed order, drops each on the first place in reading order where it
// fits, and takes the last block back when the next one has nowhere to go or the first empty
// cell can no longer be filled by any block left. What it counts is how often it takes back.
#include <cstdint>
#include <vector>

#include "game/blocks/Grid.h"

namespace design {

struct TrialResult {
    std::int64_t takesBack = 0;
    bool solved = false;
    /// Stopped at the cap before it found a solution.
    bool capped = false;
};

/// Plays the blocks in `order` (indices into `blocks`) until the grid is full.
TrialResult PlayByTrial(const std::vector<GridPosition>& gridCells,
                        const std::vector<std::vector<GridPosition>>& blocks,
                        const std::vector<int>& order, std::int64_t cap = 20'000'000);

/// Spearman's rank correlation of two equally long lists (ties get their mean rank).
double RankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace design
