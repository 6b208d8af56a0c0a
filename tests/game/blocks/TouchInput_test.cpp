/*
 * Drives finger presses, drags and lifts through a small puzzle level and checks what becomes of
 * the blocks: spawned at the bar, dropped on the grid, or held until they are removed. The fixture
 * loads a new level for each test and counts block deletions through a signal; the tests read the
 * active block, the occupied cells, the scales and the sounds played. Frame order matters
 * throughout. A drag acts on the finger's point of the update before, so a new target needs one
 * more frame before the finger lifts. Time steps are 1/120 s.
 */
#include "game/blocks/TouchInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "PuzzleWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using puzzle_test::PuzzleWorld;

// Members are destroyed in reverse order, so the connection goes first, then the counter its
// callback writes to, and last the world, whose destructor destroys the remaining objects.
class TouchInputTest : public ::testing::Test {
protected:
    TouchInputTest() {
        puzzle.LoadLevel();
        deletedConnection = Block::OnBlockDeleted.Connect([this] { ++deleted; });
    }

    /// A single block placed at (0, 2), settled in its cell.
    Block* PlaceSingle() {
        // Button 2 gives the single block, and (0, 2) is the one cell of the top row with no cell
        // below it. The second that follows lets the block finish moving, so a later press at the
        // cell's centre hits it.
        puzzle.DragBlock(2, 0, 2);
        puzzle.world.StepSeconds(1.0);
        Block* block = puzzle.Blocks().back();
        EXPECT_TRUE(block->Placed());
        return block;
    }
    // Ask for cells the level has, since the result is dereferenced at once: row 0 has columns 0
    // to 2, row 1 has columns 0 and 1.
    bool Occupied(int row, int column) {
        return puzzle.grid().GetCellByGridPosition({row, column, 0})->Occupied;
    }
    // Gives the oldest block not yet placed, because Blocks() is in creation order, or null when
    // there is none.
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
    // The finger was down for over a second, yet no hold time was counted, because no block was
    // under it.
    EXPECT_EQ(puzzle.touch().CurrentHoldDownTime(), 0.0f);
    EXPECT_TRUE(puzzle.haptics.calls().empty());
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 0);
}

TEST_F(TouchInputTest, TheDraggedBlockFollowsTheFingersPointOfTheUpdateBefore) {
    puzzle.Down(puzzle.ButtonScreen(0));
    Block* block = Unplaced();
    const HighlightBlock& marker = *block->HighlightBlocks()[0];
    // The frame of the move still aims at the button, so the marker lights one frame later.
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
    // Taken after the press frame, so any later difference could come only from the drag.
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
    // Half a second is short of the hold time; the block is shaking but the shrink has not begun.
    puzzle.world.StepSeconds(0.5);
    EXPECT_NE(block->transform().localScale(), block->OriginalScale()) << "shaking";
    puzzle.Up(puzzle.CellScreen(0, 2));
    // The scale is back within the very frame of the lift, not eased back over later frames.
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
    // Two seconds run well past the 1.15 s a removal takes, so one still pending would show up
    // here.
    puzzle.world.StepSeconds(2.0);
    EXPECT_TRUE(block->IsAlive());
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
    EXPECT_EQ(block->transform().position(), cell);
    EXPECT_TRUE(Occupied(0, 2));
    EXPECT_EQ(deleted, 0);
}

