/*
 * Turns the text shorthand of a level layout into rows of columns and lists the active cells as
 * grid positions. Text goes row by row through Row::FromText, which rejects unknown characters,
 * and Grid::FromRows turns that rejection into an exception. Placing a block cell in the world is
 * separate and works on one cell.
 */
#include "game/blocks/Grid.h"

#include <stdexcept>

std::string GridPosition::ToString() const {
    return "Row: " + std::to_string(row) + ", Column: " + std::to_string(column) + ", Tier " +
           std::to_string(tier);
}

// Empty text is accepted and gives a row without columns, so nullopt always means a bad character.
std::optional<Row> Row::FromText(std::string_view text) {
    Row result;
    result.Columns.reserve(text.size());
    for (char mark : text) {
        if (mark != '#' && mark != '.') {
            return std::nullopt;
        }
        result.Columns.push_back(Column{mark == '#'});
    }
    return result;
}

Grid Grid::FromRows(const std::vector<std::string>& rows) {
    Grid grid;
    grid.Rows.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::optional<Row> row = Row::FromText(rows[r]);
        if (!row) {
            // FromText fails only on a character outside "#.", so this search finds one and c is a
            // valid index.
            std::size_t c = rows[r].find_first_not_of("#.");
            throw std::invalid_argument("grid row " + std::to_string(r) + ", column " +
                                        std::to_string(c) + ": expected '#' or '.', found '" +
                                        rows[r][c] + "'");
        }
        grid.Rows.push_back(std::move(*row));
    }
    return grid;
}

// Holes and empty rows still advance the indices: {"#.", "", ".#"} gives (0, 0) and (2, 1).
std::vector<GridPosition> Grid::ActivePositions() const {
    std::vector<GridPosition> positions;
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        const std::vector<Column>& columns = Rows[r].Columns;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].Active) {
                positions.emplace_back(static_cast<int>(r), static_cast<int>(c), 0);
            }
        }
    }
    return positions;
}

void Cell::SetCellLocalPosition(const engine::Vector3& worldPosition,
                                const engine::Vector3& cellSize) {
    size = cellSize;
    // Row adds to z here: offset row 1, column 2 around (10, 0, 5) with unit cells lands on (12,
    // 0, 6).
    position = worldPosition + engine::Vector3(size.x * static_cast<float>(gridPosition.column),
                                               size.y * static_cast<float>(gridPosition.tier),
                                               size.z * static_cast<float>(gridPosition.row));
}
