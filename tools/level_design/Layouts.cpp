/*
 * Builds a random layout by starting from a full rectangle and cutting cells out of it. Small
 * helpers choose the cells to cut, and each cut goes through Clear, which keeps it only if the
 * remaining cells pass the connectivity and row/column checks. ProposeLayout picks the kind and
 * number of cuts by family. All randomness comes from the caller's generator, so adding, removing
 * or reordering draws changes the layouts a given seed produces.
 */
#include <algorithm>
#include <queue>

#include "tools/level_design/Proposals.h"

namespace design {

namespace {

// Both ends are inclusive, and low must not exceed high.
int Random(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

int CellCount(const Picture& layout) {
    int count = 0;
    for (const std::string& row : layout) {
        count += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    }
    return count;
}

// Flood fill from one cell through the four side neighbours; the layout is in one piece if the
// fill reaches as many cells as there are. Needs at least one row, and rows of equal length.
bool Connected(const Picture& layout) {
    const int rows = static_cast<int>(layout.size());
    const int columns = static_cast<int>(layout[0].size());
    std::vector<std::vector<bool>> seen(layout.size(), std::vector<bool>(layout[0].size()));
    std::queue<std::pair<int, int>> open;
    // Both loops also stop once the queue holds something, so the fill starts from exactly one
    // cell.
    for (int r = 0; r < rows && open.empty(); ++r) {
        for (int c = 0; c < columns && open.empty(); ++c) {
            if (layout[r][c] == '#') {
                open.push({r, c});
                seen[r][c] = true;
            }
        }
    }
    int reached = 0;
    while (!open.empty()) {
        auto [r, c] = open.front();
        open.pop();
        ++reached;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps) {
            const int nr = r + step[0], nc = c + step[1];
            if (nr >= 0 && nr < rows && nc >= 0 && nc < columns && layout[nr][nc] == '#' &&
                !seen[nr][nc]) {
                // Marked when queued, not when taken out; otherwise a cell with two reached
                // neighbours could be queued twice and counted twice in reached.
                seen[nr][nc] = true;
                open.push({nr, nc});
            }
        }
    }
    // A layout without cells passes here as 0 == 0; the line check in Clear is what rejects it.
    return reached == CellCount(layout);
}

bool EveryLineKeepsACell(const Picture& layout) {
    for (const std::string& row : layout) {
        if (row.find('#') == std::string::npos) {
            return false;
        }
    }
    for (std::size_t c = 0; c < layout[0].size(); ++c) {
        bool any = false;
        for (const std::string& row : layout) {
            any = any || row[c] == '#';
        }
        if (!any) {
            return false;
        }
    }
    return true;
}

// Clears cells while the layout stays whole; a cut that would split it or empty a line is
// skipped.
void Clear(Picture& layout, const std::vector<std::pair<int, int>>& cells) {
    Picture trial = layout;
    // The cells go as one batch: either all of them are cleared or the layout stays as it was.
    for (auto [r, c] : cells) {
        trial[r][c] = '.';
    }
    if (Connected(trial) && EveryLineKeepsACell(trial)) {
        layout = trial;
    }
}

std::vector<std::pair<int, int>> Notch(const Picture& layout, std::mt19937& random) {
    const int rows = static_cast<int>(layout.size());
    const int columns = static_cast<int>(layout[0].size());
    const int depth = Random(random, 1, 2), width = Random(random, 1, 2);
    const int side = Random(random, 0, 3);
    std::vector<std::pair<int, int>> cells;
    // The bite slides along the chosen edge: with 6 columns and width 2, along is 0 to 4, so the
    // last position covers columns 4 and 5.
    const int along = Random(random, 0, (side < 2 ? columns : rows) - width);
    for (int d = 0; d < depth; ++d) {
        for (int w = 0; w < width; ++w) {
            if (side == 0) {
                cells.push_back({d, along + w});
            } else if (side == 1) {
                cells.push_back({rows - 1 - d, along + w});
            } else if (side == 2) {
                cells.push_back({along + w, d});
            } else {
                cells.push_back({along + w, columns - 1 - d});
            }
        }
    }
    return cells;
}

// Leaves out the outer ring, so it needs at least 3 rows and 3 columns; callers check roomInside
// first.
std::pair<int, int> Inside(const Picture& layout, std::mt19937& random) {
    return {Random(random, 1, static_cast<int>(layout.size()) - 2),
            Random(random, 1, static_cast<int>(layout[0].size()) - 2)};
}

std::vector<std::pair<int, int>> WithMirror(std::vector<std::pair<int, int>> cells, int columns) {
    // The size is fixed before the loop because the vector grows inside it. With 7 columns, column
    // 1 mirrors to 5 and column 3 to itself; that duplicate is harmless, as Clear just writes the
    // same hole twice.
    const std::size_t own = cells.size();
    for (std::size_t i = 0; i < own; ++i) {
        cells.push_back({cells[i].first, columns - 1 - cells[i].second});
    }
    return cells;
}

}  // namespace

// Searches by comparing with FamilyName, so the spelling lives in one place; a new family must
// also join this list to be found.
std::optional<LayoutFamily> FamilyNamed(const std::string& name) {
    for (LayoutFamily family : {LayoutFamily::Rectangle, LayoutFamily::Notches, LayoutFamily::Holes,
                                LayoutFamily::Symmetric, LayoutFamily::Irregular}) {
        if (FamilyName(family) == name) {
            return family;
        }
    }
    return std::nullopt;
}

std::string FamilyName(LayoutFamily family) {
    switch (family) {
        case LayoutFamily::Rectangle:
            return "rectangle";
        case LayoutFamily::Notches:
            return "notches";
        case LayoutFamily::Holes:
            return "holes";
        case LayoutFamily::Symmetric:
            return "symmetric";
        case LayoutFamily::Irregular:
            return "irregular";
    }
    return "";
}

// The random counts are attempts, not cuts made: Clear may refuse some, so even a family with cuts
// can return the plain rectangle.
Picture ProposeLayout(LayoutFamily family, int rows, int columns, std::mt19937& random) {
    Picture layout(static_cast<std::size_t>(rows),
                   std::string(static_cast<std::size_t>(columns), '#'));
    const bool roomInside = rows >= 3 && columns >= 3;
    switch (family) {
        case LayoutFamily::Rectangle:
            break;
        case LayoutFamily::Notches:
            for (int n = Random(random, 1, 3); n > 0; --n) {
                Clear(layout, Notch(layout, random));
            }
            break;
        case LayoutFamily::Holes:
            for (int n = Random(random, 1, 4); n > 0 && roomInside; --n) {
                Clear(layout, {Inside(layout, random)});
            }
            break;
        case LayoutFamily::Symmetric:
            for (int n = Random(random, 1, 2); n > 0; --n) {
                // Both halves go to Clear in one call; cutting them separately could let one
                // through and refuse the other, breaking the symmetry.
                Clear(layout, WithMirror(Notch(layout, random), columns));
            }
            for (int n = Random(random, 0, 2); n > 0 && roomInside; --n) {
                Clear(layout, WithMirror({Inside(layout, random)}, columns));
            }
            break;
        case LayoutFamily::Irregular:
            for (int n = Random(random, rows + columns, 3 * (rows + columns)); n > 0; --n) {
                // A cell on the outline: a random cell that has a hole or the edge beside it.
                const int r = Random(random, 0, rows - 1), c = Random(random, 0, columns - 1);
                // The border tests come first so that short-circuiting keeps the neighbour reads
                // below inside the grid.
                const bool edge = r == 0 || c == 0 || r == rows - 1 || c == columns - 1 ||
                                  layout[r - 1][c] == '.' || layout[r + 1][c] == '.' ||
                                  layout[r][c - 1] == '.' || layout[r][c + 1] == '.';
                // At least about three quarters of the cells stay: for 5 x 6 the integer limit is
                // 22, so a cut needs 23 cells or more and leaves no fewer than 22.
                if (edge && layout[r][c] == '#' && CellCount(layout) > rows * columns * 3 / 4) {
                    Clear(layout, {{r, c}});
                }
            }
            break;
    }
    return layout;
}

}  // namespace design
