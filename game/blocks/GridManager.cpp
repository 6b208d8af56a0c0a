/*
 * Builds the level's cells from the designer's layout and tracks which of them the placed blocks
 * occupy. Start generates the cells and the lookup; after that, queries and placements go through
 * the lookup, which yields an index into gridCells. The cell flags, occupiedCount_ and the block
 * table describe one state and must change together. Both the lookup and the table hold indices,
 * so the cell list must not be reordered or resized without rebuilding the one and clearing the
 * other.
 */
#include "game/blocks/GridManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockUI.h"

// Lifecycle -------------------------------------------------------------------------------------

void GridManager::Awake() {
    // The first live manager keeps the role. A later one asks for its own destruction, and the
    // IsTheInstance checks in OnEnable and Start keep it idle until then.
    if (Instance && !IsTheInstance()) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void GridManager::OnEnable() {
    if (IsTheInstance()) {
        // RemoveFromGrid runs no completion check itself, so this event is what updates the button
        // after a deletion.
        blockDeletedConnection_ = Block::OnBlockDeleted.Connect([this] { CheckIfCanComplete(); });
    }
}

void GridManager::OnDisable() {
    blockDeletedConnection_.Reset();
}

void GridManager::Start() {
    if (!IsTheInstance()) {
        return;  // a copy on its way out
    }
    GenerateLevel(true);
    GenerateButtons();
    SetUpCompleteButton();
}

// Building ----------------------------------------------------------------------------------------

void GridManager::GenerateLevel(bool instantiateCellMesh) {
    gridCells.clear();
    // The placed blocks referred to the old cells.
    blocks.Clear();
    occupiedCount_ = 0;
    const std::vector<GridPosition> positions = Grid.ActivePositions();
    gridCells.reserve(positions.size());
    for (const GridPosition& position : positions) {
        const engine::Vector3 centre = GetCellPositionByGridPosition(position);
        gridCells.emplace_back(centre, CellSize, position);
        if (instantiateCellMesh && CellMeshPref) {
            engine::Instantiate(CellMeshPref, centre, engine::Quaternion(1, 0, 0, 0));
        }
    }
    lookup_.Build(Grid, gridCells, StarPosition, CellSize);
}

void GridManager::GenerateButtons() {
    if (BlockUI* bar = BlockUI::Instance.get()) {
        bar->GenerateButtons(Blocks);
    }
}

// Queries ---------------------------------------------------------------------------------------

bool GridManager::FindClosestCell(const engine::Vector3& position, const Cell*& cell) const {
    const int index = lookup_.FindClosest(gridCells, position, AcceptableDistanceToCell);
    // The pointer goes into gridCells and dangles once GenerateLevel runs again.
    cell = index < 0 ? nullptr : &gridCells[static_cast<std::size_t>(index)];
    return cell != nullptr;
}

const Cell* GridManager::GetCellByGridPosition(const GridPosition& gridPosition) const {
    const int index = lookup_.Find(gridPosition);
    return index < 0 ? nullptr : &gridCells[static_cast<std::size_t>(index)];
}

engine::Vector3 GridManager::GetCellPositionByGridPosition(const GridPosition& gridPosition) const {
    // Row 2 with CellSize.z 1.5 and StarPosition.z 10 lies at z = 7. The tier is ignored: y is
    // half a cell above the base for each position.
    return {StarPosition.x + CellSize.x * static_cast<float>(gridPosition.column),
            StarPosition.y + 0.5f * CellSize.y,
            StarPosition.z - CellSize.z * static_cast<float>(gridPosition.row)};
}

int GridManager::IsGridCompleted() const {
    if (gridCells.empty()) {
        return 0;
    }
    // In 32-bit floats and rounded up: 1 of 3 cells is 34, 199 of 200 is 100.
    const float fill =
        static_cast<float>(occupiedCount_) / static_cast<float>(gridCells.size()) * 100.0f;
    return static_cast<int>(std::ceil(fill));
}

// Placing and freeing -----------------------------------------------------------------------------

bool GridManager::SetToGrid(const Cell& startCell, Block& block) {
    if (startCell.Occupied || blocks.Contains(block)) {
        return false;
    }
    // All targets are looked up before the first is occupied, so a refusal halfway leaves the grid
    // untouched.
    std::vector<int> targets;
    targets.reserve(block.BlockCells.size());
    for (const Cell& blockCell : block.BlockCells) {
        // Start row 5 with block offset row 1 gives grid row 4, since operator+ subtracts rows.
        const int index = lookup_.Find(startCell.GridPosition() + blockCell.GridPosition());
        if (index < 0 || gridCells[static_cast<std::size_t>(index)].Occupied) {
            return false;
        }
        targets.push_back(index);
    }
    for (int index : targets) {
        SetOccupied(index, true);
    }
    blocks.Add(block, std::move(targets));
    // Must come last: the check reads occupiedCount_, and the win sequence bursts the blocks
    // listed in the table.
    CheckIfCanComplete();
    return true;
}

void GridManager::RemoveFromGrid(Block& block) {
    // The index list belongs to the table, so the flags are cleared before the entry is removed.
    if (const std::vector<int>* cells = blocks.Find(block)) {
        for (int index : *cells) {
            SetOccupied(index, false);
        }
    }
    blocks.Remove(block);
}

void GridManager::SetOccupied(int cellIndex, bool occupied) {
    Cell& cell = gridCells[static_cast<std::size_t>(cellIndex)];
    // Counted on a change only: a block template that lists one offset twice covers one cell.
    if (cell.Occupied != occupied) {
        cell.Occupied = occupied;
        occupiedCount_ += occupied ? 1 : -1;
    }
}
