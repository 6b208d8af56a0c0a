/*
 * Cuts a layout into a given number of different block shapes by a randomised backtracking search.
 * The layout's active cells become bits of a 64-bit mask, and every spot where a library shape
 * fits becomes a mask filed under its lowest bit. The search then keeps covering the lowest empty
 * cell until nothing is left. ProposeBlocks must check the cell count before it builds a Tiler,
 * and a Tiler serves one Run, because success leaves its choices in place.
 */
#include <algorithm>
#include <bit>
#include <set>
#include <unordered_map>

#include "game/content/LevelDesigns.h"
#include "game/content/LevelPictures.h"
#include "tools/level_design/Proposals.h"

namespace design {

namespace {

using Cells = std::set<std::pair<int, int>>;  // picture line, column
using Mask = std::uint64_t;

// Moves the shape so its smallest line and column are 0. Copies grown in different directions then
// compare equal: {(-1,0), (0,0)} becomes {(0,0), (1,0)}.
Cells Normalised(const Cells& cells) {
    int line = INT32_MAX, column = INT32_MAX;
    for (auto [l, c] : cells) {
        line = std::min(line, l);
        column = std::min(column, c);
    }
    Cells moved;
    for (auto [l, c] : cells) {
        moved.insert({l - line, c - column});
    }
    return moved;
}

// Needs normalised cells, since negative ones would index outside the picture.
Picture Drawn(const Cells& cells) {
    int lines = 0, columns = 0;
    for (auto [l, c] : cells) {
        lines = std::max(lines, l + 1);
        columns = std::max(columns, c + 1);
    }
    Picture picture(static_cast<std::size_t>(lines),
                    std::string(static_cast<std::size_t>(columns), '.'));
    for (auto [l, c] : cells) {
        picture[l][c] = '#';
    }
    return picture;
}

// Every fixed shape of `size` cells, grown one neighbour at a time.
std::set<Cells> ShapesOfSize(int size) {
    // The set drops duplicates but keeps rotations and reflections apart, giving 2 shapes of two
    // cells and 6 of three.
    std::set<Cells> shapes{{{0, 0}}};
    for (int grown = 1; grown < size; ++grown) {
        std::set<Cells> next;
        for (const Cells& shape : shapes) {
            for (auto [l, c] : shape) {
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& step : steps) {
                    Cells bigger = shape;
                    if (bigger.insert({l + step[0], c + step[1]}).second) {
                        next.insert(Normalised(bigger));
                    }
                }
            }
        }
        shapes = std::move(next);
    }
    return shapes;
}

struct Placement {
    int shape;
    Mask cells;
};

class Tiler {
public:
    Tiler(const Picture& layout, int blocks, std::mt19937& random, int steps)
        : blocks_(blocks), random_(random), steps_(steps) {
        std::unordered_map<GridPosition, int> index;
        const std::vector<GridPosition> cells = Grid::FromRows(layout).ActivePositions();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            index.emplace(cells[i], static_cast<int>(i));
        }
        // Shifting a 64-bit value by 64 is undefined, hence the separate case. Six cells give
        // binary 111111.
        full_ = cells.size() >= 64 ? ~Mask{0} : (Mask{1} << cells.size()) - 1;
        byFirst_.resize(cells.size());
        const std::vector<Picture>& library = ShapeLibrary();
        for (std::size_t s = 0; s < library.size(); ++s) {
            const std::vector<GridPosition> shape = ShapeFromPicture(library[s]);
            for (const GridPosition& start : cells) {
                Mask mask = 0;
                bool fits = true;
                for (const GridPosition& offset : shape) {
                    auto found = index.find(start + offset);
                    fits = fits && found != index.end();
                    // Once one cell misses the layout, fits stays false and found is not
                    // dereferenced.
                    mask |= fits ? Mask{1} << found->second : 0;
                }
                if (fits) {
                    byFirst_[static_cast<std::size_t>(std::countr_zero(mask))].push_back(
                        {static_cast<int>(s), mask});
                }
            }
        }
        used_.assign(library.size(), false);
    }

    std::optional<std::vector<Picture>> Run() {
        if (!Fill(0)) {
            return std::nullopt;
        }
        std::vector<Picture> pictures;
        for (int shape : chosen_) {
            pictures.push_back(ShapeLibrary()[static_cast<std::size_t>(shape)]);
        }
        // Largest blocks come first; equal sizes keep the order they were placed in.
        std::stable_sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
            return ShapeFromPicture(a).size() > ShapeFromPicture(b).size();
        });
        return pictures;
    }

private:
    // Every cell below the lowest empty one is filled, so whichever piece covers it must have it
    // as its lowest bit. Trying only those placements misses no solution.
    bool Fill(Mask filled) {
        const int slots = blocks_ - static_cast<int>(chosen_.size());
        const int left = std::popcount(full_ & ~filled);
        if (left == 0) {
            return slots == 0;
        }
        // Pieces have 2 to 5 cells, so three slots need 6 to 15 empty cells. The step budget is
        // shared by the whole search and charged only when the other tests pass.
        if (slots <= 0 || left < 2 * slots || left > 5 * slots || --steps_ < 0) {
            return false;
        }
        std::vector<Placement> options;
        // The count of low one bits is the lowest empty cell's index: binary 0111 gives 3.
        for (const Placement& p : byFirst_[static_cast<std::size_t>(std::countr_one(filled))]) {
            if (!used_[static_cast<std::size_t>(p.shape)] && (p.cells & filled) == 0) {
                options.push_back(p);
            }
        }
        std::shuffle(options.begin(), options.end(), random_);
        for (const Placement& p : options) {
            used_[static_cast<std::size_t>(p.shape)] = true;
            chosen_.push_back(p.shape);
            if (Fill(filled | p.cells)) {
                return true;
            }
            // Undoes the choice after a dead end; on success it stays for Run to read.
            chosen_.pop_back();
            used_[static_cast<std::size_t>(p.shape)] = false;
        }
        return false;
    }

    int blocks_;
    std::mt19937& random_;
    int steps_;
    Mask full_ = 0;
    std::vector<std::vector<Placement>> byFirst_;
    std::vector<bool> used_;
    std::vector<int> chosen_;
};

}  // namespace

const std::vector<Picture>& ShapeLibrary() {
    static const std::vector<Picture> library = [] {
        std::vector<Picture> shapes;
        for (int size = 2; size <= 5; ++size) {
            for (const Cells& shape : ShapesOfSize(size)) {
                const Picture picture = Drawn(shape);
                // Keeps shapes that fit a 3 by 3 box, plus the straight four; a straight five is
                // left out.
                const bool boxed = picture.size() <= 3 && picture[0].size() <= 3;
                const bool bar = size == 4 && (picture.size() == 1 || picture[0].size() == 1);
                if (boxed || bar) {
                    shapes.push_back(picture);
                }
            }
        }
        return shapes;
    }();
    return library;
}

std::optional<std::vector<Picture>> ProposeBlocks(const Picture& layout, int blocks,
                                                  std::mt19937& random, int steps) {
    // Exactly 64 cells still fit, as bits 0 to 63.
    if (Grid::FromRows(layout).ActivePositions().size() > 64) {
        return std::nullopt;
    }
    return Tiler(layout, blocks, random, steps).Run();
}

}  // namespace design
