/*
 * Follows a block from the press that spawns it, through the preview over the grid, to a drop that
 * either fills cells or sends it back to its button. BlockTest drives a complete level with finger
 * input and records the set and deleted events, so sounds, markers, cells and buttons can be
 * compared after each drop. FollowStepTest uses no level: it gives bare blocks a target and steps
 * the engine frame by frame to check the movement arithmetic.
 */
#include "game/blocks/Block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PuzzleWorld.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using puzzle_test::PuzzleWorld;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The level of PuzzleWorld with the block events recorded.
class BlockTest : public ::testing::Test {
protected:
    BlockTest() {
        // Loaded before the handlers are connected, so nothing raised during loading is counted.
        puzzle.LoadLevel();
        // The handlers capture the fixture and write to its members, so they may only run while it
        // exists.
        setConnection = Block::OnBlockSet.Connect([this](Block& block) { set.push_back(&block); });
        deletedConnection = Block::OnBlockDeleted.Connect([this] { ++deleted; });
    }

    /// Presses a button and holds the finger there: the new block is the only unplaced one.
    Block* Press(int buttonId) {
        puzzle.Down(puzzle.ButtonScreen(buttonId));
        // Finds the new block by its unplaced state, so earlier blocks must have been dropped
        // first. The result is null when the press spawned nothing.
        for (Block* block : puzzle.Blocks()) {
            if (!block->Placed()) {
                return block;
            }
        }
        return nullptr;
    }
    /// Moves the held finger and lets the block take the point as its target.
    void Hover(Vector2 screen) {
        puzzle.Move(screen);
        puzzle.world.Step();
    }

    // A copy of what a marker looks like at one moment, which stays readable after the marker
    // moves or is destroyed.
    struct Marker {
        bool shown;
        engine::Color color;
        Vector3 position;
        Vector3 scale;
    };
    static std::vector<Marker> Markers(const Block& block) {
        std::vector<Marker> markers;
        // Keeps the order of the block's markers, which follows its cells: marker j belongs to
        // target cell j.
        for (const engine::Ref<HighlightBlock>& marker : block.HighlightBlocks()) {
            engine::MeshRenderer& renderer = *marker->MeshRenderer;
            markers.push_back({renderer.enabled(), renderer.material().color(),
                               marker->transform().position(), marker->transform().localScale()});
        }
        return markers;
    }

    PuzzleWorld puzzle;
    std::vector<Block*> set;
    int deleted = 0;
    engine::Connection setConnection, deletedConnection;

    // The colours for a target that fits and for one that is occupied or missing. They are
    // compared exactly, so a change of either colour in the game must be repeated here.
    static constexpr engine::Color kRight = engine::Color::FromBytes(0x40, 0xE0, 0x60);
    static constexpr engine::Color kWrong = engine::Color::FromBytes(0xE0, 0x40, 0x30);
};

TEST_F(BlockTest, APressSpawnsTheBlockUnderTheFingerScalingInWhileItsButtonHides) {
    const Vector2 press = puzzle.ButtonScreen(1);
    Block* block = Press(1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(puzzle.Blocks().size(), 1u);
    EXPECT_EQ(block->ID, 1);
    EXPECT_FALSE(block->Placed());
    EXPECT_EQ(puzzle.Plays(SoundManager::kTapClip), 1);
    // On the ground plane of the cell centres, under the press.
    const Vector3 spawned = block->transform().position();
    EXPECT_FLOAT_EQ(spawned.y, 0.5f);
    // Projecting the position back to the screen shows that the block lies under the finger
    // without repeating the calculation that put it there.
    const Vector2 onScreen = puzzle.ScreenOf(spawned);
    EXPECT_NEAR(onScreen.x, press.x, 1e-3);
    EXPECT_NEAR(onScreen.y, press.y, 1e-3);
    // Checked before any further step: the block starts at nothing and only grows with time.
    EXPECT_EQ(block->transform().localScale(), Vector3(0, 0, 0));
    ExpectNear(block->CellSize, {1, 1, 1});
    // The markers exist from the start but stay hidden while no cell is in reach.
    ASSERT_EQ(block->HighlightBlocks().size(), 2u);
    for (const Marker& marker : Markers(*block)) {
        EXPECT_FALSE(marker.shown);
    }

    // At 0.3 s the button's hide is over while the block is still growing, which shows that the
    // two run for different times.
    puzzle.world.StepSeconds(0.3);
    engine::GameObject& button = puzzle.bar().GetButtonById(1)->gameObject();
    EXPECT_FALSE(button.activeSelf());
    EXPECT_TRUE(puzzle.bar().GetButtonById(0)->gameObject().activeSelf());
    const float midway = block->transform().localScale().x;
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 1.0f);
    puzzle.world.StepSeconds(0.5);
    ExpectNear(block->transform().localScale(), {1, 1, 1});
}

