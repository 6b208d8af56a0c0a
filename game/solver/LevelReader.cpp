/*
 * Copies the open level's grid cells, block shapes and block offsets into plain values. Each
 * preset's template is built as a temporary object, read and discarded before the next one. One
 * unreadable preset fails the whole read, so a caller gets a complete puzzle or none.
 */
#include "game/solver/LevelReader.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Engine.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockPreset.h"
#include "game/blocks/GridManager.h"

namespace {

std::optional<LevelBlock> ReadBlockTemplate(const engine::ObjectTemplate& blockTemplate,
                                            std::string* error) {
    if (!blockTemplate) {
        *error = "a block preset has no block template";
        return std::nullopt;
    }
    // Built and discarded without waking: no marker, sound or button reacts to it.
    engine::ObjectBuilder builder(engine::Engine::Current());
    try {
        engine::GameObject& root = builder.BuildTemplate(*blockTemplate, nullptr);
        const Block* block = root.GetComponent<Block>();
        if (!block) {
            *error = blockTemplate->resourcePath + " has no Block on its root";
            builder.Discard();
            return std::nullopt;
        }
        LevelBlock result;
        // The block belongs to the built object, so its cells and offset are copied out before the
        // builder discards it.
        for (const Cell& cell : block->BlockCells) {
            result.cells.push_back(cell.GridPosition());
        }
        result.offset = block->offset;
        builder.Discard();
        return result;
    } catch (const engine::AssetError& e) {
        *error = e.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<LevelPuzzle> ReadOpenLevel(std::string* error) {
    std::string ignored;
    // With no string from the caller, messages go to a local one, so the code below can write them
    // unconditionally.
    std::string& why = error ? *error : ignored;
    GridManager* grid = GridManager::Instance.get();
    if (!grid || grid->GridCells().empty()) {
        why = "no grid is up";
        return std::nullopt;
    }
    LevelPuzzle puzzle;
    for (const Cell& cell : grid->GridCells()) {
        puzzle.gridCells.push_back(cell.GridPosition());
    }
    for (const auto& preset : grid->Blocks) {
        if (!preset) {
            why = "the grid manager lists an empty block preset";
            return std::nullopt;
        }
        // A bad preset cannot just be skipped: later blocks would move down one index, and the
        // index is the button ID.
        std::optional<LevelBlock> block = ReadBlockTemplate(preset->BlockPrefab, &why);
        if (!block) {
            return std::nullopt;
        }
        puzzle.blocks.push_back(std::move(*block));
    }
    return puzzle;
}
