/*
 * Checks the button bar of a level: which buttons it builds, how they shrink away and grow back,
 * and what a press on them spawns. Each test starts from a freshly loaded level and either calls
 * AddButton and RemoveButton directly or sends finger presses. Hiding and showing take time, so
 * the tests step the world between a call and its result and look at both the active flag and the
 * scale.
 */
#include "game/blocks/BlockUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PuzzleWorld.h"
#include "game/blocks/BlockPreset.h"

namespace {

using engine::Vector3;
using puzzle_test::PuzzleWorld;

class BlockUITest : public ::testing::Test {
protected:
    BlockUITest() { puzzle.LoadLevel(); }

    // Works for hidden buttons too, which the tests rely on to read the active flag. The ID must
    // belong to a button, since the lookup result is dereferenced.
    engine::GameObject& Button(int id) { return puzzle.bar().GetButtonById(id)->gameObject(); }

    PuzzleWorld puzzle;
};

TEST_F(BlockUITest, OneButtonPerPresetInPresetOrderEvenForEqualPresets) {
    const std::vector<engine::Ref<BlockButton>>& buttons = puzzle.bar().Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    engine::Transform& content = puzzle.world.Find("Canvas/Bar")->transform();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->ID(), i);
        EXPECT_EQ(puzzle.bar().GetButtonById(i), buttons[static_cast<std::size_t>(i)].get());
        // The order under the content object has to match the IDs as well, not just the order of
        // the list.
        EXPECT_EQ(content.GetChild(i), &buttons[static_cast<std::size_t>(i)]->transform());
        EXPECT_TRUE(Button(i).activeSelf());
        EXPECT_EQ(Button(i).transform().localScale(), Vector3(1, 1, 1));
    }
    EXPECT_EQ(puzzle.grid().Blocks[0], puzzle.grid().Blocks[1]) << "one shared preset asset";
    // 3 and -1 lie just outside the valid IDs 0 to 2 on either side.
    EXPECT_EQ(puzzle.bar().GetButtonById(3), nullptr);
    EXPECT_EQ(puzzle.bar().GetButtonById(-1), nullptr);

    // Two presses on the equal presets' buttons make blocks of their own IDs.
    puzzle.DragBlock(0, 0, 0);
    puzzle.DragBlock(1, 1, 0);
    std::vector<Block*> blocks = puzzle.Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->ID, 0);
    EXPECT_EQ(blocks[1]->ID, 1);
}

TEST_F(BlockUITest, ASecondBarInTheSceneRemovesItself) {
    BlockUI* bar = &puzzle.bar();
    // A Ref turns false when its object is destroyed, so it can be tested after the step in which
    // the copy disappears.
    engine::Ref<engine::GameObject> copy = puzzle.world.engine().CreateObject("Copy");
    copy->AddComponent<BlockUI>();
    puzzle.world.Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(BlockUI::Instance.get(), bar);
}

TEST_F(BlockUITest, UnknownIdsChangeNothing) {
    puzzle.bar().RemoveButton(7);
    puzzle.bar().AddButton(-2);
    // Long enough for a full hide or show, so an animation wrongly started by either call would be
    // seen.
    puzzle.world.StepSeconds(0.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Button(i).activeSelf());
        EXPECT_EQ(Button(i).transform().localScale(), Vector3(1, 1, 1));
    }
    EXPECT_TRUE(puzzle.world.Errors().empty());
}

TEST_F(BlockUITest, AHideSwitchesTheButtonOffUnlessAShowStopsIt) {
    puzzle.bar().RemoveButton(1);
    puzzle.bar().RemoveButton(2);
    puzzle.world.StepSeconds(0.1);
    const float shrinking = Button(2).transform().localScale().x;
    EXPECT_GT(shrinking, 0.0f);
    EXPECT_LT(shrinking, 1.0f);
    EXPECT_TRUE(Button(2).activeSelf()) << "still pressable while it shrinks";
    puzzle.bar().AddButton(2);
    // By now button 1 has had 0.4 s for its hide and button 2 has had 0.3 s to grow back, which is
    // enough for both.
    puzzle.world.StepSeconds(0.3);
    EXPECT_FALSE(Button(1).activeSelf());
    EXPECT_TRUE(Button(2).activeSelf());
    EXPECT_EQ(Button(2).transform().localScale(), Vector3(1, 1, 1));
    puzzle.world.StepSeconds(0.5);
    EXPECT_TRUE(Button(2).activeSelf()) << "the stopped hide never switches it off";

    // A hidden button takes no presses; shown again it grows from nothing.
    puzzle.Down(puzzle.ButtonScreen(1));
    EXPECT_TRUE(puzzle.Blocks().empty());
    puzzle.Up(puzzle.ButtonScreen(1));
    puzzle.bar().AddButton(1);
    EXPECT_TRUE(Button(1).activeSelf());
    puzzle.world.StepSeconds(0.1);
    EXPECT_LT(Button(1).transform().localScale().x, 1.0f);
    puzzle.world.StepSeconds(0.2);
    EXPECT_EQ(Button(1).transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(BlockUITest, ASecondPressWhileTheButtonShrinksSpawnsAnotherBlockOfTheSameId) {
    puzzle.Down(puzzle.ButtonScreen(2), 0);
    puzzle.world.StepSeconds(0.05);
    // The second press only means something if it meets a button that still takes presses.
    ASSERT_TRUE(Button(2).activeSelf());
    puzzle.Down(puzzle.ButtonScreen(2), 1);
    std::vector<Block*> blocks = puzzle.Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->ID, 2);
    EXPECT_EQ(blocks[1]->ID, 2);
    // The first finger was never lifted, yet the block of the latest press becomes the active one.
    EXPECT_EQ(puzzle.touch().ActiveBlock(), blocks[1]);
}

TEST_F(BlockUITest, CreateShowsThePresetsIconAndHighlightDrivesThePulse) {
    BlockButton* button = puzzle.bar().GetButtonById(0);
    BlockPreset preset;
    preset.Icon = std::make_shared<engine::Sprite>("BlockIcon", 8, 8);
    // The button keeps working with a preset from this stack frame, which lives until the end of
    // the test. Its ID changes from 0 to 5, so the press further down has to ask for 5.
    button->Create(&preset, 5);
    EXPECT_EQ(button->ID(), 5);
    EXPECT_EQ(button->Image->sprite, preset.Icon);
    button->Highlight(true);
    EXPECT_TRUE(button->HighlightAnimator->GetBool("Highlight"));
    button->Highlight(false);
    EXPECT_FALSE(button->HighlightAnimator->GetBool("Highlight"));
    // A preset without a block spawns nothing.
    puzzle.Down(puzzle.ButtonScreen(5));
    EXPECT_TRUE(puzzle.Blocks().empty());
}

}  // namespace
