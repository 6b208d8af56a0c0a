/*
 * Solves the open level from its block shapes and turns the solution's drop order into finger
 * moves for the blocks still to be dropped. Shapes are passed to the solver in puzzle order, so
 * one id indexes shape, offset, start cell and button alike.
 */
#include "game/bot/DropPlan.h"

#include "engine/assets/Json.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockUI.h"
#include "game/bot/BotAim.h"
#include "game/solver/LevelReader.h"
#include "game/solver/LevelSolver.h"

engine::Json CaptureDropPlan() {
    engine::Json plan = engine::Json::array();
    std::optional<LevelPuzzle> puzzle = ReadOpenLevel();
    if (!puzzle) {
        return plan;
    }
    std::vector<LevelSolver::BlockShape> shapes;
    for (const LevelBlock& block : puzzle->blocks) {
        shapes.push_back(block.cells);
    }
    std::optional<LevelSolution> solution = LevelSolver(puzzle->gridCells, shapes).FindFirst();
    if (!solution) {
        return plan;
    }
    BlockUI* bar = BlockUI::Instance.get();
    for (int id : solution->dropOrder) {
        const auto index = static_cast<std::size_t>(id);
        BlockButton* button = bar ? bar->GetButtonById(id) : nullptr;
        // A hidden button alone does not settle it: the block may lie loose off the grid and then
        // still needs its step.
        if (!button || (!button->gameObject().activeInHierarchy() && !LooseBlock(id))) {
            continue;  // dropped already
        }
        std::optional<engine::Vector2> to =
            ScreenPointOverCell(solution->startCells[index], puzzle->blocks[index].offset);
        if (!to) {
            // One missing aim point throws away the steps gathered so far, so no half plan is
            // returned.
            return engine::Json::array();
        }
        engine::Json step = {{"id", id}, {"from", nullptr}, {"to", {{"x", to->x}, {"y", to->y}}}};
        std::optional<engine::Vector2> from = ButtonCentre(id);
        if (Block* loose = from ? nullptr : LooseBlock(id)) {
            from = ScreenPointOf(loose->transform().position());
        }
        if (from) {
            step["from"] = {{"x", from->x}, {"y", from->y}};
        }
        plan.push_back(step);
    }
    return plan;
}
