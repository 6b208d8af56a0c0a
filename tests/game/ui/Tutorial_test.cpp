#include "game/ui/Tutorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"
#include "tests/game/blocks/PuzzleWorld.h"
#include "tests/game/ui/ScreenTestWorld.h"

namespace {

// The puzzle level has buttons 0 and 1 (pairs) and 2 (a single) over the grid "###" / "##.".
class TutorialTest : public ::testing::Test {
protected:
    /// A fresh level scene of the puzzle, with the tutorial and a UI manager, in play.
    /// `uniqueLevels`: with more than 0, a game state manager playing that many levels in order.
    void Play(int levelID, int buttonIdToHighlight = 0, int uniqueLevels = 0, bool markers = true) {
        world_.reset();
        world_ = std::make_unique<puzzle_test::PuzzleWorld>();
        puzzle_test::PuzzleWorld& puzzle = *world_;
        puzzle.LoadLevel();
        engine::Engine& e = puzzle.world.engine();
        if (uniqueLevels > 0) {
            auto* manager = e.CreateObject("Systems")->AddComponent<StaticManager>();
            manager->uniqueLevelsCount = uniqueLevels;
            manager->debugMode = true;  // keeps the level given here and loads no scene
        }
        StaticManager::levelID = levelID;
        engine::Transform* canvas = &puzzle.world.Find("Canvas")->transform();
        engine::GameObject* tutorialObject = e.CreateObject("Tutorial", canvas);
        tutorialObject->AddComponent<engine::RectTransform>();
        engine::GameObject* arrowObject = e.CreateObject("Arrow", &tutorialObject->transform());
        arrowObject->AddComponent<engine::RectTransform>()->SetSize({40, 40});
        arrow = arrowObject->AddComponent<engine::Image>();
        arrow->color.a = 0;
        tutorial = tutorialObject->AddComponent<Tutorial>();
        for (const char* name : {"Marker A", "Marker B"}) {
            engine::GameObject* marker = e.CreateObject(name);
            marker->SetActive(false);
            if (markers) {
                tutorial->HighlightBlocks.emplace_back(marker);
            }
        }
        tutorial->ButtonIdToHighlight = buttonIdToHighlight;
        tutorial->Arrow = arrow;
        e.CreateObject("UI")->AddComponent<UIManager>();
        puzzle.world.Step();
        UIManager::instance->StartGame();  // the menu's start control
        blocksSet = 0;
        setConnection_ = Block::OnBlockSet.Connect([this](Block&) { ++blocksSet; });
    }
    puzzle_test::PuzzleWorld& puzzle() { return *world_; }
    bool Highlighted(int id) {
        return puzzle().bar().GetButtonById(id)->HighlightAnimator->GetBool("Highlight");
    }
    float CanvasX(engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->canvasRect().center().x;
    }
    bool HintsShown() {
        bool markers = true;
        for (const auto& marker : tutorial->HighlightBlocks) {
            markers = markers && marker->activeSelf();
        }
        return markers && Highlighted(tutorial->ButtonIdToHighlight) && arrow->color.a == 0.75f;
    }
    bool HintsGone() {
        for (const auto& marker : tutorial->HighlightBlocks) {
            if (marker->activeSelf()) {
                return false;
            }
        }
        return arrow->color.a == 0.0f;
    }

    screens_test::StaticsReset reset;
    std::unique_ptr<puzzle_test::PuzzleWorld> world_;
    engine::Connection setConnection_;
    int blocksSet = 0;
    Tutorial* tutorial = nullptr;
    engine::Image* arrow = nullptr;
};

TEST_F(TutorialTest, HintsComeAfterAQuarterSecondInTheFirstLevelFifteenInTheSecondNeverLater) {
    struct Case {
        int levelID;
        double appearsAt;  // negative: never
    };
    for (Case c : {Case{0, 0.25}, Case{1, 15.0}, Case{2, -1}, Case{5, -1}}) {
        SCOPED_TRACE("level " + std::to_string(c.levelID));
        Play(c.levelID);
        const double until = c.appearsAt < 0 ? 20.0 : c.appearsAt;
        puzzle().world.StepSeconds(until - 0.02);
        EXPECT_FALSE(Highlighted(0));
        EXPECT_FALSE(tutorial->HighlightBlocks[0]->activeSelf());
        puzzle().world.StepSeconds(0.3);  // the arrow's fade is 0.25 s
        EXPECT_EQ(HintsShown(), c.appearsAt >= 0);
    }
}

// A later level with hint markers brings in a new idea: its hint waits fifteen seconds, and only
// while the levels are played in order, not when it comes round again at random.
TEST_F(TutorialTest, ALaterLevelWithMarkersHintsAfterFifteenSecondsOnlyOnTheFirstPass) {
    struct Case {
        int levelID;
        bool shows;
    };
    for (Case c : {Case{4, true}, Case{59, true}, Case{60, false}, Case{75, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.levelID));
        Play(c.levelID, 0, 60);
        puzzle().world.StepSeconds(14.9);
        EXPECT_FALSE(Highlighted(0));
        puzzle().world.StepSeconds(0.4);
        EXPECT_EQ(HintsShown(), c.shows);
    }
    Play(4, 0, 60, false);  // a level that brings in nothing new has no markers
    puzzle().world.StepSeconds(16);
    EXPECT_FALSE(Highlighted(0));
}

TEST_F(TutorialTest, OnlyTheHintedBlockStopsTheHintsAndTheNextButtonFollowsTenSecondsLater) {
    Play(0);
    puzzle().world.StepSeconds(0.6);
    ASSERT_TRUE(HintsShown());

    puzzle().DragBlock(2, 0, 2);  // another block
    ASSERT_EQ(blocksSet, 1);
    puzzle().world.StepSeconds(0.3);
    EXPECT_TRUE(HintsShown());

    puzzle().DragBlock(0, 0, 0);  // the hinted one
    ASSERT_EQ(blocksSet, 2);
    puzzle().world.StepSeconds(0.3);
    EXPECT_FALSE(Highlighted(0));
    EXPECT_TRUE(HintsGone());
    puzzle().world.StepSeconds(9.5);
    EXPECT_FALSE(Highlighted(1));
    puzzle().world.StepSeconds(0.3);
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(2));
}

