#pragma once
// The level's placements, newest last, so that they can be taken back one at a time: each
// undo flies the newest block still on the grid back to its button. Blocks taken out by a hold
// drop out of the history on their own. One per level scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Block;

class UndoStack : public engine::Component {
public:
    /// The current level scene's history; empty once it is destroyed.
    static inline engine::Ref<UndoStack> Instance;

    /// A placement is there to take back, and the level's win sequence has not begun.
    bool CanUndo() const;
    /// Takes back the newest placement still on the grid; false when there is none.
    bool Undo();
    /// The blocks on the grid in the order they were placed, oldest first.
    std::vector<Block*> PlacedInOrder() const;

    static void ResetStaticsForTests() { Instance.Reset(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBlockSet(Block& block);
    Block* Newest() const;

    std::vector<engine::Ref<Block>> placements_;
    engine::Connection blockSetConnection_;
};
