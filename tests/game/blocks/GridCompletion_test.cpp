// The end of a level: the complete button, its 90 s timer and the win sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../blocks/PuzzleWorld.h"
#include "game/blocks/RagdollController.h"

namespace {

using engine::Vector3;
using puzzle_test::PuzzleWorld;

// Frames of 1/120 s.
constexpr int kFramesPerSecond = 120;

// Reads the interactable flag because it changes at once, whereas the scale still needs time to
// animate.
bool ButtonShown(PuzzleWorld& puzzle) {
    engine::Button& button = puzzle.completeButton();
    return button.interactable;
}

// The test level: Pair to (0, 0) and (1, 0) covers 80 %, Single to (0, 2) fills the grid.
class CompletionTest : public ::testing::Test {
protected:
    CompletionTest() { puzzle.LoadLevel(); }

    // The fill goes 40, 80, 100 %, and the last drop already starts the win. Callers must count
    // their steps from the return of this call.
    std::vector<Block*> PlaceAll() {
        puzzle.DragBlock(0, 0, 0);
        puzzle.DragBlock(1, 1, 0);
        puzzle.DragBlock(2, 0, 2);
        return puzzle.Blocks();
    }
    // Goes through real finger input at the button's centre, so it only works while the button is
    // shown and accepts presses.
    void TapCompleteButton() {
        const engine::Vector2 at =
            puzzle.completeButton().GetComponent<engine::RectTransform>()->screenRect().center();
        puzzle.Down(at);
        puzzle.Up(at);
    }

    PuzzleWorld puzzle;
};

TEST_F(CompletionTest, TheButtonIsShownFromEightyPercentAndHiddenBelow) {
    engine::Button& button = puzzle.completeButton();
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(button.transform().localScale(), Vector3(0, 0, 0));

    puzzle.DragBlock(0, 0, 0);  // 40 %
    // Longer than the scale animation, so a button that had started to grow would be visible here.
    puzzle.world.StepSeconds(0.6);
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(button.transform().localScale(), Vector3(0, 0, 0));
    puzzle.DragBlock(1, 1, 0);  // 80 %
    // No time has passed since the drop, so the button can be pressed from the start of its
    // growth.
    EXPECT_TRUE(button.interactable);
    puzzle.world.StepSeconds(0.25);
    EXPECT_GT(button.transform().localScale().x, 0.5f);
    EXPECT_LT(button.transform().localScale().x, 1.0f);
    puzzle.world.StepSeconds(0.3);
    EXPECT_EQ(button.transform().localScale(), Vector3(1, 1, 1));

    // A hold removal of the second pair brings the fill back to 40 %.
    puzzle.Down(puzzle.CellScreen(1, 0));
    // Holding the finger on a placed block this long takes it out of the grid.
    puzzle.world.StepSeconds(1.3);
    puzzle.Up(puzzle.CellScreen(1, 0));
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 40);
    EXPECT_FALSE(button.interactable);
    puzzle.world.StepSeconds(0.6);
    EXPECT_EQ(button.transform().localScale(), Vector3(0, 0, 0));
    EXPECT_FALSE(puzzle.grid().WinStarted());
}

TEST_F(CompletionTest, TheTimerOffersTheButtonOnceAfterNinetySecondsWhateverTheFill) {
    puzzle.world.StepSeconds(GridManager::kCompleteButtonDelay - 0.1);
    EXPECT_FALSE(ButtonShown(puzzle));
    EXPECT_FALSE(puzzle.grid().CompletedByTime());
    puzzle.world.StepSeconds(0.1);
    EXPECT_TRUE(ButtonShown(puzzle));
    EXPECT_TRUE(puzzle.grid().CompletedByTime());

    // A failed drop runs the check once the block is back at its button; the check looks at
    // the fill alone.
    puzzle.DragBlock(0, 1, 2);
    // The extra 0.02 s is a little over two frames, enough for the check that follows the flight.
    puzzle.world.StepSeconds(Block::kRefusedFlightSeconds + 0.02);
    EXPECT_FALSE(ButtonShown(puzzle));
    EXPECT_TRUE(puzzle.grid().CompletedByTime()) << "never cleared during the level";
    // Another full delay passes without the button returning, so the timer fires once and does not
    // repeat.
    puzzle.world.StepSeconds(GridManager::kCompleteButtonDelay + 1);
    EXPECT_FALSE(ButtonShown(puzzle));
}

