/*
 * Reads grids, block cells and cell sizes from scene JSON and registers the grid types by name. A
 * grid or cell comes either as a short array, parsed here, or as an object, whose fields are read
 * through the registry's type info, so the types must be registered before an object form is
 * loaded. Bad input goes to ctx.Fail, and the code after such a call relies on it not returning.
 */
#include "game/blocks/GridRegistration.h"

#include <cmath>
#include <string>

#include "engine/assets/Registry.h"
#include "game/blocks/BlockPreset.h"
#include "game/blocks/CellSize.h"
#include "game/blocks/Grid.h"
#include "game/blocks/GridManager.h"

namespace {

// An empty array gives a grid without rows, and rows may differ in length.
void ReadTextRows(const engine::Json& j, Grid& out, engine::LoadContext& ctx) {
    Grid grid;
    for (std::size_t r = 0; r < j.size(); ++r) {
        auto scope = ctx.Enter(r);
        if (!j[r].is_string()) {
            ctx.Fail("expected a row of text made of '#' (cell) and '.' (hole)");
        }
        std::optional<Row> row = Row::FromText(j[r].get_ref<const std::string&>());
        if (!row) {
            ctx.Fail("expected only '#' (cell) and '.' (hole) in a grid row");
        }
        grid.Rows.push_back(std::move(*row));
    }
    out = std::move(grid);
}

// The largest grid a level may have: each cell becomes an object, a tile and a place the solver
// and the drop search look at, so a grid without bounds could stall the start.
constexpr std::size_t kMaxGridRows = 400;
// Together the two limits cap a grid at 160,000 cells.
constexpr std::size_t kMaxGridColumns = 400;

// Holes count towards the width, because the stored columns are measured and not the active cells.
// A row of 400 passes and one of 401 fails.
void CheckGridSize(const Grid& grid, engine::LoadContext& ctx) {
    if (grid.Rows.size() > kMaxGridRows) {
        ctx.Fail("expected a grid of at most " + std::to_string(kMaxGridRows) + " rows, found " +
                 std::to_string(grid.Rows.size()));
    }
    for (std::size_t r = 0; r < grid.Rows.size(); ++r) {
        if (grid.Rows[r].Columns.size() > kMaxGridColumns) {
            ctx.Fail("expected at most " + std::to_string(kMaxGridColumns) +
                     " columns in a grid row, found " +
                     std::to_string(grid.Rows[r].Columns.size()) + " in row " + std::to_string(r));
        }
    }
}

}  // namespace

void Row::ReadColumns(Row& row, const engine::Json& value, engine::LoadContext& ctx) {
    // Clearing matters when the row already holds columns: null must not leave them behind.
    if (value.is_null()) {
        row.Columns.clear();
        return;
    }
    engine::Codec<std::vector<Column>>::Read(value, row.Columns, ctx);
}

void ReadCellSize(const engine::Json& value, engine::Vector3& size, engine::LoadContext& ctx) {
    // Reading into a copy lets size keep its former value until all three axes have passed.
    engine::Vector3 read = size;
    engine::Codec<engine::Vector3>::Read(value, read, ctx);
    for (int axis = 0; axis < 3; ++axis) {
        // The finite test is needed for NaN, which would slip through the comparison with zero. A
        // size of [1, 0, 1] fails on the second axis.
        if (!std::isfinite(read[axis]) || read[axis] <= 0.0f) {
            ctx.Fail("expected a cell size above zero on every axis, found " +
                     engine::DescribeJson(value));
        }
    }
    size = read;
}

namespace engine {

void Codec<::Grid, void>::Read(const Json& j, ::Grid& out, LoadContext& ctx) {
    if (j.is_array()) {
        ReadTextRows(j, out, ctx);
        CheckGridSize(out, ctx);
        return;
    }
    if (!j.is_object()) {
        ctx.Fail("expected a grid: {\"Rows\": [...]} or rows of text such as [\"##.\", \".##\"]");
    }
    const TypeInfo* info = Registry::Instance().Find(typeid(::Grid));
    if (!info) {
        ctx.Fail("a Grid, but the grid types are not registered");
    }
    ::Grid grid;
    // The fields go into a fresh grid, which replaces out once its size is accepted.
    info->ReadFields(&grid, j, ctx);
    CheckGridSize(grid, ctx);
    out = std::move(grid);
}

void Codec<::Cell, void>::Read(const Json& j, ::Cell& out, LoadContext& ctx) {
    if (j.is_array()) {
        if (j.size() < 2 || j.size() > 3) {
            ctx.Fail("expected a cell offset [row, column] or [row, column, tier]");
        }
        // The zeros supply a missing tier: [1, 2] becomes row 1, column 2, tier 0.
        int parts[3] = {0, 0, 0};
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.Enter(i);
            Codec<int>::Read(j[i], parts[i], ctx);
        }
        // Size and centre start at zero; SetCellLocalPosition computes them from the block's place
        // in the world.
        out = ::Cell(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0),
                     ::GridPosition(parts[0], parts[1], parts[2]));
        return;
    }
    if (!j.is_object()) {
        ctx.Fail("expected a cell: {\"gridPosition\": {...}} or an offset [row, column, tier]");
    }
    const TypeInfo* info = Registry::Instance().Find(typeid(::Cell));
    if (!info) {
        ctx.Fail("a Cell, but the grid types are not registered");
    }
    ::Cell cell;
    info->ReadFields(&cell, j, ctx);
    out = cell;
}

}  // namespace engine

// Leaves out GridManager, so the data types can be registered without the component.
void RegisterGridModelTypes(engine::Registry& r) {
    r.Struct<GridPosition>("GridPosition");
    r.Struct<GridSize>("GridSize");
    r.Struct<Column>("Column");
    r.Struct<Row>("Row");
    r.Struct<Grid>("Grid");
    // Only the offset of a block cell is stored; its size, position and flag are run-time values.
    r.Struct<Cell>("Cell");
}

void RegisterGridTypes(engine::Registry& r) {
    RegisterGridModelTypes(r);
    r.Component<GridManager>("GridManager");
}
