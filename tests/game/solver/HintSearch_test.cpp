#include "game/solver/HintSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_set>

#include "engine/assets/SceneLoader.h"
#include "game/content/GameContent.h"
#include "game/content/LevelCheck.h"
#include "game/runtime/GameTypes.h"
#include "tests/support/TestWorld.h"

namespace {

// Plays a position the way the grid does: a drop needs a free start cell and free cells under
// the whole block.
class Board {
public:
    explicit Board(PuzzlePosition position) : position_(std::move(position)) {
        cells_.insert(position_.gridCells.begin(), position_.gridCells.end());
        for (const PlacedBlockAt& placed : position_.placed) {
            for (const GridPosition& cell : CellsOf(placed.blockId, placed.start)) {
                covered_.insert(cell);
            }
        }
    }

    std::vector<GridPosition> CellsOf(int block, const GridPosition& start) const {
        std::vector<GridPosition> cells;
        for (const GridPosition& offset : position_.blocks[static_cast<std::size_t>(block)]) {
            cells.push_back(start + offset);
        }
        return cells;
    }
    bool OnGrid(int block) const {
        return std::any_of(position_.placed.begin(), position_.placed.end(),
                           [block](const PlacedBlockAt& p) { return p.blockId == block; });
    }
    bool CanDrop(int block, const GridPosition& start) const {
        if (OnGrid(block) || !cells_.count(start) || covered_.count(start)) {
            return false;
        }
        for (const GridPosition& cell : CellsOf(block, start)) {
            if (!cells_.count(cell) || covered_.count(cell)) {
                return false;
            }
        }
        return true;
    }
    void Drop(int block, const GridPosition& start) {
        ASSERT_TRUE(CanDrop(block, start)) << "block " << block;
        for (const GridPosition& cell : CellsOf(block, start)) {
            covered_.insert(cell);
        }
        position_.placed.push_back({block, start});
    }
    void TakeBack(int block) {
        auto found = std::find_if(position_.placed.begin(), position_.placed.end(),
                                  [block](const PlacedBlockAt& p) { return p.blockId == block; });
        ASSERT_NE(found, position_.placed.end()) << "block " << block << " is not on the grid";
        for (const GridPosition& cell : CellsOf(found->blockId, found->start)) {
            covered_.erase(cell);
        }
        position_.placed.erase(found);
    }
    bool Full() const {
        return covered_.size() == cells_.size() &&
               position_.placed.size() == position_.blocks.size();
    }
    const PuzzlePosition& position() const { return position_; }
    std::size_t CoveredCount() const { return covered_.size(); }

private:
    PuzzlePosition position_;
    std::unordered_set<GridPosition> cells_;
    std::unordered_set<GridPosition> covered_;
};

struct Followed {
    int places = 0;
    int removes = 0;
};

// Follows the hints alone until the grid is full. Every remove comes before the first place:
// once a place hint is followed, the rest must fill the grid, which shows that each place
// hint was part of a full solution that can be played.
Followed FollowHints(Board& board) {
    Followed followed;
    const std::size_t most = board.position().placed.size() + board.position().blocks.size();
    for (std::size_t step = 0; step <= most && !board.Full(); ++step) {
        std::optional<Hint> hint = HintSearch::Solve(board.position());
        if (!hint) {
            ADD_FAILURE() << "no hint on a grid that is not full";
            return followed;
        }
        EXPECT_EQ(hint->cells, board.CellsOf(hint->blockId, hint->start));
        if (hint->kind == Hint::Kind::Remove) {
            EXPECT_EQ(followed.places, 0) << "a place hint led to a dead position";
            board.TakeBack(hint->blockId);
            ++followed.removes;
        } else {
            board.Drop(hint->blockId, hint->start);
            ++followed.places;
        }
    }
    EXPECT_TRUE(board.Full()) << "the hints did not fill the grid";
    return followed;
}

// A position the player can reach: random drops that the grid accepts, and a few blocks taken
// back again. Most of them cannot be finished.
PuzzlePosition RandomPosition(const LevelShape& level, std::mt19937& random) {
    Board board(PuzzlePosition{level.cells, level.blocks, {}});
    std::vector<int> order(level.blocks.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    std::shuffle(order.begin(), order.end(), random);
    const std::size_t tries = std::uniform_int_distribution<std::size_t>(0, order.size())(random);
    for (std::size_t i = 0; i < tries; ++i) {
        std::vector<GridPosition> starts = level.cells;
        std::shuffle(starts.begin(), starts.end(), random);
        for (const GridPosition& start : starts) {
            if (board.CanDrop(order[i], start)) {
                board.Drop(order[i], start);
                break;
            }
        }
    }
    if (!board.position().placed.empty() && random() % 3 == 0) {
        board.TakeBack(board.position().placed.front().blockId);
    }
    return board.position();
}

class HintSearchLevelsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllTypes();
        RegisterGameContent();
    }