TEST_F(CompletionTest, FillingTheLastCellStartsTheWinBeforeThatBlockSettles) {
    puzzle.DragBlock(0, 0, 0);
    puzzle.DragBlock(1, 1, 0);
    ASSERT_TRUE(ButtonShown(puzzle));
    bool winStartedFirst = false;
    bool buttonHiddenFirst = false;
    // The value -1 cannot come from a count of sounds, so a handler that never ran would be
    // noticed.
    int placedSoundsBefore = -1;
    // Connected after the first two drops, so only the last one is seen. The values must be read
    // inside the handler: once the drag returns, the order of the steps can no longer be told.
    engine::Connection seen = Block::OnBlockSet.Connect([&](Block&) {
        winStartedFirst = puzzle.grid().WinStarted();
        buttonHiddenFirst = !ButtonShown(puzzle);
        placedSoundsBefore = puzzle.Plays(SoundManager::kBlockPlacedClip);
    });
    puzzle.DragBlock(2, 0, 2);
    EXPECT_TRUE(winStartedFirst);
    EXPECT_TRUE(buttonHiddenFirst);
    EXPECT_EQ(placedSoundsBefore, 3) << "the placed sound comes before the event";
}

TEST_F(CompletionTest, TheWinBurstsEveryBlockInTurnThenDancesAndOpensTheWindow) {
    const std::vector<Block*> blocks = PlaceAll();  // the win starts on this frame
    ASSERT_EQ(blocks.size(), 3u);
    auto bursts = [&] { return puzzle.Plays(SoundManager::kBlowClip); };
    // Bursts at 0.5, 0.75 and 1.0 s, in placement order.
    for (int k = 0; k < 3; ++k) {
        // The first round waits 29 + 30 = 59 frames and the others 29. The single step after the
        // checks makes that 60 frames, or 0.5 s, and then 30 frames, or 0.25 s, which pins each
        // burst to its exact frame.
        puzzle.world.Step(kFramesPerSecond / 4 - 1 + (k == 0 ? kFramesPerSecond / 4 : 0));
        EXPECT_EQ(bursts(), k) << "just before burst " << k;
        EXPECT_TRUE(blocks[static_cast<std::size_t>(k)]->BlockMesh->activeSelf());
        puzzle.world.Step();
        EXPECT_EQ(bursts(), k + 1);
        EXPECT_FALSE(blocks[static_cast<std::size_t>(k)]->BlockMesh->activeSelf());
        EXPECT_TRUE(blocks[static_cast<std::size_t>(k)]->Ragdoll->IsDead());
    }
    // 1.5 s after the last burst: the win view, the dance, the stars and the window.
    puzzle.world.Step(kFramesPerSecond * 3 / 2 - 1);
    EXPECT_TRUE(puzzle.WinReports().empty());
    EXPECT_TRUE(puzzle.camera().orthographic);
    for (Block* block : blocks) {
        EXPECT_FALSE(block->Ragdoll->animatedModel->activeSelf());
    }
    puzzle.world.Step();
    EXPECT_FALSE(puzzle.camera().orthographic) << "the win view";
    for (Block* block : blocks) {
        RagdollController& character = *block->Ragdoll;
        EXPECT_TRUE(character.animatedModel->activeSelf());
        EXPECT_TRUE(character.animator->IsTriggerSet("Dance"));
        EXPECT_EQ(character.transform().parent(), nullptr);
        EXPECT_FLOAT_EQ(character.transform().position().y, 0.0f);
        EXPECT_FLOAT_EQ(character.transform().position().x, block->transform().position().x);
    }
    EXPECT_EQ(StaticManager::starsCollected, 3);
    // One report with the value 0: the window was told that the 90 s timer had not fired.
    EXPECT_EQ(puzzle.WinReports(), std::vector<float>{0.0f});
    puzzle.world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(puzzle.winWindow().alpha, 1.0f);
    EXPECT_EQ(bursts(), 3);
}

