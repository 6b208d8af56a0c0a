#include "game/blocks/TouchInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "PuzzleWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using puzzle_test::PuzzleWorld;

class TouchInputTest : public ::testing::Test {
protected:
    TouchInputTest() {
        puzzle.LoadLevel();
        deletedConnection = Block::OnBlockDeleted.Connect([this] { ++deleted; });
    }

    /// A single block placed at (0, 2), settled in its cell.
    Block* PlaceSingle() {
        puzzle.DragBlock(2, 0, 2);
        puzzle.world.StepSeconds(1.0);
        Block* block = puzzle.Blocks().back();
        EXPECT_TRUE(block->Placed());
        return block;
    }
    bool Occupied(int row, int column) {
        return puzzle.grid().GetCellByGridPosition({row, column, 0})->Occupied;
    }
    Block* Unplaced() {
        for (Block* block : puzzle.Blocks()) {
            if (!block->Placed()) {
                return block;
            }
        }
        return nullptr;
    }

    PuzzleWorld puzzle;
    int deleted = 0;
    engine::Connection deletedConnection;
};

TEST_F(TouchInputTest, AFingerOnEmptyGroundOnlyTaps) {
    puzzle.Down(puzzle.CellScreen(0, 0));
    puzzle.Move(puzzle.CellScreen(1, 1));
    puzzle.world.StepSeconds(1.0);
    puzzle.Up(puzzle.CellScreen(1, 1));
    EXPECT_EQ(puzzle.Plays(SoundManager::kTapClip), 1);
    EXPECT_TRUE(puzzle.Blocks().empty());
    EXPECT_EQ(puzzle.touch().ActiveBlock(), nullptr);
    EXPECT_EQ(puzzle.touch().CurrentHoldDownTime(), 0.0f);
    EXPECT_TRUE(puzzle.haptics.calls().empty());
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 0);
}

TEST_F(TouchInputTest, TheDraggedBlockFollowsTheFingersPointOfTheUpdateBefore) {
    puzzle.Down(puzzle.ButtonScreen(0));
    Block* block = Unplaced();
    const HighlightBlock& marker = *block->HighlightBlocks()[0];
    puzzle.Move(puzzle.CellScreen(1, 0));
    EXPECT_FALSE(marker.MeshRenderer->enabled()) << "still aiming at the press point";
    puzzle.world.Step();
    EXPECT_TRUE(marker.MeshRenderer->enabled());
    EXPECT_FLOAT_EQ(marker.transform().position().z, -1.0f);
    // Lifted elsewhere at once: the drop takes the point of the update before, over (1, 0).
    puzzle.Up(puzzle.CellScreen(0, 2));
    EXPECT_TRUE(Occupied(1, 0));
    EXPECT_FALSE(Occupied(0, 2));
}

TEST_F(TouchInputTest, SwitchedOffItIgnoresFingersAndTheBar) {
    puzzle.touch().SetEnabled(false);
    puzzle.Down(puzzle.ButtonScreen(0));
    Block* block = Unplaced();
    ASSERT_NE(block, nullptr) << "the bar still spawns";
    const Vector3 spawned = block->transform().position();
    puzzle.Move(puzzle.CellScreen(0, 0));
    puzzle.world.Step();
    puzzle.Up(puzzle.CellScreen(0, 0));
    EXPECT_EQ(puzzle.touch().ActiveBlock(), nullptr);
    EXPECT_EQ(block->transform().position(), spawned);
    EXPECT_FALSE(block->Placed());
    EXPECT_EQ(puzzle.Plays(SoundManager::kTapClip), 0);
}

TEST_F(TouchInputTest, LiftingAHeldBlockBeforeTheHoldTimeRestoresItInPlace) {
    Block* block = PlaceSingle();
    const Vector3 cell = block->transform().position();
    puzzle.Down(puzzle.CellScreen(0, 2));
    EXPECT_EQ(puzzle.touch().ActiveBlock(), block);
    puzzle.world.StepSeconds(0.5);
    EXPECT_NE(block->transform().localScale(), block->OriginalScale()) << "shaking";
    puzzle.Up(puzzle.CellScreen(0, 2));
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
    puzzle.world.StepSeconds(2.0);
    EXPECT_TRUE(block->IsAlive());
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
    EXPECT_EQ(block->transform().position(), cell);
    EXPECT_TRUE(Occupied(0, 2));
    EXPECT_EQ(deleted, 0);
}

TEST_F(TouchInputTest, HoldingForTheHoldTimeRemovesTheBlock1_15sAfterTheFingerWentDown) {
    Block* block = PlaceSingle();
    engine::Ref<Block> ref(block);
    const int backBefore = puzzle.Plays(SoundManager::kBlockBackClip);
    puzzle.Down(puzzle.CellScreen(0, 2));  // frame 0 of the hold
    puzzle.world.Step(83);                 // the shake is over, the shrink under way
    EXPECT_LT(block->transform().localScale().x, 1.0f);
    puzzle.Up(puzzle.CellScreen(0, 2));  // lifted after the hold time: the shrink goes on
    puzzle.world.Step(53);
    ASSERT_TRUE(ref) << "still there 137 frames (1.142 s) after the finger went down";
    EXPECT_TRUE(Occupied(0, 2));
    EXPECT_EQ(deleted, 0);
    // Tween clocks add up frame times in floats, so 1.15 s may end a frame or two late.
    EXPECT_TRUE(puzzle.world.StepUntil([&] { return !ref; }, 3));
    EXPECT_FALSE(Occupied(0, 2));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(puzzle.Plays(SoundManager::kBlockBackClip), backBefore + 1);
    EXPECT_EQ(puzzle.LightHaptics(), 1);
    EXPECT_TRUE(puzzle.bar().GetButtonById(2)->gameObject().activeSelf());
    EXPECT_TRUE(puzzle.grid().PlacedBlockTable().empty());
}