TEST_F(BlockTest, PreviewShowsEachTargetCellFittingOrNotAndHidesOutOfReach) {
    puzzle.DragBlock(2, 0, 1);  // a single block takes (0, 1)
    Block* pair = Press(0);
    ASSERT_NE(pair, nullptr);

    struct Case {
        const char* what;
        int row, column;
        std::vector<engine::Color> colors;
    };
    const Case cases[] = {
        {"both free", 1, 0, {kRight, kRight}},
        {"the second target occupied", 0, 0, {kRight, kWrong}},
        {"the second target missing from the layout", 1, 1, {kRight, kWrong}},
        {"the first target occupied, the second free", 0, 1, {kWrong, kRight}},
    };
    // One block is held through all the cases, so each hover must also replace the colours left by
    // the one before. At (0, 0), for example, the targets are (0, 0), which is free, and (0, 1),
    // which the single block holds.
    for (const Case& c : cases) {
        Hover(puzzle.CellScreen(c.row, c.column));
        const std::vector<Marker> markers = Markers(*pair);
        ASSERT_EQ(markers.size(), 2u);
        for (int j = 0; j < 2; ++j) {
            EXPECT_TRUE(markers[j].shown) << c.what;
            EXPECT_EQ(markers[j].color, c.colors[j]) << c.what << ", marker " << j;
            // Just above the floor of its target cell, a tenth of a cell in size, also where
            // there is no cell.
            const Vector3 centre =
                puzzle.grid().GetCellPositionByGridPosition({c.row, c.column + j, 0});
            ExpectNear(markers[j].position, {centre.x, 0.025f, centre.z});
            ExpectNear(markers[j].scale, {0.1f, 0.1f, 0.1f});
        }
    }
    Hover(puzzle.CellScreen(4, 0));  // out of reach of every cell
    for (const Marker& marker : Markers(*pair)) {
        EXPECT_FALSE(marker.shown);
    }
}

TEST_F(BlockTest, ADropOnAFitOccupiesTheCellsAndMovesTheBlockIntoItsCell) {
    Block* block = Press(0);
    // Lifted well within the scale-in, a little off the cell centre.
    const Vector2 target = puzzle.CellScreen(1, 0) + Vector2(20, -15);
    Hover(target);
    // The drop empties the block's own list, so the markers have to be copied first to learn what
    // became of them.
    std::vector<engine::Ref<HighlightBlock>> markers = block->HighlightBlocks();
    puzzle.Up(target);
    // Confirms that the drop really happens during the scale-in, the case in which growth and
    // slide overlap.
    EXPECT_LT(block->transform().localScale().x, 0.5f);

    EXPECT_TRUE(block->Placed());
    EXPECT_EQ(set, std::vector<Block*>{block});
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(puzzle.Plays(SoundManager::kBlockPlacedClip), 1);
    EXPECT_EQ(puzzle.Plays(SoundManager::kBlockBackClip), 0);
    EXPECT_TRUE(puzzle.grid().GetCellByGridPosition({1, 0, 0})->Occupied);
    EXPECT_TRUE(puzzle.grid().GetCellByGridPosition({1, 1, 0})->Occupied);
    EXPECT_TRUE(block->HighlightBlocks().empty());
    for (const engine::Ref<HighlightBlock>& marker : markers) {
        EXPECT_FALSE(marker) << "markers are destroyed with the drop";
    }

    const Vector3 cell = puzzle.grid().GetCellPositionByGridPosition({1, 0, 0});
    const Vector3 dropped = block->transform().position();
    puzzle.world.StepSeconds(0.25);
    const Vector3 midway = block->transform().position();
    // Halfway through, the block must have left the drop point and not yet reached the cell, which
    // rules out both a jump and a late start.
    EXPECT_GT(glm::distance(midway, dropped), 0.01f);
    EXPECT_GT(glm::distance(midway, cell), 0.01f);
    puzzle.world.StepSeconds(0.26);
    // An exact comparison: the slide ends on the cell's position itself and not merely close to
    // it.
    EXPECT_EQ(block->transform().position(), cell);
    // About 0.8 s after the drop the growth is complete too, so starting the slide did not cut it
    // short.
    puzzle.world.StepSeconds(0.3);
    ExpectNear(block->transform().localScale(), {1, 1, 1});
    // The pair covers two of the five cells of the level, hence 40 %.
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 40);
}

