// Frames that took seconds, during a drag, a hold and the win sequence: each counts as a third of
// a second, and the puzzle plays out as it would at a smooth frame rate.
#include <gtest/gtest.h>

#include "PuzzleWorld.h"

namespace {

using engine::Vector3;
using puzzle_test::PuzzleWorld;

constexpr double kStall = 4.0;

class LongFrameTest : public ::testing::Test {
protected:
    LongFrameTest() { puzzle.LoadLevel(); }

    void StalledFrames(int count) {
        for (int i = 0; i < count; ++i) {
            puzzle.world.engine().SetNextFrameTime(kStall);
            puzzle.world.Step();
        }
    }
    bool Occupied(int row, int column) {
        return puzzle.grid().GetCellByGridPosition({row, column, 0})->Occupied;
    }
    /// The single, settled in (0, 2), with a finger just down on it: the hold has begun.
    engine::Ref<Block> PlaceSingleAndPressIt() {
        puzzle.DragBlock(2, 0, 2);
        puzzle.world.StepSeconds(1.0);
        engine::Ref<Block> block(puzzle.Blocks().back());
        EXPECT_TRUE(block->Placed());
        puzzle.Down(puzzle.CellScreen(0, 2));
        EXPECT_EQ(puzzle.touch().ActiveBlock(), block.get());
        return block;
    }
    Vector3 CellCentre(int row, int column) {
        return puzzle.grid().GetCellPositionByGridPosition({row, column, 0});
    }

    PuzzleWorld puzzle;
};

TEST_F(LongFrameTest, AStalledDragLandsTheBlockInTheCellUnderTheFinger) {
    puzzle.Down(puzzle.ButtonScreen(2));
    puzzle.world.FingerMove(puzzle.CellScreen(0, 2));
    StalledFrames(2);  // the block trails the finger by one update
    puzzle.world.FingerUp(puzzle.CellScreen(0, 2));
    StalledFrames(1);
    Block* block = puzzle.Blocks().back();
    ASSERT_TRUE(block->Placed());
    EXPECT_TRUE(Occupied(0, 2));
    StalledFrames(2);  // the 0.5 s placement move, made on the drop's frame, takes two more
    EXPECT_EQ(block->transform().position(), CellCentre(0, 2));
    StalledFrames(3);
    EXPECT_EQ(block->transform().position(), CellCentre(0, 2));
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
}

// One stall is a third of a second, short of the 0.65 s hold: lifting then cancels it.
TEST_F(LongFrameTest, LiftingAfterOneStalledFrameOfAHoldCancelsIt) {
    engine::Ref<Block> block = PlaceSingleAndPressIt();
    StalledFrames(1);
    puzzle.Up(puzzle.CellScreen(0, 2));
    StalledFrames(4);
    ASSERT_TRUE(block);
    EXPECT_TRUE(Occupied(0, 2));
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
    EXPECT_EQ(block->transform().position(), CellCentre(0, 2));
}

// Two stalls reach the hold time; the shrink then still takes its 0.5 s.
TEST_F(LongFrameTest, LiftingAfterTwoStalledFramesOfAHoldLetsTheRemovalRunItsCourse) {
    engine::Ref<Block> block = PlaceSingleAndPressIt();
    StalledFrames(2);
    puzzle.Up(puzzle.CellScreen(0, 2));
    StalledFrames(1);
    ASSERT_TRUE(block) << "the shrink is still under way";
    EXPECT_LT(block->transform().localScale().x, block->OriginalScale().x);
    EXPECT_TRUE(Occupied(0, 2));
    StalledFrames(1);
    EXPECT_FALSE(block);
    EXPECT_FALSE(Occupied(0, 2));
    EXPECT_TRUE(puzzle.bar().GetButtonById(2)->gameObject().activeSelf());
}

TEST_F(LongFrameTest, TheWinSequenceKeepsItsWaitsAndTheWindowFadesInThroughStalledFrames) {
    puzzle.DragBlock(0, 0, 0);
    puzzle.DragBlock(1, 1, 0);
    puzzle.world.FingerDown(puzzle.ButtonScreen(2));
    puzzle.world.Step();
    puzzle.world.FingerMove(puzzle.CellScreen(0, 2));
    puzzle.world.Step(2);
    puzzle.world.FingerUp(puzzle.CellScreen(0, 2));
    puzzle.world.Step();  // the last drop: the win sequence starts
    ASSERT_EQ(puzzle.grid().IsGridCompleted(), 100);

    int stalls = 0;
    while (puzzle.WinReports().empty() && stalls < 40) {
        StalledFrames(1);
        ++stalls;
    }
    ASSERT_EQ(puzzle.WinReports().size(), 1u);
    // Three bursts, then the window at 2.5 s: no stall may count for more than a third of that.
    EXPECT_GE(stalls, 8);
    EXPECT_EQ(puzzle.Plays(SoundManager::kBlowClip), 3);
    EXPECT_EQ(StaticManager::starsCollected, 3);

    StalledFrames(6);
    EXPECT_FLOAT_EQ(puzzle.winWindow().alpha, 1.0f);
    EXPECT_TRUE(puzzle.winWindow().interactable);
    EXPECT_EQ(puzzle.WinReports().size(), 1u);
    EXPECT_EQ(puzzle.Plays(SoundManager::kBlowClip), 3);
    EXPECT_TRUE(puzzle.world.Errors().empty());
}

}  // namespace