TEST_F(CompletionTest, ASecondStartIsIgnoredAndBlocksPlacedDuringTheWalkDoNotBurst) {
    puzzle.DragBlock(0, 0, 0);
    puzzle.DragBlock(1, 1, 0);
    // Lets the button grow to full size before it is tapped.
    puzzle.world.StepSeconds(0.6);
    TapCompleteButton();  // 80 %: one or two stars
    EXPECT_TRUE(puzzle.grid().WinStarted());
    EXPECT_FALSE(ButtonShown(puzzle));
    // The walk takes its list of blocks 0.25 s after the start. While it runs the last cell
    // is filled and the button is pressed once more.
    puzzle.world.StepSeconds(0.3);
    puzzle.DragBlock(2, 0, 2);
    puzzle.world.StepSeconds(0.6);
    EXPECT_FALSE(ButtonShown(puzzle)) << "a block placed during the sequence brings it back";
    EXPECT_EQ(puzzle.completeButton().transform().localScale().x, 0.0f);
    Block* late = puzzle.Blocks().back();
    // Raises the click directly, since a hidden button cannot be reached with a finger.
    puzzle.completeButton().onClick.Raise();
    puzzle.world.StepSeconds(5.0);
    // Only the two blocks placed before the walk burst, and the single window report below shows
    // that the second start did nothing.
    EXPECT_EQ(puzzle.Plays(SoundManager::kBlowClip), 2);
    EXPECT_TRUE(late->BlockMesh->activeSelf());
    EXPECT_FALSE(late->Ragdoll->IsDead());
    EXPECT_EQ(puzzle.WinReports().size(), 1u);
    EXPECT_EQ(StaticManager::starsCollected, 3) << "the fill when the stars are counted";
}

TEST_F(CompletionTest, TheTimerFiringDuringTheWinLeavesTheButtonHiddenAndReachesTheWindow) {
    puzzle.world.StepSeconds(GridManager::kCompleteButtonDelay - 1.0);
    PlaceAll();  // the win runs for 2.5 s, across the 90 s mark
    EXPECT_FALSE(ButtonShown(puzzle));
    // Carries the win 0.1 s past the 90 s mark, while the sequence still has over a second to go.
    puzzle.world.StepSeconds(1.1);
    EXPECT_FALSE(ButtonShown(puzzle));
    EXPECT_EQ(puzzle.completeButton().transform().localScale().x, 0.0f);
    puzzle.world.StepSeconds(2.0);
    // The value is read when the window opens, not when the win starts, so a timer that fires in
    // between still counts as 1.
    EXPECT_EQ(puzzle.WinReports(), std::vector<float>{1.0f});
}

// Filling the grid after the timer has fired does not take the timer's mark back, even though the
// win no longer needed it.
TEST_F(CompletionTest, AWinOnAFullGridAfterTheTimerStillReportsTheTimer) {
    puzzle.world.StepSeconds(GridManager::kCompleteButtonDelay + 1);
    PlaceAll();
    puzzle.world.StepSeconds(3.0);
    EXPECT_EQ(puzzle.WinReports(), std::vector<float>{1.0f});
    EXPECT_EQ(StaticManager::starsCollected, 3);
}

TEST_F(CompletionTest, AWinWithoutBlocksOpensTheWindowOneAndThreeQuarterSecondsAfterThePress) {
    puzzle.world.StepSeconds(GridManager::kCompleteButtonDelay + 1);
    ASSERT_TRUE(ButtonShown(puzzle));
    const engine::Vector2 at =
        puzzle.completeButton().GetComponent<engine::RectTransform>()->screenRect().center();
    puzzle.Down(at);
    puzzle.Up(at);  // the click, and the win's start
    // The sequence takes 0.25 s before the walk, 0.25 s for each block and 1.5 s at the end. With
    // no blocks that is 1.75 s, or 210 frames, and the window must open on the last of them.
    puzzle.world.Step(kFramesPerSecond * 7 / 4 - 1);
    EXPECT_TRUE(puzzle.WinReports().empty());
    puzzle.world.Step();
    EXPECT_EQ(puzzle.WinReports(), std::vector<float>{1.0f});
    EXPECT_EQ(StaticManager::starsCollected, 0);
}

