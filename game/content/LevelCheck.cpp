/*
 * Checks that the blocks of every level in the build list can fill its grid exactly.
 * CheckLevelPuzzles reads the list, has ReadLevelShape build each scene in an engine of its own,
 * and passes the plain cell lists to the solver and the difficulty measure. Failures are gathered
 * as text, so one run reports on all levels.
 */
#include "game/content/LevelCheck.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockPreset.h"
#include "game/blocks/GridManager.h"
#include "game/content/LevelDifficulty.h"
#include "game/solver/LevelSolver.h"

namespace {

// Counting stops at these limits to keep the time bounded. A printed number that hit its limit
// gets a "+", meaning "at least".
constexpr std::int64_t kSolutionCap = 100000;
constexpr std::int64_t kNodeCap = 100000000;

}  // namespace

// Nothing is awoken: scratch objects only.
LevelShape ReadLevelShape(const engine::BuildEntry& entry) {
    engine::Engine scratch;
    engine::ObjectBuilder builder(scratch);
    builder.BuildScene(engine::ReadJsonFile(entry.path), entry.path);
    GridManager* grid = scratch.FindComponent<GridManager>();
    if (!grid) {
        throw engine::AssetError(entry.path, "", "a GridManager somewhere in the level");
    }
    LevelShape shape;
    // Positions are copied into the shape, which must outlive the scratch scene.
    shape.cells = grid->Grid.ActivePositions();
    for (const auto& preset : grid->Blocks) {
        if (!preset || !preset->BlockPrefab) {
            throw engine::AssetError(entry.path, "", "a block template in every block preset");
        }
        // Each template gets its own builder, so it can be discarded once its cells are read,
        // while the scene that holds the presets stays until the end.
        engine::ObjectBuilder blockBuilder(scratch);
        engine::GameObject& root = blockBuilder.BuildTemplate(*preset->BlockPrefab, nullptr);
        const Block* block = root.GetComponent<Block>();
        if (!block) {
            throw engine::AssetError(preset->BlockPrefab->file, "",
                                     "a Block on the template's root");
        }
        LevelSolver::BlockShape cells;
        for (const Cell& cell : block->BlockCells) {
            cells.push_back(cell.GridPosition());
        }
        shape.blocks.push_back(std::move(cells));
        blockBuilder.Discard();
    }
    builder.Discard();
    return shape;
}

std::vector<std::string> CheckLevelPuzzles(std::ostream& out) {
    std::vector<std::string> problems;
    std::vector<engine::BuildEntry> levels;
    try {
        levels = engine::ReadBuildList();
    } catch (const engine::AssetError& e) {
        // Without a build list there is nothing to check, so its error is the only problem
        // returned.
        return {e.what()};
    }
    for (const engine::BuildEntry& entry : levels) {
        // Caught per level, so a broken scene does not stop the levels after it.
        try {
            LevelShape level = ReadLevelShape(entry);
            if (level.cells.empty()) {
                problems.push_back(entry.path + ": the grid has no active cell");
                // The solver is not run on an empty grid.
                continue;
            }
            std::int64_t solutions = LevelSolver(level.cells, level.blocks).Count(kSolutionCap);
            const LevelMeasure measure = MeasureLevel(level.cells, level.blocks, kNodeCap);
            out << entry.name << ": " << level.cells.size() << " cells, " << level.blocks.size()
                << " blocks, " << solutions << (solutions >= kSolutionCap ? "+" : "")
                << " solutions, difficulty " << measure.searchNodes << (measure.capped ? "+" : "")
                << "\n";
            if (solutions == 0) {
                problems.push_back(entry.path + ": the blocks cannot fill the grid exactly");
            }
        } catch (const engine::AssetError& e) {
            problems.push_back(e.what());
        }
    }
    return problems;
}
