/*
 * Plays placements and undos on a small puzzle level and compares what is visible before and
 * after. The fixture loads the level, adds the undo and player-state objects and lets the bar
 * settle. The tests then take snapshots with Look, change the position with Place, and step it
 * back with Undo. Both helpers run the world for 0.8 s, so a snapshot is taken only after the
 * animations end.
 */
#include "game/blocks/UndoStack.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/game/blocks/PuzzleWorld.h"

namespace {

using puzzle_test::PuzzleWorld;

// What a player sees of a position: the covered cells, which buttons are in the bar (and at
// what size), the blocks on the field and the bank.
struct Seen {
    std::set<std::pair<int, int>> covered;
    std::vector<std::pair<bool, float>> buttons;
    std::size_t blocks = 0;
    int money = 0;
    // The defaulted comparison is exact, also for the float sizes, so snapshots match only when
    // the button animations have fully settled.
    bool operator==(const Seen&) const = default;
};

class UndoStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        puzzle.LoadLevel();
        puzzle.world.engine().CreateObject("Undo")->AddComponent<UndoStack>();
        puzzle.world.engine().CreateObject("State")->AddComponent<StaticManager>();
        // This must come before the first snapshot, because Look records the button scale and a
        // half-grown button would never match a later position.
        puzzle.world.StepSeconds(0.5);  // the bar's buttons pop in
        StaticManager::AddMoney(730);
    }
    Seen Look() {
        Seen seen;
        for (const Cell& cell : puzzle.grid().GridCells()) {
            if (cell.Occupied) {
                // The set makes the comparison independent of the order in which the cells are
                // listed.
                seen.covered.emplace(cell.GridPosition().row, cell.GridPosition().column);
            }
        }
        for (const auto& button : puzzle.bar().Buttons()) {
            seen.buttons.emplace_back(button->gameObject().activeSelf(),
                                      button->transform().localScale().x);
        }
        seen.blocks = puzzle.Blocks().size();
        seen.money = StaticManager::instance->playerData.money;
        return seen;
    }
    void Place(int id, int row, int column) {
        puzzle.DragBlock(id, row, column);
        puzzle.world.StepSeconds(0.8);
    }
    bool Undo() {
        // The result is taken before time advances; a test that looks at the flight itself has to
        // call the stack directly.
        const bool took = UndoStack::Instance->Undo();
        puzzle.world.StepSeconds(0.8);  // the flight back and the button's return
        return took;
    }

    PuzzleWorld puzzle;
};

}  // namespace

TEST_F(UndoStackTest, EachUndoRestoresThePositionBeforeThePlacementItTakesBack) {
    // The index equals the number of placements made: before[0] is the empty field, before[2] has
    // the pair and the single down.
    std::vector<Seen> before{Look()};
    EXPECT_FALSE(UndoStack::Instance->CanUndo()) << "nothing placed yet";
    Place(0, 0, 0);
    before.push_back(Look());
    Place(2, 0, 2);
    before.push_back(Look());
    ASSERT_EQ(before.back().covered.size(), 3u);
    Place(1, 0, 1);  // refused: that cell is covered; nothing to undo for it
    EXPECT_EQ(Look(), before.back());

    // With step 2 the undo must lead to before[1], with step 1 to before[0].
    for (int step = 2; step >= 1; --step) {
        ASSERT_TRUE(UndoStack::Instance->CanUndo());
        EXPECT_TRUE(Undo());
        EXPECT_EQ(Look(), before[static_cast<std::size_t>(step - 1)]) << "undo " << 3 - step;
    }
    EXPECT_FALSE(UndoStack::Instance->CanUndo());
    EXPECT_FALSE(Undo());
    EXPECT_EQ(Look(), before.front());
    EXPECT_EQ(puzzle.Plays(SoundManager::kBlockBackClip), 3) << "one refusal and two returns";
}

TEST_F(UndoStackTest, TheBlockFliesBackToItsButtonAndTheCompletionCheckFollows) {
    Place(0, 0, 0);
    Place(1, 1, 0);
    ASSERT_TRUE(puzzle.completeButton().interactable) << "80 % offers the complete button";
    Block* newest = puzzle.Blocks().back();
    // Measured before the undo, since the block starts to move afterwards.
    const float startDistance =
        glm::distance(puzzle.ScreenOf(newest->transform().position()), puzzle.ButtonScreen(1));
    ASSERT_TRUE(UndoStack::Instance->Undo());
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 40) << "the cells are free at once";
    puzzle.world.StepSeconds(Block::kTakeBackSeconds / 2);
    ASSERT_TRUE(newest->IsAlive());
    EXPECT_LT(
        glm::distance(puzzle.ScreenOf(newest->transform().position()), puzzle.ButtonScreen(1)),
        startDistance)
        << "on its way to the button";
    newest->Shake(TouchInput::kHoldDownTime);  // a hold on the flying block changes nothing
    puzzle.world.StepSeconds(0.5);
    EXPECT_EQ(puzzle.Blocks().size(), 1u);
    EXPECT_TRUE(puzzle.bar().GetButtonById(1)->gameObject().activeSelf());
    EXPECT_FALSE(puzzle.completeButton().interactable) << "40 % hides it again";
}

TEST_F(UndoStackTest, HoldRemovalsLeaveTheHistoryAndTheWinSequenceEndsUndo) {
    Place(0, 0, 0);
    Place(2, 0, 2);
    puzzle.Down(puzzle.CellScreen(0, 2));  // hold the single out
    puzzle.world.StepSeconds(1.2);
    puzzle.Up(puzzle.CellScreen(0, 2));
    puzzle.world.StepSeconds(0.3);
    // Three of five cells were covered (60 %); without the single, the pair's two remain.
    ASSERT_EQ(puzzle.grid().IsGridCompleted(), 40);
    EXPECT_TRUE(Undo()) << "the pair is what is left to take back";
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 0);

    Place(0, 0, 0);
    Place(1, 1, 0);
    // Two pairs and the single cover 2 + 2 + 1 = 5 cells, the whole grid.
    Place(2, 0, 2);  // the last cell: the win sequence starts
    EXPECT_FALSE(UndoStack::Instance->CanUndo());
    EXPECT_FALSE(Undo());
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 100);
}