TEST_F(BlockTest, ADropThatDoesNotFitDeletesTheBlockAndBringsItsButtonBack) {
    puzzle.DragBlock(2, 0, 0);  // a single block takes (0, 0)
    struct Case {
        const char* what;
        Vector2 screen;
    };
    // In the last case the point is 0.49 from the centre of (0, 0) and 0.51 from (0, 1). The pair
    // would fit from (0, 1), so this shows that the nearest cell is chosen first and its
    // occupation decides, with no search for a better neighbour.
    const Case cases[] = {
        {"a target missing", puzzle.CellScreen(0, 2)},
        {"out of reach of every cell", puzzle.CellScreen(3, 3)},
        // Nearest to the occupied cell, though the free one is only a little farther.
        {"onto an occupied start cell", puzzle.ScreenOf({0.49f, 0.5f, 0})},
    };
    for (const Case& c : cases) {
        // The counters keep growing from case to case, so each round compares against its own
        // starting values.
        const int deletedBefore = deleted;
        const int backBefore = puzzle.Plays(SoundManager::kBlockBackClip);
        const int hapticsBefore = puzzle.LightHaptics();
        const int fill = puzzle.grid().IsGridCompleted();
        Block* block = Press(0);
        ASSERT_NE(block, nullptr) << c.what;
        // The raw pointer must not be used after the drop destroys the block; the Ref can still be
        // asked whether it is there.
        engine::Ref<Block> ref(block);
        std::vector<engine::Ref<HighlightBlock>> markers = block->HighlightBlocks();
        Hover(c.screen);
        puzzle.Up(c.screen);

        EXPECT_FALSE(ref) << c.what;
        for (const engine::Ref<HighlightBlock>& marker : markers) {
            EXPECT_FALSE(marker) << c.what;
        }
        EXPECT_EQ(deleted, deletedBefore + 1) << c.what;
        EXPECT_EQ(puzzle.Plays(SoundManager::kBlockBackClip), backBefore + 1) << c.what;
        EXPECT_EQ(puzzle.LightHaptics(), hapticsBefore + 1) << c.what;
        EXPECT_EQ(puzzle.grid().IsGridCompleted(), fill) << c.what;
        // The button was still shrinking away; it comes back to full size.
        engine::GameObject& button = puzzle.bar().GetButtonById(0)->gameObject();
        EXPECT_TRUE(button.activeSelf()) << c.what;
        puzzle.world.StepSeconds(0.3);
        EXPECT_TRUE(button.activeSelf()) << c.what;
        ExpectNear(button.transform().localScale(), {1, 1, 1});
    }
    // The event list holds the single block from the start of the test, so none of the three
    // refused drops raised the set event.
    EXPECT_EQ(set.size(), 1u) << "only the first, fitting drop is a set block";
    EXPECT_EQ(puzzle.Plays(SoundManager::kBlockPlacedClip), 1);
}

// The third number of a grid position is the tier. The second cell of this block sits one tier
// above the first, where the level has no cell, so it is refused although its row and column
// exist.
TEST_F(BlockTest, ACellAboveTheGridNeverFits) {
    engine::ObjectTemplate tower = engine::TemplateFromJson(engine::Json::parse(R"({
        "name": "Tower", "layer": "Block",
        "components": [{"type": "Block", "BlockCells": [[0, 0, 0], [0, 0, 1]],
                        "HighlightBlockPrefab": {"template": "PuzzleTest/Marker"}}]})"),
                                                            "BlockTest/Tower");
    Block* block = engine::InstantiateComponent<Block>(tower);
    ASSERT_NE(block, nullptr);
    puzzle.world.Step();
    block->SetPosition(puzzle.grid().GetCellPositionByGridPosition({0, 0, 0}));
    // Read without a step in between: SetPosition colours the markers itself.
    const std::vector<Marker> markers = Markers(*block);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].color, kRight);
    EXPECT_EQ(markers[1].color, kWrong);
    engine::Ref<Block> ref(block);
    block->SetToGrid(puzzle.grid().GetCellPositionByGridPosition({0, 0, 0}));
    puzzle.world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(deleted, 1);
    // The lower cell would have fitted, but a refused block must not occupy part of its targets.
    EXPECT_EQ(puzzle.grid().IsGridCompleted(), 0);
}