// A 10 x 10 grid filled by blocks made in code, for fills between 79 and 100 %.
constexpr const char* kTenByTen = R"({"objects": [
    {"name": "Grid", "components": [{"type": "GridManager",
        "Grid": ["##########", "##########", "##########", "##########", "##########",
                 "##########", "##########", "##########", "##########", "##########"],
        "CompleteButton": {"ref": "Canvas/Complete"}}]},
    {"name": "UI", "components": [{"type": "UIManager", "winScreen": {"ref": "Canvas/Win"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Complete", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                            {"type": "Button"}]},
        {"name": "Win", "components": [{"type": "RectTransform"},
            {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
            {"type": "CanvasGroupWindow"}]}]}
]})";

/// A block over the first `count` cells of the grid, row by row, with its origin on (9, 0).
Block* CoverFirstCells(PuzzleWorld& puzzle, int count, int skip = 0) {
    auto* block = puzzle.world.engine().CreateObject("Cover")->AddComponent<Block>();
    for (int i = skip; i < skip + count; ++i) {
        // Row offsets count back from the origin towards row 0. For i = 79 the offset is (2, 9),
        // which lands on row 9 - 2 = 7, column 9.
        block->BlockCells.emplace_back(Vector3(0), Vector3(0), GridPosition(9 - i / 10, i % 10, 0));
    }
    const Cell* start = puzzle.grid().GetCellByGridPosition({9, 0, 0});
    // Goes to the grid directly, without the press and drop of a real block, and the block must
    // fit.
    EXPECT_TRUE(puzzle.grid().SetToGrid(*start, *block));
    return block;
}

TEST(CompletionThresholds, TheButtonTurnsOnAtEightyPercent) {
    PuzzleWorld puzzle;
    puzzle.LoadLevelJson(kTenByTen);
    CoverFirstCells(puzzle, 79);
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 79);
    EXPECT_FALSE(ButtonShown(puzzle));
    // Covers just the 80th cell, so the step from 79 to 80 % is tested on its own.
    Block* last = CoverFirstCells(puzzle, 1, 79);
    EXPECT_TRUE(ButtonShown(puzzle));
    // Taking it out again, as a hold removal does: freed, then deleted.
    puzzle.grid().RemoveFromGrid(*last);
    Block::OnBlockDeleted.Raise();
    EXPECT_FALSE(ButtonShown(puzzle));
    // Covering the same cell again only succeeds because the removal really freed it.
    CoverFirstCells(puzzle, 1, 79);
    EXPECT_TRUE(ButtonShown(puzzle));
}

TEST(CompletionThresholds, TheCheckListensToDeletionsOnlyWhileEnabled) {
    PuzzleWorld puzzle;
    puzzle.LoadLevelJson(kTenByTen);
    Block* cover = CoverFirstCells(puzzle, 80);
    ASSERT_TRUE(ButtonShown(puzzle));
    puzzle.grid().RemoveFromGrid(*cover);
    // The fill is already 0 here, but a disabled grid does not hear the event, so the button keeps
    // its old state until the grid is enabled and another deletion is raised.
    puzzle.grid().SetEnabled(false);
    Block::OnBlockDeleted.Raise();
    EXPECT_TRUE(ButtonShown(puzzle));
    puzzle.grid().SetEnabled(true);
    Block::OnBlockDeleted.Raise();
    EXPECT_FALSE(ButtonShown(puzzle));
}

TEST(CompletionThresholds, StarsFollowTheFillAtTheWin) {
    struct Case {
        int filled, stars;
    };
    // The values sit on both sides of each limit: three stars only at 100, two from 90, one from
    // 80 and none below.
    for (const Case c :
         {Case{100, 3}, Case{99, 2}, Case{90, 2}, Case{89, 1}, Case{80, 1}, Case{79, 0}}) {
        SCOPED_TRACE(c.filled);
        // A new world for each case, so neither blocks nor a started win carry over to the next
        // fill.
        PuzzleWorld puzzle;
        puzzle.LoadLevelJson(kTenByTen);
        CoverFirstCells(puzzle, c.filled);
        // At 79 the button is hidden, but raising the click still starts the win, which makes the
        // case with no stars reachable.
        puzzle.completeButton().onClick.Raise();  // a press (ignored once the grid is full)
        puzzle.world.StepSeconds(2.0);            // one burst: the window at 2 s
        EXPECT_EQ(StaticManager::starsCollected, c.stars);
        EXPECT_EQ(puzzle.WinReports().size(), 1u);
    }
}

}  // namespace
