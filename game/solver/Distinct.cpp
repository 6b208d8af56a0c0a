/*
 * Drops repeats in one pass: the set's insert tells whether a position is new, the vector keeps
 * order.
 */
#include "game/solver/Distinct.h"

#include <unordered_set>

std::vector<GridPosition> Distinct(const std::vector<GridPosition>& positions) {
    std::vector<GridPosition> distinct;
    std::unordered_set<GridPosition> seen;
    for (const GridPosition& p : positions) {
        if (seen.insert(p).second) {
            distinct.push_back(p);
        }
    }
    return distinct;
}
