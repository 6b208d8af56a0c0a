/*
 * Each block gets a numbered slot that it keeps until removed; index_ maps its instance id to that
 * number and freed_ stacks the empty ones, so Add and Remove must update all three together.
 */
#include "game/blocks/PlacedBlocks.h"

#include <utility>

#include "game/blocks/Block.h"

bool PlacedBlocks::Add(Block& block, std::vector<int> cells) {
    if (index_.contains(block.instanceId())) {
        return false;
    }
    std::size_t place = slots_.size();
    if (!freed_.empty()) {
        place = freed_.back();
        freed_.pop_back();
    } else {
        slots_.emplace_back();
    }
    slots_[place] = Slot{Entry{engine::Ref<Block>(&block), std::move(cells)}, true};
    index_.emplace(block.instanceId(), place);
    return true;
}

// The pointer leads into slot storage: a later Add, Remove or Clear can invalidate it.
const std::vector<int>* PlacedBlocks::Find(const Block& block) const {
    auto it = index_.find(block.instanceId());
    return it == index_.end() ? nullptr : &slots_[it->second].entry.cells;
}

bool PlacedBlocks::Remove(const Block& block) {
    auto it = index_.find(block.instanceId());
    if (it == index_.end()) {
        return false;
    }
    // Emptied rather than erased, so later positions in index_ stay right: after A, B, C, removing
    // B leaves C at 2 and the next Add takes 1.
    slots_[it->second] = Slot{};
    freed_.push_back(it->second);
    index_.erase(it);
    return true;
}

void PlacedBlocks::Clear() {
    index_.clear();
    slots_.clear();
    freed_.clear();
}

std::vector<engine::Ref<Block>> PlacedBlocks::Blocks() const {
    std::vector<engine::Ref<Block>> blocks;
    blocks.reserve(index_.size());
    ForEach([&blocks](const Entry& entry) { blocks.push_back(entry.block); });
    return blocks;
}