TEST_F(TouchInputTest, ASecondTapDuringTheShrinkShakesAgainAndAnEarlyLiftStopsTheShrink) {
    Block* block = PlaceSingle();
    puzzle.Down(puzzle.CellScreen(0, 2));
    puzzle.world.StepSeconds(0.7);
    puzzle.Up(puzzle.CellScreen(0, 2));
    puzzle.world.StepSeconds(0.1);  // shrinking
    puzzle.Down(puzzle.CellScreen(0, 2));
    EXPECT_EQ(puzzle.touch().ActiveBlock(), block) << "the smaller block is still hit";
    puzzle.world.StepSeconds(0.2);
    puzzle.Up(puzzle.CellScreen(0, 2));
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
    puzzle.world.StepSeconds(2.0);
    EXPECT_TRUE(block->IsAlive());
    EXPECT_TRUE(Occupied(0, 2));
    EXPECT_EQ(deleted, 0);
}

TEST_F(TouchInputTest, ATapOnABlockStillMovingIntoItsCellStopsItWhereItIs) {
    puzzle.Down(puzzle.ButtonScreen(2));
    const Vector2 offCentre = puzzle.CellScreen(0, 2) + Vector2(40, 30);
    puzzle.Move(offCentre);
    puzzle.world.Step(2);
    puzzle.Up(offCentre);
    Block* block = puzzle.Blocks().back();
    ASSERT_TRUE(block->Placed());
    puzzle.world.StepSeconds(0.1);
    const Vector2 onBlock = puzzle.ScreenOf(block->transform().position());
    puzzle.Down(onBlock);
    ASSERT_EQ(puzzle.touch().ActiveBlock(), block);
    puzzle.Up(onBlock);
    const Vector3 stopped = block->transform().position();
    const Vector3 cell = puzzle.grid().GetCellPositionByGridPosition({0, 2, 0});
    EXPECT_GT(glm::distance(stopped, cell), 0.05f);
    puzzle.world.StepSeconds(1.0);
    EXPECT_EQ(block->transform().position(), stopped);
    EXPECT_TRUE(Occupied(0, 2));
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
}

TEST_F(TouchInputTest, OneActiveBlockForAllFingers) {
    puzzle.Down(puzzle.ButtonScreen(0), 0);
    Block* block = Unplaced();
    ASSERT_NE(block, nullptr);
    puzzle.Move(puzzle.CellScreen(0, 0), 0);
    puzzle.Down(puzzle.CellScreen(1, 0) + Vector2(0, -300), 1);
    EXPECT_EQ(puzzle.Plays(SoundManager::kTapClip), 2);
    EXPECT_EQ(puzzle.touch().ActiveBlock(), block);
    // The second finger's updates come after the first one's, so its point is the target.
    puzzle.Move(puzzle.CellScreen(1, 0), 1);
    puzzle.world.Step();
    EXPECT_TRUE(block->HighlightBlocks()[0]->MeshRenderer->enabled());
    EXPECT_FLOAT_EQ(block->HighlightBlocks()[0]->transform().position().z, -1.0f);
    puzzle.Up(puzzle.CellScreen(1, 0), 1);
    EXPECT_TRUE(block->Placed());
    EXPECT_TRUE(Occupied(1, 0));
    EXPECT_TRUE(Occupied(1, 1));
    EXPECT_EQ(puzzle.touch().ActiveBlock(), nullptr);
    // The first finger, still down, moves nothing now; lifting it drops nothing.
    const Vector3 before = block->transform().position();
    puzzle.Move(puzzle.CellScreen(0, 1), 0);
    puzzle.Up(puzzle.CellScreen(0, 1), 0);
    puzzle.world.StepSeconds(0.6);
    EXPECT_EQ(puzzle.Blocks().size(), 1u);
    EXPECT_EQ(deleted, 0);
    EXPECT_NE(block->transform().position(), before) << "moving into its cell";
    EXPECT_EQ(block->transform().position(),
              puzzle.grid().GetCellPositionByGridPosition({1, 0, 0}));
}

TEST_F(TouchInputTest, APressWhileDraggingMakesTheNewBlockTheActiveOne) {
    puzzle.Down(puzzle.ButtonScreen(0), 0);
    Block* first = Unplaced();
    puzzle.Move(puzzle.CellScreen(3, 0), 0);
    puzzle.world.Step();
    const Vector3 left = first->transform().position();

    puzzle.Down(puzzle.ButtonScreen(2), 1);
    Block* second = puzzle.Blocks().back();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->ID, 2);
    EXPECT_EQ(puzzle.touch().ActiveBlock(), second);
    puzzle.Move(puzzle.CellScreen(0, 2), 0);  // the first finger now drags the new block
    puzzle.world.Step();
    puzzle.Up(puzzle.CellScreen(0, 2), 0);
    EXPECT_TRUE(second->Placed());
    EXPECT_TRUE(Occupied(0, 2));
    puzzle.Up(puzzle.ButtonScreen(2), 1);
    puzzle.world.StepSeconds(0.5);

    EXPECT_FALSE(first->Placed());
    EXPECT_EQ(first->transform().position(), left);
    EXPECT_FALSE(puzzle.bar().GetButtonById(0)->gameObject().activeSelf());
    EXPECT_EQ(deleted, 0);
}

}  // namespace
