#pragma once
// The grid's value types: a cell address, the designer's layout of a level, and the cell record
// shared by level grids and block templates.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/core/Math.h"

/// The address of a cell. Grid rows advance towards -z, columns towards +x, tiers towards +y.
struct GridPosition {
    int row = 0;
    int column = 0;
    int tier = 0;

    GridPosition() = default;
    GridPosition(int row_, int column_, int tier_) : row(row_), column(column_), tier(tier_) {}

    int Row() const { return row; }
    void Row(int value) { row = value; }
    int Column() const { return column; }
    void Column(int value) { column = value; }
    int Tier() const { return tier; }

    bool Equals(const GridPosition& other) const {
        return row == other.row && column == other.column && tier == other.tier;
    }
    /// An absent position is never equal.
    bool Equals(const GridPosition* other) const { return other && Equals(*other); }
    bool operator==(const GridPosition& other) const { return Equals(other); }

    std::string ToString() const;

    template <class F>
    static void Fields(F& f) {
        f("row", &GridPosition::row);
        f("column", &GridPosition::column);
        f("tier", &GridPosition::tier);
    }
};

/// Start cell + block offset. A block's own rows run towards +z while the grid's run towards -z,
/// so the offset's row is subtracted; columns and tiers add.
inline GridPosition operator+(const GridPosition& a, const GridPosition& b) {
    return {a.row - b.row, a.column + b.column, a.tier + b.tier};
}
inline GridPosition operator-(const GridPosition& a, const GridPosition& b) {
    return {a.row - b.row, a.column - b.column, a.tier - b.tier};
}

template <>
struct std::hash<GridPosition> {
    std::size_t operator()(const GridPosition& p) const noexcept {
        std::size_t h = std::hash<int>{}(p.row);
        h = h * 1000003u ^ std::hash<int>{}(p.column);
        return h * 1000003u ^ std::hash<int>{}(p.tier);
    }
};

struct GridSize {
    int Rows = 0;
    int Columns = 0;
    int Tiers = 0;

    GridSize() = default;
    GridSize(int rows, int columns, int tiers) : Rows(rows), Columns(columns), Tiers(tiers) {}

    template <class F>
    static void Fields(F& f) {
        f("Rows", &GridSize::Rows);
        f("Columns", &GridSize::Columns);
        f("Tiers", &GridSize::Tiers);
    }
};

struct Column {
    bool Active = false;

    template <class F>
    static void Fields(F& f) {
        f("Active", &Column::Active);
    }
};

/// A row's columns in column-index order. An empty list (also a row stored without one) holds
/// no cells but still takes up its row index.
struct Row {
    std::vector<Column> Columns;

    /// One row of the text shorthand: '#' for a cell, '.' for a hole; none for any other text.
    static std::optional<Row> FromText(std::string_view text);

    template <class F>
    static void Fields(F& f) {
        f("Columns", ReadColumns);
    }

private:
    /// "Columns": null is a row with no array at all; it keeps its row index.
    static void ReadColumns(Row& row, const engine::Json& value, engine::LoadContext& ctx);
};

/// The layout of one level: rows in row-index order; inactive columns leave holes.
struct Grid {
    std::vector<Row> Rows;

    /// The text shorthand, e.g. {"##.", ".##"}. Throws std::invalid_argument on any character
    /// other than '#' and '.', naming the row and column.
    static Grid FromRows(const std::vector<std::string>& rows);

    /// The positions of the active cells, row by row and columns ascending, all at tier 0.
    std::vector<GridPosition> ActivePositions() const;

    template <class F>
    static void Fields(F& f) {
        f("Rows", &Grid::Rows);
    }
};

/// One cell: of the level grid (address, world centre, size, occupied) or of a block (only its
/// offset from the block's origin cell means anything; only that part is stored).
class Cell {
public:
    bool Occupied = false;

    Cell() = default;
    Cell(const engine::Vector3& position_, const engine::Vector3& size_,
         const ::GridPosition& gridPosition_)
        : gridPosition(gridPosition_), size(size_), position(position_) {}

    const ::GridPosition& GridPosition() const { return gridPosition; }
    const engine::Vector3& Position() const { return position; }
    const engine::Vector3& Size() const { return size; }

    /// Places a block cell around its block: the block's rows run along +z, columns along +x,
    /// tiers along +y, each one cell size apart.
    void SetCellLocalPosition(const engine::Vector3& worldPosition,
                              const engine::Vector3& cellSize);

private:
    ::GridPosition gridPosition;
    engine::Vector3 size{0, 0, 0};
    engine::Vector3 position{0, 0, 0};

public:
    template <class F>
    static void Fields(F& f) {
        f("gridPosition", &Cell::gridPosition);
    }
};

namespace engine {
/// A grid reads as {"Rows": [{"Columns": [{"Active": true}, ...]}, ...]} or as rows of text,
/// ["##.", ".##"].
template <>
struct Codec<::Grid, void> {
    static void Read(const Json& j, ::Grid& out, LoadContext& ctx);
};

/// A block cell reads as {"gridPosition": {"row": 1, "column": 0, "tier": 0}} or, shorter, as
/// its offset [row, column] or [row, column, tier].
template <>
struct Codec<::Cell, void> {
    static void Read(const Json& j, ::Cell& out, LoadContext& ctx);
};
}  // namespace engine
