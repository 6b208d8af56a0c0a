/*
 * Counts a level's solutions and the blocks placed while finding them, with the grid cells held as
 * bits of a 64-bit mask. MeasureLevel turns away levels whose areas do not match, then PlainSearch
 * takes the masks from FitMasks, files them by lowest bit and walks the tree depth first from an
 * empty mask. The counts gather in one LevelMeasure passed down by reference, while used_ marks
 * the blocks on the current path.
 */
#include "game/content/LevelDifficulty.h"

#include <bit>
#include <stdexcept>
#include <unordered_map>

namespace {

using Mask = std::uint64_t;

struct Placement {
    int block;
    Mask cells;
};

class PlainSearch {
public:
    PlainSearch(const std::vector<GridPosition>& gridCells,
                const std::vector<std::vector<GridPosition>>& blocks)
        : full_(FullMask(gridCells.size())),
          byFirstCell_(gridCells.size()),
          used_(blocks.size(), false) {
        const std::vector<std::vector<Mask>> fits = FitMasks(gridCells, blocks);
        for (std::size_t b = 0; b < fits.size(); ++b) {
            for (Mask cells : fits[b]) {
                // Filling cells in order, a placement is tried when its first cell is the
                // first empty one.
                if (cells != 0) {
                    byFirstCell_[static_cast<std::size_t>(std::countr_zero(cells))].push_back(
                        {static_cast<int>(b), cells});
                }
            }
        }
    }

    // `filled` must hold just the cells of the blocks marked in used_. MeasureLevel has matched
    // the areas beforehand, so a full grid also means that no block cells are left over.
    void Run(Mask filled, LevelMeasure& measure, std::int64_t nodeCap) {
        if (filled == full_) {
            ++measure.solutions;
            return;
        }
        // The lowest clear bit: filled 0b1011 gives 2. It stays within byFirstCell_ because a full
        // grid has returned above.
        const int first = std::countr_one(filled);
        for (const Placement& p : byFirstCell_[static_cast<std::size_t>(first)]) {
            if (used_[static_cast<std::size_t>(p.block)] || (p.cells & filled) != 0) {
                continue;
            }
            // Tested before placing, so a search that ends on exactly nodeCap nodes is not marked
            // capped. Callers further up meet the same test at their next fitting placement, which
            // unwinds the recursion without counting more.
            if (measure.searchNodes >= nodeCap) {
                measure.capped = true;
                return;
            }
            ++measure.searchNodes;
            used_[static_cast<std::size_t>(p.block)] = true;
            Run(filled | p.cells, measure, nodeCap);
            // Only the mark needs undoing, since `filled` is passed by value.
            used_[static_cast<std::size_t>(p.block)] = false;
        }
    }

private:
    Mask full_;
    std::vector<std::vector<Placement>> byFirstCell_;
    std::vector<bool> used_;
};

}  // namespace

std::vector<std::vector<std::uint64_t>> FitMasks(
    const std::vector<GridPosition>& gridCells,
    const std::vector<std::vector<GridPosition>>& blocks) {
    if (gridCells.size() > 64) {
        throw std::invalid_argument("a grid of more than 64 cells does not fit a cell mask");
    }
    // Holes are simply absent from the index, so a block cell over a hole fails like one beyond
    // the edge.
    std::unordered_map<GridPosition, int> index;
    for (std::size_t i = 0; i < gridCells.size(); ++i) {
        index.emplace(gridCells[i], static_cast<int>(i));
    }
    std::vector<std::vector<Mask>> fits(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        for (const GridPosition& start : gridCells) {
            Mask cells = 0;
            bool fit = true;
            for (const GridPosition& offset : blocks[b]) {
                auto found = index.find(start + offset);
                fit = fit && found != index.end();
                if (fit) {
                    cells |= Mask{1} << found->second;
                }
            }
            if (fit) {
                fits[b].push_back(cells);
            }
        }
    }
    return fits;
}

std::uint64_t FullMask(std::size_t cells) {
    // Shifting a 64-bit value by 64 is undefined, so a full mask needs its own case. Three cells
    // give 0b1000 - 1 = 0b111.
    return cells >= 64 ? ~Mask{0} : (Mask{1} << cells) - 1;
}

LevelMeasure MeasureLevel(const std::vector<GridPosition>& gridCells,
                          const std::vector<std::vector<GridPosition>>& blocks,
                          std::int64_t nodeCap) {
    if (gridCells.size() > 64) {
        throw std::invalid_argument("a level of more than 64 cells is beyond the measure");
    }
    LevelMeasure measure;
    measure.cells = static_cast<int>(gridCells.size());
    measure.blocks = static_cast<int>(blocks.size());
    std::size_t area = 0;
    for (const auto& block : blocks) {
        area += block.size();
    }
    // The empty grid is turned away too: its full mask is 0, so the search would count one
    // solution at once.
    if (area != gridCells.size() || gridCells.empty()) {
        return measure;
    }
    PlainSearch(gridCells, blocks).Run(0, measure, nodeCap);
    return measure;
}