TEST_F(TouchInputTest, HoldingForTheHoldTimeRemovesTheBlock1_15sAfterTheFingerWentDown) {
    Block* block = PlaceSingle();
    // The raw pointer dangles once the block is destroyed; the Ref turns false instead, which
    // makes it fit to wait on.
    engine::Ref<Block> ref(block);
    const int backBefore = puzzle.Plays(SoundManager::kBlockBackClip);
    puzzle.Down(puzzle.CellScreen(0, 2));  // frame 0 of the hold
    puzzle.world.Step(83);                 // the shake is over, the shrink under way
    EXPECT_LT(block->transform().localScale().x, 1.0f);
    puzzle.Up(puzzle.CellScreen(0, 2));  // lifted after the hold time: the shrink goes on
    // The press is frame 0, the 83 steps end at frame 83, the lift is frame 84, and 53 more reach
    // frame 137. At 120 frames a second 1.15 s is frame 138, the next one.
    puzzle.world.Step(53);
    ASSERT_TRUE(ref) << "still there 137 frames (1.142 s) after the finger went down";
    EXPECT_TRUE(Occupied(0, 2));
    EXPECT_EQ(deleted, 0);
    // Tween clocks add up frame times in floats, so 1.15 s may end a frame or two late.
    EXPECT_TRUE(puzzle.world.StepUntil([&] { return !ref; }, 3));
    EXPECT_FALSE(Occupied(0, 2));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(puzzle.Plays(SoundManager::kBlockBackClip), backBefore + 1);
    // Counted from the start of the test, so this also shows that placing the block gave no light
    // haptic.
    EXPECT_EQ(puzzle.LightHaptics(), 1);
    EXPECT_TRUE(puzzle.bar().GetButtonById(2)->gameObject().activeSelf());
    EXPECT_TRUE(puzzle.grid().PlacedBlockTable().empty());
}

TEST_F(TouchInputTest, ASecondTapDuringTheShrinkShakesAgainAndAnEarlyLiftStopsTheShrink) {
    Block* block = PlaceSingle();
    puzzle.Down(puzzle.CellScreen(0, 2));
    // This is past the hold time, so the lift that follows does not stop the shrink.
    puzzle.world.StepSeconds(0.7);
    puzzle.Up(puzzle.CellScreen(0, 2));
    puzzle.world.StepSeconds(0.1);  // shrinking
    puzzle.Down(puzzle.CellScreen(0, 2));
    EXPECT_EQ(puzzle.touch().ActiveBlock(), block) << "the smaller block is still hit";
    // By the second lift about 1.04 s have gone by since the first press, less than the 1.15 s of
    // the first removal, so the block is still there to be restored.
    puzzle.world.StepSeconds(0.2);
    puzzle.Up(puzzle.CellScreen(0, 2));
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
    puzzle.world.StepSeconds(2.0);
    EXPECT_TRUE(block->IsAlive());
    EXPECT_TRUE(Occupied(0, 2));
    EXPECT_EQ(deleted, 0);
}

TEST_F(TouchInputTest, ATapOnABlockStillMovingIntoItsCellLetsItEndOnItsCell) {
    puzzle.Down(puzzle.ButtonScreen(2));
    // Dropping it 40 and 30 pixels off the centre leaves the block some way to travel, so the tap
    // can land while it moves.
    const Vector2 offCentre = puzzle.CellScreen(0, 2) + Vector2(40, 30);
    puzzle.Move(offCentre);
    puzzle.world.Step(2);
    puzzle.Up(offCentre);
    Block* block = puzzle.Blocks().back();
    ASSERT_TRUE(block->Placed());
    puzzle.world.StepSeconds(0.1);
    // The press aims at where the block is now, not at the cell's centre.
    const Vector2 onBlock = puzzle.ScreenOf(block->transform().position());
    puzzle.Down(onBlock);
    ASSERT_EQ(puzzle.touch().ActiveBlock(), block);
    puzzle.Up(onBlock);
    const Vector3 cell = puzzle.grid().GetCellPositionByGridPosition({0, 2, 0});
    EXPECT_GT(glm::distance(block->transform().position(), cell), 0.05f) << "still moving";
    puzzle.world.StepSeconds(1.0);
    EXPECT_EQ(block->transform().position(), cell);
    EXPECT_TRUE(Occupied(0, 2));
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
}

TEST_F(TouchInputTest, APressAndReleaseInOneFrameGivesTheButtonBack) {
    // A quick click: both events are drained into the same frame, so the block is refused at
    // the bar in the frame that made it.
    puzzle.world.FingerDown(puzzle.ButtonScreen(2));
    // Both events are queued straight on the world, because Down and Up of the puzzle world would
    // each run a frame of their own.
    puzzle.world.FingerUp(puzzle.ButtonScreen(2));
    puzzle.world.Step();
    EXPECT_EQ(deleted, 1);
    puzzle.world.StepSeconds(1.0);
    EXPECT_TRUE(puzzle.Blocks().empty());
    BlockButton* button = puzzle.bar().GetButtonById(2);
    EXPECT_TRUE(button->gameObject().activeSelf());
    EXPECT_EQ(button->transform().localScale(), Vector3(1, 1, 1));
    // And the button still works: the grid can be filled.
    puzzle.DragBlock(2, 0, 2);
    EXPECT_TRUE(Occupied(0, 2));
}

