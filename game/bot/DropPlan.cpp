#include "game/bot/DropPlan.h"

#include "game/bot/BotAim.h"
#include "game/bot/LevelReader.h"
#include "game/bot/LevelSolver.h"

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
    for (int id : solution->dropOrder) {
        const auto index = static_cast<std::size_t>(id);
        std::optional<engine::Vector2> from = ButtonCentre(id);
        std::optional<engine::Vector2> to =
            ScreenPointOverCell(solution->startCells[index], puzzle->blocks[index].offset);
        if (!from || !to) {
            return engine::Json::array();
        }
        plan.push_back({{"id", id},
                        {"from", {{"x", from->x}, {"y", from->y}}},
                        {"to", {{"x", to->x}, {"y", to->y}}}});
    }
    return plan;
}