// The follow step on its own: a block made in code, given targets directly.
class FollowStepTest : public ::testing::Test {
protected:
    FollowStepTest() { RunningGame::ResetClassWideState(); }
    ~FollowStepTest() override {
        // Done before the reset and while the engine still exists, so blocks are destroyed with
        // their world intact.
        world.DestroyEverything();
        RunningGame::ResetClassWideState();
    }
    engine::Engine world;  // 1/120 s frames
};

TEST_F(FollowStepTest, DampsTowardsTheTargetWithExtraSpeedAndItsOptions) {
    // Must equal the engine's frame time, since the expected values below are calculated from it.
    const float dt = 1.0f / 120.0f;
    // The share of the remaining distance covered in one frame: 1 - exp(-25/120) is about 0.188,
    // so x goes from 0 to about 1.88 on the way to 10.
    const float defaultFactor = 1.0f - std::exp(-25.0f * dt);
    struct Case {
        const char* what;
        float damping, linear;
        bool ignoreZ, continuous;
        Vector3 offset;
        int frames;
        Vector3 expected;
    };
    // From (0, 0, 0) towards the target (10, 0, 4).
    const Case cases[] = {
        {"default damping", 25, 0, false, false, {0, 0, 0}, 1, Vector3(10, 0, 4) * defaultFactor},
        {"no new target, no step",
         25,
         0,
         false,
         false,
         {0, 0, 0},
         3,
         Vector3(10, 0, 4) * defaultFactor},
        {"continuous keeps following",
         25,
         0,
         false,
         true,
         {0, 0, 0},
         2,
         Vector3(10, 0, 4) * (1 - (1 - defaultFactor) * (1 - defaultFactor))},
        {"negative damping jumps", -1, 0, false, false, {0, 0, 0}, 1, {10, 0, 4}},
        {"zero damping, linear speed only",
         0,
         120 * 5.0f,
         false,
         false,
         {0, 0, 0},
         1,
         glm::normalize(Vector3(10, 0, 4)) * 5.0f},
        {"linear never passes the target", 0, 120 * 50.0f, false, false, {0, 0, 0}, 1, {10, 0, 4}},
        {"ignoreZ keeps z", -1, 0, true, false, {0, 0, 0}, 1, {10, 0, 0}},
        {"offset moves the target", -1, 0, false, false, {1, 2, 3}, 1, {11, 2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* block = world.CreateObject(c.what)->AddComponent<Block>();
        block->damping = c.damping;
        block->linear = c.linear;
        block->ignoreZ = c.ignoreZ;
        block->continuous = c.continuous;
        block->offset = c.offset;
        // The start frame runs before the target is set, so the frames counted below are exactly
        // the ones that can move the block.
        world.Frame();  // start
        block->SetPosition({10, 0, 4});
        for (int i = 0; i < c.frames; ++i) {
            world.Frame();
        }
        ExpectNear(block->transform().position(), c.expected);
        world.Destroy(&block->gameObject());
    }
}

TEST_F(FollowStepTest, ADestinationIsReadAgainEveryStepUntilANewTargetArrives) {
    engine::GameObject* anchor = world.CreateObject("Anchor");
    anchor->transform().SetPosition({5, 0, 0});
    anchor->transform().SetLocalScale({2, 2, 2});
    auto* block = world.CreateObject("Block")->AddComponent<Block>();
    block->destination = anchor;
    block->destinationOffset = {1, 0, 0};
    // Negative damping jumps straight to the target, which allows the exact comparisons below.
    block->damping = -1;
    block->continuous = true;
    world.Frame();
    // The offset is measured in the anchor's own space, so its scale counts: 5 + 2 x 1 = 7.
    EXPECT_EQ(block->transform().position(), Vector3(7, 0, 0));
    anchor->transform().SetPosition({0, 0, 3});
    world.Frame();
    // Nobody gave the block a new target, yet it follows the moved anchor: 0 + 2 x 1 = 2 in x, and
    // 3 in z.
    EXPECT_EQ(block->transform().position(), Vector3(2, 0, 3));
    block->SetPosition({-4, 0, 0});
    // An explicit target drops the destination. Otherwise the next step would read the anchor
    // again and pull the block back.
    EXPECT_FALSE(block->destination);
    world.Frame();
    EXPECT_EQ(block->transform().position(), Vector3(-4, 0, 0));
}

}  // namespace