TEST_F(TouchInputTest, AFingerRestingOnTheGroundLeavesAnotherFingersShortTapAlone) {
    engine::Ref<Block> block(PlaceSingle());
    // Grid position (1, 2) has no cell, and 200 pixels further off the finger touches no block
    // either.
    puzzle.Down(puzzle.CellScreen(1, 2) + Vector2(0, -200), 0);  // next to the grid
    // Longer than the hold time: if the hold were counted from this finger's press, the other
    // finger's tap would remove the block at once.
    puzzle.world.StepSeconds(2.0);
    puzzle.Down(puzzle.CellScreen(0, 2), 1);
    EXPECT_EQ(puzzle.touch().ActiveBlock(), block.get());
    EXPECT_LT(puzzle.touch().CurrentHoldDownTime(), 0.1f) << "counted from its own press";
    puzzle.world.StepSeconds(0.2);
    puzzle.Up(puzzle.CellScreen(0, 2), 1);
    puzzle.world.StepSeconds(2.0);
    ASSERT_TRUE(block) << "a short tap took the block out";
    EXPECT_TRUE(Occupied(0, 2));
    EXPECT_EQ(block->transform().localScale(), block->OriginalScale());
    puzzle.Up(puzzle.CellScreen(1, 2) + Vector2(0, -200), 0);
    EXPECT_EQ(deleted, 0);
}

TEST_F(TouchInputTest, AnotherFingerLiftingDoesNotCancelAHold) {
    Block* block = PlaceSingle();
    engine::Ref<Block> ref(block);
    puzzle.Down(puzzle.CellScreen(1, 2) + Vector2(0, -200), 0);
    puzzle.Down(puzzle.CellScreen(0, 2), 1);
    puzzle.world.StepSeconds(0.2);
    puzzle.Up(puzzle.CellScreen(1, 2) + Vector2(0, -200), 0);
    EXPECT_EQ(puzzle.touch().ActiveBlock(), block) << "the hold is the second finger's";
    // The limit of 240 frames is 2 s, enough for the 1.15 s removal counted from the second
    // finger's press.
    EXPECT_TRUE(puzzle.world.StepUntil([&] { return !ref; }, 240));
    EXPECT_EQ(deleted, 1);
}

TEST_F(TouchInputTest, ABlockLeftBehindByATakeoverIsDarkAndStaysWhereItIsDropped) {
    puzzle.Down(puzzle.ButtonScreen(0), 0);
    Block* first = Unplaced();
    puzzle.Move(puzzle.CellScreen(1, 0), 0);
    puzzle.world.Step();
    ASSERT_TRUE(first->HighlightBlocks()[0]->MeshRenderer->enabled());
    puzzle.Down(puzzle.ButtonScreen(2), 1);
    for (const auto& marker : first->HighlightBlocks()) {
        EXPECT_FALSE(marker->MeshRenderer->enabled()) << "left behind with its preview lit";
    }
    // The new block goes to (0, 2); the left-behind one is picked up again and dropped on
    // (1, 0)-(1, 1).
    puzzle.Move(puzzle.CellScreen(0, 2), 1);
    puzzle.world.Step();
    puzzle.Up(puzzle.CellScreen(0, 2), 1);
    puzzle.Up(puzzle.CellScreen(1, 0), 0);
    puzzle.world.StepSeconds(1.0);
    // The block stayed wherever the takeover left it, so its screen point is worked out from its
    // current position.
    const Vector2 onFirst = puzzle.ScreenOf(first->transform().position());
    puzzle.Down(onFirst);
    ASSERT_EQ(puzzle.touch().ActiveBlock(), first);
    puzzle.Move(puzzle.CellScreen(1, 0));
    puzzle.world.Step();
    puzzle.Up(puzzle.CellScreen(1, 0));
    ASSERT_TRUE(first->Placed());
    engine::Ref<Block> dropped(first);
    // The press that picked the block up again also could have started a hold; 3 s would let such
    // a removal finish.
    puzzle.world.StepSeconds(3.0);
    ASSERT_TRUE(dropped) << "a dropped block must not be taken out by a hold";
    EXPECT_TRUE(Occupied(1, 0));
    EXPECT_TRUE(Occupied(1, 1));
    EXPECT_EQ(first->transform().localScale(), first->OriginalScale());
    EXPECT_EQ(deleted, 0);
}

