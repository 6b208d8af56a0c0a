// The state snapshot that the end-to-end scripts compare: what it says about the grid, the bar
// and the blocks must follow the level as it is played.
#include "game/bot/StateSnapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/game/blocks/PuzzleWorld.h"

namespace {

using engine::Json;
using puzzle_test::PuzzleWorld;

TEST(StateSnapshot, WithoutALevelShowsTheMenuAndAnEmptyGrid) {
    TestWorld world;
    const Json state = CaptureState();
    EXPECT_EQ(state["gameStatus"], "Menu");
    EXPECT_TRUE(state["grid"]["cells"].empty());
    EXPECT_TRUE(state["buttons"].empty());
    EXPECT_TRUE(state["blocks"].empty());
}

TEST(StateSnapshot, FollowsABlockFromTheBarIntoItsCell) {
    PuzzleWorld puzzle;
    puzzle.LoadLevel();
    Json state = CaptureState();
    // The level's grid is "###" over "##.": five cells, none taken; three buttons.
    EXPECT_EQ(state["grid"]["cells"].size(), 5u);
    EXPECT_TRUE(state["grid"]["occupied"].empty());
    EXPECT_EQ(state["buttons"].size(), 3u);
    EXPECT_TRUE(state["blocks"].empty());

    puzzle.DragBlock(2, 0, 2);  // the single block into the top row's last cell
    puzzle.world.StepSeconds(1.0);
    state = CaptureState();
    EXPECT_EQ(state["grid"]["occupied"], Json::array({Json::array({0, 2})}));
    ASSERT_EQ(state["blocks"].size(), 1u);
    EXPECT_EQ(state["blocks"][0]["id"], 2);
    EXPECT_EQ(state["blocks"][0]["placed"], true);
    EXPECT_EQ(state["frame"], puzzle.world.engine().clock().frameCount);
}

TEST(StateSnapshot, WritesTheCapturedStateAndReportsAPathItCannotWrite) {
    PuzzleWorld puzzle;
    puzzle.LoadLevel();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "cellmates_state_snapshot_test.json";
    ASSERT_TRUE(WriteStateSnapshot(file.string()));
    std::ifstream in(file);
    const Json written = Json::parse(in);
    EXPECT_EQ(written["grid"], CaptureState()["grid"]);
    std::filesystem::remove(file);

    EXPECT_FALSE(
        WriteStateSnapshot((file.parent_path() / "no such folder" / "state.json").string()));
    EXPECT_FALSE(puzzle.world.Errors().empty());
}

}  // namespace
