// The level scenes as shipped: each one built from its file through the asset loader (nothing
// woken), checked against the level designs the puzzles were made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/JsonFile.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/ui/RectTransform.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockButton.h"
#include "game/blocks/BlockPreset.h"
#include "game/blocks/GridManager.h"
#include "game/blocks/HighlightBlock.h"
#include "game/blocks/TouchInput.h"
#include "game/bot/ControlRole.h"
#include "game/content/GameContent.h"
#include "game/content/LevelDesigns.h"
#include "game/content/Palette.h"
#include "game/runtime/GameTypes.h"
#include "game/ui/Tutorial.h"
#include "support/TestWorld.h"

namespace {

// Builds shipped scenes and block templates into one test world. A test calls BuildLevel, then
// BuildBlock for the presets it wants to inspect, and DiscardBuilt before moving to the next
// level. The world is declared ahead of the builders, so it is destroyed after them, which matters
// because they were created from its engine.
class LevelScenesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the component types and game content are
    // registered by the time a scene file names them.
    static void SetUpTestSuite() {
        RegisterAllTypes();
        RegisterGameContent();
    }

    /// Builds scene `index` without waking it; the builder keeps the objects until the test ends.
    GridManager& BuildLevel(std::size_t index) {
        const std::string file =
            std::string(CELLMATES_ASSETS_DIR) + "/scenes/Level_" + std::to_string(index) + ".json";
        builder_ = std::make_unique<engine::ObjectBuilder>(world_.engine());
        builder_->BuildScene(engine::ReadJsonFile(file), file);
        // Searches the whole engine rather than the scene just built. A scene left over from an
        // earlier call could supply its own grid, so loops over levels discard between builds.
        GridManager* grid = world_.engine().FindComponent<GridManager>();
        EXPECT_NE(grid, nullptr) << file;
        return *grid;
    }

    /// The block a preset spawns, built from its template and kept until the test ends.
    const Block& BuildBlock(const BlockPreset& preset) {
        // The builder reference is used within this call alone, since a later emplace_back may
        // move the vector's elements. The builder itself sits behind a unique_ptr and stays put,
        // along with the block it made.
        auto& builder =
            blockBuilders_.emplace_back(std::make_unique<engine::ObjectBuilder>(world_.engine()));
        engine::GameObject& root = builder->BuildTemplate(*preset.BlockPrefab, nullptr);
        const Block* block = root.GetComponent<Block>();
        EXPECT_NE(block, nullptr) << preset.BlockPrefab->resourcePath;
        EXPECT_EQ(root.layer, engine::Layers::NameToLayer("Block"));
        return *block;
    }

    /// Removes what the last BuildLevel and BuildBlock calls made.
    void DiscardBuilt() {
        // Blocks go before the scene whose presets they were built from. Clearing the list and
        // resetting the builder makes a second call do nothing, as happens when TearDown follows a
        // loop that has already discarded.
        for (auto& builder : blockBuilders_) {
            builder->Discard();
        }
        blockBuilders_.clear();
        if (builder_) {
            builder_->Discard();
            builder_.reset();
        }
    }

    // GoogleTest calls this even after a fatal assertion has left the test body early, so a level
    // abandoned in mid-loop is still discarded while the world exists.
    void TearDown() override { DiscardBuilt(); }

    TestWorld world_{TestWorldOptions{.assetRoot = CELLMATES_ASSETS_DIR}};
    std::unique_ptr<engine::ObjectBuilder> builder_;
    std::vector<std::unique_ptr<engine::ObjectBuilder>> blockBuilders_;
};

// Keeps the order of BlockCells, so comparing the result with a design's cells checks order as
// well as content.
std::vector<GridPosition> Offsets(const Block& block) {
    std::vector<GridPosition> cells;
    for (const Cell& cell : block.BlockCells) {
        cells.push_back(cell.GridPosition());
    }
    return cells;
}

TEST_F(LevelScenesTest, TheBuildListIsTheTenLevelsInOrder) {
    std::vector<engine::BuildEntry> build = engine::ReadBuildList();
    // The expected length comes from the designs, so a level added there without a build entry
    // fails here. It must be fatal, or a longer list than the designs would go on being compared.
    ASSERT_EQ(build.size(), LevelDesigns().size());
    for (std::size_t i = 0; i < build.size(); ++i) {
        EXPECT_EQ(build[i].name, "Level_" + std::to_string(i));
    }
}

