// A level scene and its templates through the real loader, and a whole level played with
// fingers from the first button press to the win window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PuzzleWorld.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Template.h"
#include "engine/ui/Sprite.h"
#include "game/blocks/BlockPreset.h"
#include "game/blocks/RagdollController.h"

namespace {

using engine::Vector3;
using puzzle_test::PuzzleWorld;

// Loads one scene that sets the puzzle components' fields from JSON and reads them back. It mixes
// plain values with assets, templates and references by object path, including references to
// objects that appear later in the scene or are children of the one being loaded.
TEST(PuzzleSceneData, EveryFieldOfThePuzzleComponentsLoadsFromSceneData) {
    PuzzleWorld puzzle;
    // Registered before the scene is loaded so that the icon preset has a sprite to resolve to.
    engine::SpriteLibrary::Register(std::make_shared<engine::Sprite>("PuzzleIcon", 4, 4));
    puzzle.world.LoadScene(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Anchor"},
        {"name": "Grid", "components": [{"type": "GridManager",
            "CellSize": [2, 1, 0.5], "StarPosition": [1, 2, 3], "ShowCellsGizmos": true,
            "AcceptableDistanceToCell": 0.75,
            "Blocks": [{"asset": "PuzzleTest/Single"}, {"asset": "PuzzleTest/Icon"}],
            "CellMeshPref": {"template": "PuzzleTest/Tile"},
            "CompleteButton": {"ref": "Canvas/Complete"},
            "Grid": {"Rows": [{"Columns": [{"Active": true}, {"Active": false}]},
                              {"Columns": null}, {"Columns": [{"Active": true}]}]}}]},
        {"name": "Touch", "components": [{"type": "TouchInput",
            "ScreenDepth": {"Conversion": "HeightPlane", "Camera": {"ref": "Cam"},
                            "Distance": 1.5}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bar", "components": [{"type": "BlockUI", "Content": {"ref": "Canvas/Bar"}}]},
            {"name": "Complete", "components": [{"type": "Image"}, {"type": "Button"}]}]},
        {"name": "Block", "components": [
            {"type": "Block", "destination": {"ref": "Anchor"}, "destinationOffset": [1, 0, 0],
             "offset": [0, 0.5, 0], "damping": 12, "linear": 3, "ignoreZ": true,
             "continuous": true, "setPositionOnStart": false,
             "BlockCells": [[0, 0], [1, 0, 2], {"gridPosition": {"row": 2, "column": 1}}],
             "CellSize": [0.5, 0.5, 0.5], "ShowCellsGizmos": true, "BlockMesh": {"ref": "Block/Mesh"},
             "BrokenGlass": [{"ref": "Block/Mesh"}], "Ragdoll": {"ref": "Block/Character"},
             "HighlightBlockPrefab": {"template": "PuzzleTest/Marker"}, "ID": 4}],
         "children": [
            {"name": "Mesh", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
            {"template": "PuzzleTest/Character"}]}
    ]})");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(puzzle.world.Errors().empty()) << puzzle.world.Errors().front();

    GridManager& grid = *GridManager::Instance;
    EXPECT_EQ(grid.CellSize, Vector3(2, 1, 0.5f));
    EXPECT_EQ(grid.StarPosition, Vector3(1, 2, 3));
    EXPECT_TRUE(grid.ShowCellsGizmos);
    EXPECT_FLOAT_EQ(grid.AcceptableDistanceToCell, 0.75f);
    ASSERT_EQ(grid.Blocks.size(), 2u);
    EXPECT_EQ(grid.Blocks[1]->Icon, engine::SpriteLibrary::Find("PuzzleIcon"));
    EXPECT_TRUE(grid.Blocks[0]->BlockPrefab);
    EXPECT_TRUE(grid.CellMeshPref);
    EXPECT_EQ(grid.CompleteButton.get(),
              puzzle.world.Find("Canvas/Complete")->GetComponent<engine::Button>());
    // The null Columns entry reads as an empty row: it yields no cell but keeps index 1, so the
    // last row's cell is at row 2.
    EXPECT_EQ(grid.Grid.ActivePositions(), (std::vector<GridPosition>{{0, 0, 0}, {2, 0, 0}}));

    auto* touch = puzzle.world.Find("Touch")->GetComponent<TouchInput>();
    EXPECT_EQ(touch->ScreenDepth.Conversion, engine::ScreenDepth::Kind::HeightPlane);
    EXPECT_EQ(touch->ScreenDepth.Camera.get(),
              puzzle.world.Find("Cam")->GetComponent<engine::Camera>());
    EXPECT_FLOAT_EQ(touch->ScreenDepth.Distance, 1.5f);
    EXPECT_EQ(BlockUI::Instance->Content.get(), puzzle.world.Find("Canvas/Bar"));

    auto* block = puzzle.world.Find("Block")->GetComponent<Block>();
    EXPECT_EQ(block->destination.get(), puzzle.world.Find("Anchor"));
    EXPECT_EQ(block->destinationOffset, Vector3(1, 0, 0));
    EXPECT_EQ(block->offset, Vector3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(block->damping, 12);
    EXPECT_FLOAT_EQ(block->linear, 3);
    EXPECT_TRUE(block->ignoreZ);
    EXPECT_TRUE(block->continuous);
    EXPECT_FALSE(block->setPositionOnStart);
    ASSERT_EQ(block->BlockCells.size(), 3u);
    // Block cells can be written as [row, column], as [row, column, tier] or as an object with a
    // gridPosition; a tier that is left out reads as 0.
    EXPECT_EQ(block->BlockCells[1].GridPosition(), GridPosition(1, 0, 2));
    EXPECT_EQ(block->BlockCells[2].GridPosition(), GridPosition(2, 1, 0));
    EXPECT_EQ(block->CellSize, Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(block->ShowCellsGizmos);
    EXPECT_EQ(block->BlockMesh.get(), puzzle.world.Find("Block/Mesh"));
    ASSERT_EQ(block->BrokenGlass.size(), 1u);
    EXPECT_TRUE(block->BrokenGlass[0]);
    EXPECT_EQ(block->Ragdoll.get(),
              puzzle.world.Find("Block/Character")->GetComponent<RagdollController>());
    EXPECT_EQ(block->ID, 4);
    // Fatal on a mismatch, because the first marker is dereferenced right after.
    ASSERT_EQ(block->HighlightBlocks().size(), 3u) << "one marker per cell, made at creation";
    const HighlightBlock& marker = *block->HighlightBlocks()[0];
    EXPECT_EQ(marker.HighlightColor, engine::Color::FromBytes(0x40, 0xE0, 0x60));
    EXPECT_EQ(marker.WrongHighlightColor, engine::Color::FromBytes(0xE0, 0x40, 0x30));
    EXPECT_FALSE(marker.MeshRenderer->enabled()) << "hidden until the first preview";

    auto* button = puzzle.world.Instantiate("UI/BlockButton")->GetComponent<BlockButton>();
    EXPECT_EQ(button->Image.get(), button->GetComponent<engine::Image>());
    EXPECT_EQ(button->HighlightAnimator.get(), button->GetComponent<engine::Animator>());
    // The library is shared beyond this test, so the icon is taken out again before other tests
    // run.
    engine::SpriteLibrary::Clear();
}

// Malformed puzzle data must fail with an error that gives the file, the JSON path of the exact
// element and what was expected there. In the first case [0, 0] is fine and [1] lacks a column, so
// the path ends in /BlockCells/1. The expected text is matched as a part of the message, not as a
// whole.
TEST(PuzzleSceneData, BadPuzzleDataNamesWhereItIs) {
    struct Case {
        const char* component;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Block", "BlockCells": [[0, 0], [1]]})", "/BlockCells/1", "[row, column]"},
        {R"({"type": "Block", "BlockCells": ["#"]})", "/BlockCells/0", "offset"},
        {R"({"type": "GridManager", "Grid": ["#x"]})", "/Grid/0", "'#' (cell) and '.' (hole)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // A new world for each case, so nothing left from one failed load can affect the next.
        PuzzleWorld puzzle;
        // The component is wrapped as the first one of the first object, which is what fixes the
        // /objects/0/components/0 prefix checked below.
        const std::string scene =
            std::string(R"({"objects": [{"name": "B", "components": [)") + c.component + "]}]}";
        try {
            puzzle.world.LoadScene(scene, "Bad.json");
            // Non-fatal, so the remaining cases still run when one loads by mistake.
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.file(), "Bad.json");
            EXPECT_EQ(error.jsonPath(), std::string("/objects/0/components/0") + c.path);
            EXPECT_NE(error.expected().find(c.expected), std::string::npos) << error.what();
        }
        // Matters most for the grid case, where the load fails inside the manager's own data: no
        // instance may remain installed.
        EXPECT_EQ(GridManager::Instance.get(), nullptr) << "nothing half-built";
    }
}

// Plays one level in a single run, so each step depends on the state the one before it left. It
// places and removes a pair, tries a drop that does not fit, then fills the grid and waits for the
// win window.
TEST(PuzzleLevel, PlaysTheLevelFromTheFirstButtonPressToTheWinWindow) {
    PuzzleWorld puzzle;
    puzzle.LoadLevel();
    ASSERT_TRUE(puzzle.world.Errors().empty()) << puzzle.world.Errors().front();

    // Removes a placed block by a long press. The hold takes 0.65 s and the shrink 0.5 s, 1.15 s
    // together, so the 1.2 s press outlasts both; the extra 0.3 s after lifting lets the rest
    // settle.
    auto holdOut = [&](int row, int column) {
        puzzle.Down(puzzle.CellScreen(row, column));
        puzzle.world.StepSeconds(1.2);
        puzzle.Up(puzzle.CellScreen(row, column));
        puzzle.world.StepSeconds(0.3);
    };
    // Tells whether a block's button is available again: it is hidden while the block is placed
    // and returns when the block is removed or its drop fails.
    auto shown = [&](int id) { return puzzle.bar().GetButtonById(id)->gameObject().activeSelf(); };

    puzzle.DragBlock(0, 0, 1);  // a pair that would leave (0, 0) on its own
    puzzle.world.StepSeconds(0.6);
    // The level has five cells and a pair covers two of them: 2 / 5 is 40 percent.
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 40);
    EXPECT_FALSE(shown(0));
    holdOut(0, 1);
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 0);
    EXPECT_TRUE(shown(0));

    puzzle.DragBlock(2, 1, 1);
    puzzle.DragBlock(1, 1, 0);  // onto the single: does not fit, and comes back
    puzzle.world.StepSeconds(0.6);
    // Only the single is left. The refused pair is gone from the level and its button is back,
    // while the single's button stays hidden.
    EXPECT_EQ(puzzle.Blocks().size(), 1u);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    holdOut(1, 1);
    EXPECT_TRUE(puzzle.Blocks().empty());

    puzzle.DragBlock(0, 0, 0);
    puzzle.DragBlock(1, 1, 0);
    // Both pairs are down, four of five cells or 80 percent, and the level can be completed by
    // button. Once the last drop reaches 100 percent, the button is switched off again.
    EXPECT_TRUE(puzzle.completeButton().interactable);
    puzzle.DragBlock(2, 0, 2);
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 100);
    EXPECT_FALSE(puzzle.completeButton().interactable);
    puzzle.world.StepSeconds(0.3);
    for (int id = 0; id < 3; ++id) {
        EXPECT_FALSE(shown(id));
    }

    // The step limit makes a win that never arrives fail the test instead of looping for ever.
    ASSERT_TRUE(puzzle.world.StepUntil([&] { return !puzzle.WinReports().empty(); }, 400));
    // The report comes before the window has finished fading in, so the alpha is read a little
    // later.
    puzzle.world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(puzzle.winWindow().alpha, 1.0f);
    EXPECT_EQ(StaticManager::starsCollected, 3);
    EXPECT_EQ(puzzle.Plays(SoundManager::kBlowClip), 3);
    // The blocks stay in the level after the win, and their characters must have been told to
    // dance.
    for (Block* block : puzzle.Blocks()) {
        EXPECT_TRUE(block->Ragdoll->animator->IsTriggerSet("Dance"));
    }
    EXPECT_TRUE(puzzle.world.Errors().empty());
}

}  // namespace
