#pragma once
// The level grid of one level scene: builds the cells from the designer's layout, answers the
// blocks' questions (closest cell, cell centres, cells by address), places and frees a block's
// cells, and computes how full the grid is. It also owns the end of the puzzle: the complete
// button, the timer that offers it and the win sequence (GridCompletion.cpp).
//
// The grid and the blocks share one folder on purpose: a block places itself through the grid
// manager and asks it for cells, while the grid keeps the placed blocks and hands them back to
// their buttons. Each side calls the other in the middle of one move, so splitting them would
// need an interface for every such call and buy no layer that anything else could use.
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "game/blocks/CellLookup.h"
#include "game/blocks/CellSize.h"
#include "game/blocks/Grid.h"
#include "game/blocks/PlacedBlocks.h"

class Block;
struct BlockPreset;

class GridManager : public engine::Component {
public:
    /// The live grid manager of the current level; empty once it is destroyed.
    static inline engine::Ref<GridManager> Instance;
    /// Raised once the win sequence has played, with whether the complete button had been
    /// offered by the time limit: the screens open the win window on it.
    static inline engine::Event<bool> OnWinSequenceDone;

    engine::Vector3 CellSize{1, 1, 1};
    /// World point of row 0, column 0 at the grid's base height.
    engine::Vector3 StarPosition{0, 0, 0};
    bool ShowCellsGizmos = false;
    /// Largest distance from a point to a cell centre at which the cell still counts as close.
    float AcceptableDistanceToCell = 1;
    /// The level's block presets, in button order.
    std::vector<std::shared_ptr<const BlockPreset>> Blocks;
    /// The tile placed at every cell.
    engine::ObjectTemplate CellMeshPref;
    engine::Ref<engine::Button> CompleteButton;
    ::Grid Grid;

    /// Has the bar build one button per preset of `Blocks`.
    void GenerateButtons();
    /// The cell whose centre is closest to `position` and within reach; occupied cells count.
    /// On equal distances the earlier cell (lower row, then lower column) wins.
    bool FindClosestCell(const engine::Vector3& position, const Cell*& cell) const;
    /// Occupies the cells under `block` with its origin on `startCell`, or refuses and changes
    /// nothing: start cell occupied, a target missing or occupied, or the block already placed.
    /// A placement runs the completion check.
    bool SetToGrid(const Cell& startCell, Block& block);
    const Cell* GetCellByGridPosition(const GridPosition& gridPosition) const;
    /// The centre of a grid position on the grid's plane, whether a cell exists there or not.
    engine::Vector3 GetCellPositionByGridPosition(const GridPosition& gridPosition) const;
    /// Frees the block's cells; a block that is not placed changes nothing.
    void RemoveFromGrid(Block& block);
    /// The fill percentage, 0 to 100, rounded up; 0 for a layout without cells.
    int IsGridCompleted() const;
    /// The stars a win at this fill earns: 3 at 100, 2 from 90, 1 from 80, else 0.
    static int StarsFor(int fill);

    // Read access for the game's state snapshot, the bot and tests -----------------------------
    const std::vector<Cell>& GridCells() const { return gridCells; }
    const PlacedBlocks& PlacedBlockTable() const { return blocks; }
    bool CompletedByTime() const { return completedByTime; }
    bool WinStarted() const { return winStarted_; }

    static void ResetStaticsForTests() {
        Instance.Reset();
        OnWinSequenceDone.Clear();
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    /// Seconds from the level's start until the timer offers the complete button.
    static constexpr float kCompleteButtonDelay = 90.0f;

private:
    void GenerateLevel(bool instantiateCellMesh);
    bool IsTheInstance() const { return Instance.get() == this; }
    void SetOccupied(int cellIndex, bool occupied);

    // Completion (GridCompletion.cpp)
    void SetUpCompleteButton();
    void CheckIfCanComplete();
    void EnableCompleteButton(bool on);
    engine::Routine EnableCompleteButtonAfterTime(float delay);
    void Continue();
    void StartWin();
    engine::Routine Win();

    bool completedByTime = false;
    std::vector<Cell> gridCells;
    PlacedBlocks blocks;

    CellLookup lookup_;
    int occupiedCount_ = 0;
    bool winStarted_ = false;
    engine::Connection blockDeletedConnection_;
    engine::Connection completeClickConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        f("CellSize", &GridManager::CellSize, ReadCellSize);
        f("StarPosition", &GridManager::StarPosition);
        f("ShowCellsGizmos", &GridManager::ShowCellsGizmos);
        f("AcceptableDistanceToCell", &GridManager::AcceptableDistanceToCell);
        f("Blocks", &GridManager::Blocks);
        f("CellMeshPref", &GridManager::CellMeshPref);
        f("CompleteButton", &GridManager::CompleteButton);
        f("Grid", &GridManager::Grid);
    }
};
