#include "game/blocks/UndoStack.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/blocks/Block.h"
#include "game/blocks/GridManager.h"

namespace {

// A block counts while it is still on the grid: a hold removal or an earlier undo takes it off.
bool OnGrid(const Block* block) {
    const GridManager* grid = GridManager::Instance.get();
    return block && !block->TakenBack() && grid && grid->PlacedBlockTable().Contains(*block);
}

}  // namespace

void UndoStack::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void UndoStack::OnEnable() {
    blockSetConnection_ = Block::OnBlockSet.Connect([this](Block& block) { OnBlockSet(block); });
}

void UndoStack::OnDisable() {
    blockSetConnection_.Reset();
}

void UndoStack::OnBlockSet(Block& block) {
    placements_.emplace_back(&block);
}

Block* UndoStack::Newest() const {
    for (auto it = placements_.rbegin(); it != placements_.rend(); ++it) {
        if (OnGrid(it->get())) {
            return it->get();
        }
    }
    return nullptr;
}

bool UndoStack::CanUndo() const {
    const GridManager* grid = GridManager::Instance.get();
    return grid && !grid->WinStarted() && Newest() != nullptr;
}

bool UndoStack::Undo() {
    if (!CanUndo()) {
        return false;
    }
    Block* newest = Newest();
    // Entries above the newest one on the grid are gone already; the history forgets them.
    while (!placements_.empty() && placements_.back().get() != newest) {
        placements_.pop_back();
    }
    placements_.pop_back();
    return newest->TakeBack();
}

std::vector<Block*> UndoStack::PlacedInOrder() const {
    std::vector<Block*> placed;
    for (const engine::Ref<Block>& block : placements_) {
        if (OnGrid(block.get())) {
            placed.push_back(block.get());
        }
    }
    return placed;
}