TEST_F(LevelScenesTest, EachSceneHasTheLayoutAndTheBlocksOfItsDesign) {
    for (std::size_t level = 0; level < LevelDesigns().size(); ++level) {
        SCOPED_TRACE("Level_" + std::to_string(level));
        const LevelDesign& design = LevelDesigns()[level];
        GridManager& grid = BuildLevel(level);
        // Compares the full lists of active cells, so a hole in the wrong place fails even when
        // the number of cells agrees.
        EXPECT_EQ(grid.Grid.ActivePositions(), design.grid().ActivePositions());
        // Fatal because the loop below indexes grid.Blocks by the design's block numbers.
        ASSERT_EQ(grid.Blocks.size(), design.blocks.size());
        for (std::size_t b = 0; b < design.blocks.size(); ++b) {
            SCOPED_TRACE("block " + std::to_string(b));
            const BlockPreset& preset = *grid.Blocks[b];
            ASSERT_TRUE(preset.Icon);
            // Ties the preset to the icon registered under its level and block number: block 2 of
            // level 3 needs "block/3/2". Two presets swapped in the scene file would show up here.
            EXPECT_EQ(preset.Icon->name(),
                      "block/" + std::to_string(level) + "/" + std::to_string(b));
            EXPECT_EQ(Offsets(BuildBlock(preset)), design.blocks[b].cells);
        }
        DiscardBuilt();
    }
}

// A block shows above the finger (further from the viewer) but stays on the plane the finger is
// read on, and that plane runs through the cell centres, or drops would land off the grid.
TEST_F(LevelScenesTest, FingersAreReadOnThePlaneOfTheCellCentresAndBlocksShowAboveThem) {
    for (std::size_t level = 0; level < LevelDesigns().size(); ++level) {
        SCOPED_TRACE("Level_" + std::to_string(level));
        GridManager& grid = BuildLevel(level);
        const TouchInput* touch = world_.engine().FindComponent<TouchInput>();
        ASSERT_NE(touch, nullptr);
        EXPECT_EQ(touch->ScreenDepth.Conversion, engine::ScreenDepth::Kind::HeightPlane);
        // Any cell would do if the grid is flat; the origin cell's height stands for the plane on
        // which fingers are read.
        EXPECT_FLOAT_EQ(touch->ScreenDepth.Distance,
                        grid.GetCellPositionByGridPosition(GridPosition(0, 0, 0)).y);
        // The grid's middle is where the camera rig looks from.
        const std::vector<GridPosition> cells = grid.Grid.ActivePositions();
        const int rows = static_cast<int>(LevelDesigns()[level].layout.size());
        // Rows may differ in length, so the widest one sets the column count: {"###", "####"}
        // gives 4.
        int columns = 0;
        for (const std::string& row : LevelDesigns()[level].layout) {
            columns = std::max(columns, static_cast<int>(row.size()));
        }
        const engine::Vector3 first = grid.GetCellPositionByGridPosition(GridPosition(0, 0, 0));
        const engine::Vector3 last =
            grid.GetCellPositionByGridPosition(GridPosition(rows - 1, columns - 1, 0));
        // Opposite corners that add up to zero lie symmetrically about the world origin. With
        // three columns one unit apart the centres would be at -1, 0 and 1, and the outer two
        // cancel. The tolerance absorbs float rounding.
        EXPECT_NEAR(first.x + last.x, 0.0f, 1e-5f);
        EXPECT_NEAR(first.z + last.z, 0.0f, 1e-5f);
        for (const auto& preset : grid.Blocks) {
            const Block& block = BuildBlock(*preset);
            // Any height here would lift the block off the plane the finger is read on. The shift
            // away from the viewer goes into z instead, bounded below by zero and above by a limit
            // tied to the grid's own snapping distance.
            EXPECT_EQ(block.offset.y, 0.0f);
            EXPECT_GT(block.offset.z, 0.0f);
            EXPECT_LT(block.offset.z, grid.AcceptableDistanceToCell + 0.5f);
        }
        DiscardBuilt();
    }
}

