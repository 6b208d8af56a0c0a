#pragma once
// The grid manager's table of placed blocks and the grid cells each one covers.
//
// It is walked in placement order, except that a placement made after a removal takes the
// place the removal freed (the most recently freed place first): the win sequence bursts the
// blocks in this order, so it is part of what the player sees.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

class Block;

class PlacedBlocks {
public:
    struct Entry {
        engine::Ref<Block> block;
        /// Indices into the grid manager's cell list.
        std::vector<int> cells;
    };

    /// False, changing nothing, when the block is already in the table.
    bool Add(Block& block, std::vector<int> cells);
    /// The block's cells, or null when it is not in the table.
    const std::vector<int>* Find(const Block& block) const;
    bool Contains(const Block& block) const { return Find(block) != nullptr; }
    /// False when the block was not in the table.
    bool Remove(const Block& block);
    void Clear();
    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }

    /// Calls f(entry) for every entry in table order.
    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& slot : slots_) {
            if (slot.used) {
                f(slot.entry);
            }
        }
    }
    /// The blocks in table order, as a list of their own (the table may change while it is
    /// walked).
    std::vector<engine::Ref<Block>> Blocks() const;

private:
    struct Slot {
        Entry entry;
        bool used = false;
    };
    // Keyed by the block's instance id, which is never reused, so a new block that happens to
    // get a destroyed block's address is never taken for it.
    std::unordered_map<std::uint64_t, std::size_t> index_;
    std::vector<Slot> slots_;
    std::vector<std::size_t> freed_;  // a stack: the most recently freed place is reused first
};