// Hints that come after a wait point at the block's place and its button; once the player has
// set that block, both are gone, and the hints would mark covered cells and an empty slot.
TEST_F(TutorialTest, AHintedBlockSetBeforeItsHintCameGetsNoHintButOneTakenBackDoes) {
    Play(1);
    puzzle().world.StepSeconds(2);
    puzzle().DragBlock(0, 0, 0);  // set before the hints came
    ASSERT_EQ(blocksSet, 1);
    puzzle().world.StepSeconds(10.1);
    EXPECT_TRUE(Highlighted(1)) << "ten seconds after the block was set";
    puzzle().world.StepSeconds(15.0 - 12.1 + 0.3);
    EXPECT_FALSE(Highlighted(0));
    EXPECT_TRUE(HintsGone());

    Play(4, 0, 60);  // a lesson level: set, then taken back before the hint
    puzzle().DragBlock(0, 0, 0);
    ASSERT_EQ(blocksSet, 1);
    ASSERT_EQ(puzzle().Blocks().size(), 1u);
    puzzle().grid().RemoveFromGrid(*puzzle().Blocks().front());
    puzzle().world.StepSeconds(15.3);
    EXPECT_TRUE(HintsShown()) << "the block is back in the bar, so its hint helps again";
}

// A late hint comes after the player may have set other blocks: their buttons have left the
// bar and the rest have closed up, so an arrow left where the button first stood points beside it.
TEST_F(TutorialTest, TheArrowOfALateHintStandsOverItsButtonAfterTheBarClosedUp) {
    Play(1);
    engine::GameObject& button = puzzle().bar().GetButtonById(0)->gameObject();
    const float before = CanvasX(button);
    puzzle().DragBlock(2, 0, 2);
    ASSERT_EQ(blocksSet, 1);
    puzzle().world.StepSeconds(15.3);
    ASSERT_TRUE(HintsShown());
    EXPECT_GT(std::abs(CanvasX(button) - before), 5.0f) << "the bar closed up";
    EXPECT_NEAR(CanvasX(arrow->gameObject()), CanvasX(button), 1.0f);
}

// Every level scene has a tutorial object; where it shows no hints, setting block 0 must not
// start the pulse of the next button, which would read as a hint for a block picked at random.
TEST_F(TutorialTest, ALevelWithoutHintsPulsesNoButtonWhenABlockIsSet) {
    for (int levelID : {2, 5}) {
        SCOPED_TRACE("level " + std::to_string(levelID));
        Play(levelID);
        puzzle().DragBlock(0, 0, 0);
        ASSERT_EQ(blocksSet, 1);
        puzzle().world.StepSeconds(11);
        for (int id = 0; id < 3; ++id) {
            EXPECT_FALSE(Highlighted(id)) << id;
        }
    }
}

TEST_F(TutorialTest, AButtonTheBarDoesNotHaveIsSkipped) {
    Play(0, 7);
    puzzle().world.StepSeconds(0.6);
    EXPECT_TRUE(tutorial->HighlightBlocks[0]->activeSelf()) << "the other hints still show";
    EXPECT_FLOAT_EQ(arrow->color.a, 0.75f);

    Play(0, 2);  // the last button: there is no next one
    puzzle().world.StepSeconds(0.6);
    puzzle().DragBlock(2, 0, 2);
    ASSERT_EQ(blocksSet, 1);
    puzzle().world.StepSeconds(10.5);
    EXPECT_TRUE(HintsGone());
    for (int id = 0; id < 3; ++id) {
        EXPECT_FALSE(Highlighted(id)) << id;
    }
    EXPECT_TRUE(puzzle().world.Errors().empty());
}

}  // namespace