TEST_F(LevelScenesTest, HintMarkersSitOnTheCellsTheHintedBlockCovers) {
    for (std::size_t level = 0; level < LevelDesigns().size(); ++level) {
        SCOPED_TRACE("Level_" + std::to_string(level));
        const LevelDesign& design = LevelDesigns()[level];
        GridManager& grid = BuildLevel(level);
        const Tutorial* tutorial = world_.engine().FindComponent<Tutorial>();
        ASSERT_NE(tutorial, nullptr);
        // A level without a hint must have an empty marker list, so markers copied over from
        // another scene are caught.
        if (!design.hint) {
            EXPECT_TRUE(tutorial->HighlightBlocks.empty());
        } else {
            EXPECT_EQ(tutorial->ButtonIdToHighlight, design.hint->blockId);
            // Sets of x and z make the comparison independent of the order in which markers are
            // listed, and leave height out of it. The floats are compared exactly, so a marker has
            // to sit right on the cell centre, not merely near it.
            std::set<std::pair<float, float>> expected, marked;
            for (const GridPosition& cell : design.HintCells()) {
                const engine::Vector3 centre = grid.GetCellPositionByGridPosition(cell);
                expected.insert({centre.x, centre.z});
            }
            for (const auto& marker : tutorial->HighlightBlocks) {
                ASSERT_TRUE(marker);
                EXPECT_FALSE(marker->activeSelf()) << "hidden until the hint starts";
                const engine::Vector3 p = marker->transform().localPosition();
                marked.insert({p.x, p.z});
            }
            EXPECT_EQ(marked, expected);
        }
        DiscardBuilt();
    }
}

// Every control of the level screen is at least 96 x 96 design pixels, the bar's buttons too.
TEST_F(LevelScenesTest, EveryControlIsLargeEnoughForAFinger) {
    constexpr float kMinimum = 96.0f;
    BuildLevel(0);
    std::set<std::string> roles;
    // Walks the components of the whole engine and picks out controls by type, so a control added
    // to the scene is measured without being listed here. Its role is recorded for the check
    // further down.
    for (engine::Component* component : world_.engine().allComponents()) {
        auto* control = dynamic_cast<ControlRole*>(component);
        if (!control) {
            continue;
        }
        roles.insert(control->role);
        const auto* rect = control->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << control->role;
        EXPECT_GE(rect->sizeDelta().x, kMinimum) << control->role;
        EXPECT_GE(rect->sizeDelta().y, kMinimum) << control->role;
    }
    const std::set<std::string> expected{"start",         "complete",       "claim", "restart",
                                         "settings-open", "settings-close", "sound", "vibration",
                                         "upgrade-0",     "upgrade-1"};
    // std::includes needs both ranges sorted, which std::set provides. Extra roles in the scene
    // are accepted; a missing one fails, so the size checks above cannot pass merely because a
    // control was not found.
    EXPECT_TRUE(std::includes(roles.begin(), roles.end(), expected.begin(), expected.end()));

    // The bar's button comes from its own template, so it is built separately. This local builder
    // is unknown to DiscardBuilt, hence the explicit Discard at the end.
    engine::ObjectBuilder buttonBuilder(world_.engine());
    engine::GameObject& button =
        buttonBuilder.BuildTemplate(*engine::Resources::Load("UI/BlockButton"), nullptr);
    ASSERT_NE(button.GetComponent<BlockButton>(), nullptr);
    const engine::Vector2 size = button.GetComponent<engine::RectTransform>()->sizeDelta();
    EXPECT_GE(size.x, kMinimum);
    EXPECT_GE(size.y, kMinimum);
    buttonBuilder.Discard();
}

// The marker colours are the palette's, whose fit and no-fit pair is checked for every kind of
// colour sight.
TEST_F(LevelScenesTest, CellMarkersUseThePaletteFitAndNoFitColours) {
    engine::ObjectBuilder builder(world_.engine());
    engine::GameObject& marker =
        builder.BuildTemplate(*engine::Resources::Load("Blocks/Marker"), nullptr);
    const HighlightBlock* highlight = marker.GetComponent<HighlightBlock>();
    ASSERT_NE(highlight, nullptr);
    // Both colours are compared with the palette constants, so changing the palette without
    // updating the marker template fails here.
    EXPECT_EQ(highlight->HighlightColor, palette::kFitMarker);
    EXPECT_EQ(highlight->WrongHighlightColor, palette::kNoFitMarker);
    // The template must also have its renderer reference filled in, not just its colours.
    EXPECT_TRUE(highlight->MeshRenderer);
    builder.Discard();
}

}  // namespace