    TestWorld world_{TestWorldOptions{.assetRoot = CELLMATES_ASSETS_DIR}};
};

}  // namespace

TEST_F(HintSearchLevelsTest, OnEveryShippedLevelFollowingTheHintsAloneFillsTheGrid) {
    std::mt19937 random(1812);
    int removes = 0;
    int dead = 0;
    const std::vector<engine::BuildEntry> build = engine::ReadBuildList();
    // About 250 random positions in all, spread over the levels, so the sanitizer build stays
    // within its time as levels are added; every level gets its empty board and a few.
    const int trials = std::max(4, 250 / static_cast<int>(build.size()));
    for (const engine::BuildEntry& entry : build) {
        SCOPED_TRACE(entry.name);
        const LevelShape level = ReadLevelShape(entry);
        Board empty(PuzzlePosition{level.cells, level.blocks, {}});
        EXPECT_EQ(FollowHints(empty).removes, 0);
        for (int trial = 0; trial < trials; ++trial) {
            Board board(RandomPosition(level, random));
            SCOPED_TRACE("trial " + std::to_string(trial) + " with " +
                         std::to_string(board.position().placed.size()) + " placed");
            const Followed followed = FollowHints(board);
            removes += followed.removes;
            dead += followed.removes > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(dead, 10) << "too few dead positions to say anything about them";
    EXPECT_GT(removes, dead) << "no dead position needed more than one block taken back";
}

TEST_F(HintSearchLevelsTest, SlicesOfAnySizeFindTheSameHintAsOneGo) {
    std::mt19937 random(77);
    std::vector<engine::BuildEntry> build = engine::ReadBuildList();
    for (const engine::BuildEntry& entry : {build.front(), build.back()}) {
        const LevelShape level = ReadLevelShape(entry);
        for (int trial = 0; trial < 6; ++trial) {
            const PuzzlePosition position = RandomPosition(level, random);
            const std::optional<Hint> whole = HintSearch::Solve(position);
            if (!whole) {
                ASSERT_TRUE(Board(position).Full()) << "no hint only on a full grid";
                continue;
            }
            for (std::int64_t budget : {1, 500, 20000}) {
                HintSearch search(position);
                int slices = 0;
                while (!search.Step(budget)) {
                    ++slices;
                }
                ASSERT_TRUE(search.Result());
                EXPECT_EQ(search.Result()->kind, whole->kind);
                EXPECT_EQ(search.Result()->blockId, whole->blockId);
                EXPECT_EQ(search.Result()->cells, whole->cells);
            }
        }
    }
}

// A block whose cells leave out its origin cell must drop before the block that covers that
// cell: block 1 covers the cell right of its origin, block 0 covers its origin.
TEST(HintSearch, AHintKeepsToAnOrderOfDropsTheGridAccepts) {
    const PuzzlePosition empty{{{0, 0, 0}, {0, 1, 0}}, {{{0, 0, 0}}, {{0, 1, 0}}}, {}};
    std::optional<Hint> first = HintSearch::Solve(empty);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, Hint::Kind::Place);
    EXPECT_EQ(first->blockId, 1) << "block 0 first would cover block 1's only start cell";
    EXPECT_EQ(first->cells, (std::vector<GridPosition>{{0, 1, 0}}));

    // Block 0 on the left cell leaves block 1 no start cell: it has to come back.
    PuzzlePosition blocked = empty;
    blocked.placed = {{0, {0, 0, 0}}};
    std::optional<Hint> back = HintSearch::Solve(blocked);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, Hint::Kind::Remove);
    EXPECT_EQ(back->blockId, 0);
    EXPECT_EQ(back->cells, (std::vector<GridPosition>{{0, 0, 0}}));

    PuzzlePosition full = empty;
    full.placed = {{1, {0, 0, 0}}, {0, {0, 0, 0}}};
    EXPECT_FALSE(HintSearch::Solve(full)) << "nothing to hint on a full grid";
    EXPECT_FALSE(HintSearch::Solve(PuzzlePosition{{{0, 0, 0}}, {{{0, 0, 0}, {0, 1, 0}}}, {}}))
        << "a level that cannot be filled has no hint";
}

// Taking back the latest block would not help; taking back the earlier one does.
TEST(HintSearch, ARemoveHintNamesABlockWhoseRemovalLeavesASolution) {
    // One row of five cells; two singles and a straight three.
    PuzzlePosition position{{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}},
                            {{{0, 0, 0}}, {{0, 0, 0}}, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}},
                            {{0, {0, 2, 0}}, {1, {0, 0, 0}}}};
    std::optional<Hint> hint = HintSearch::Solve(position);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->kind, Hint::Kind::Remove);
    EXPECT_EQ(hint->blockId, 0) << "without the single in the middle the three fits";
}