TEST_F(TouchInputTest, AControlInFrontOfABlockTakesThePress) {
    engine::Ref<Block> block(PlaceSingle());
    engine::GameObject* control =
        puzzle.world.engine().CreateObject("Switch", &puzzle.world.Find("Canvas")->transform());
    auto* rect = control->AddComponent<engine::RectTransform>();
    control->AddComponent<engine::Image>();
    control->AddComponent<engine::Button>();
    rect->SetSizeDelta({160, 160});
    // The new size must be laid out before the rect's centre is read, and the move laid out again
    // before the hit check below.
    engine::UISystem::RefreshLayout();
    rect->SetAnchoredPosition(puzzle.CellScreen(0, 2) - rect->screenRect().center());
    engine::UISystem::RefreshLayout();
    ASSERT_TRUE(rect->ContainsScreenPoint(puzzle.CellScreen(0, 2)));

    puzzle.Down(puzzle.CellScreen(0, 2));
    EXPECT_EQ(puzzle.touch().ActiveBlock(), nullptr);
    puzzle.world.StepSeconds(2.0);
    puzzle.Up(puzzle.CellScreen(0, 2));
    ASSERT_TRUE(block) << "the hold went through the control";
    EXPECT_EQ(deleted, 0);

    // Once its group no longer accepts input, the press goes through to the block.
    control->AddComponent<engine::CanvasGroup>()->interactable = false;
    puzzle.Down(puzzle.CellScreen(0, 2));
    EXPECT_EQ(puzzle.touch().ActiveBlock(), block.get());
    puzzle.Up(puzzle.CellScreen(0, 2));
}

TEST_F(TouchInputTest, OneActiveBlockForAllFingers) {
    puzzle.Down(puzzle.ButtonScreen(0), 0);
    Block* block = Unplaced();
    ASSERT_NE(block, nullptr);
    puzzle.Move(puzzle.CellScreen(0, 0), 0);
    // A press on empty ground taps but takes nothing over, so the first finger's block stays
    // active.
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
    // Row 3 lies outside the grid, so the first block is held over no cell.
    puzzle.Move(puzzle.CellScreen(3, 0), 0);
    puzzle.world.Step();
    const Vector3 left = first->transform().position();

    puzzle.Down(puzzle.ButtonScreen(2), 1);
    // Blocks come in creation order, so the last is the one just spawned.
    Block* second = puzzle.Blocks().back();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->ID, 2);
    EXPECT_EQ(puzzle.touch().ActiveBlock(), second);
    puzzle.Move(puzzle.CellScreen(0, 2), 0);  // the first finger now drags the new block
    puzzle.world.Step();
    puzzle.Up(puzzle.CellScreen(0, 2), 0);
    EXPECT_TRUE(second->Placed());
    EXPECT_TRUE(Occupied(0, 2));
    // The finger that spawned the second block lifts last; the block is already placed, so nothing
    // more is dropped.
    puzzle.Up(puzzle.ButtonScreen(2), 1);
    puzzle.world.StepSeconds(0.5);

    EXPECT_FALSE(first->Placed());
    EXPECT_EQ(first->transform().position(), left);
    // The first block is still out in the level, so its button stays hidden.
    EXPECT_FALSE(puzzle.bar().GetButtonById(0)->gameObject().activeSelf());
    EXPECT_EQ(deleted, 0);
}

}  // namespace
