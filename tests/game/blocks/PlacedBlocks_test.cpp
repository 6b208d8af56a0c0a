/*
 * Checks the table of placed blocks: which cells it keeps for a block, and the order in which it
 * visits them. A removal leaves a free place that the next addition fills, latest freed first, so
 * the visiting order is not simply the order of placement.
 */
#include "game/blocks/PlacedBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/blocks/Block.h"

namespace {

class PlacedBlocksTest : public ::testing::Test {
protected:
    Block& Named(const std::string& name) {
        return *world.CreateObject(name)->AddComponent<Block>();
    }
    // Joins the one-letter object names in visiting order, so a whole ordering can be compared as
    // one string.
    std::string Order() const {
        std::string order;
        table.ForEach([&order](const PlacedBlocks::Entry& entry) {
            order += entry.block->gameObject().name;
        });
        return order;
    }

    engine::Engine world;
    PlacedBlocks table;
};

TEST_F(PlacedBlocksTest, APlacementAfterARemovalTakesTheMostRecentlyFreedPlace) {
    Block& a = Named("a");
    Block& b = Named("b");
    Block& c = Named("c");
    for (Block* block : {&a, &b, &c}) {
        ASSERT_TRUE(table.Add(*block, {}));
    }
    EXPECT_EQ(Order(), "abc");
    ASSERT_TRUE(table.Remove(b));
    ASSERT_TRUE(table.Add(Named("d"), {}));
    EXPECT_EQ(Order(), "adc");
    // Two places are free after these removals, and the order of removal decides which is refilled
    // first, not their position in the table.
    ASSERT_TRUE(table.Remove(a));
    ASSERT_TRUE(table.Remove(c));
    ASSERT_TRUE(table.Add(Named("e"), {}));  // where c was
    ASSERT_TRUE(table.Add(Named("f"), {}));  // where a was
    ASSERT_TRUE(table.Add(Named("g"), {}));  // at the end
    EXPECT_EQ(Order(), "fdeg");
    EXPECT_EQ(table.size(), 4u);
    std::vector<engine::Ref<Block>> copy = table.Blocks();
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(copy[0]->gameObject().name, "f");
    EXPECT_EQ(copy[3]->gameObject().name, "g");
}

TEST_F(PlacedBlocksTest, KeepsEachBlocksCellsAndRefusesABlockTwice) {
    Block& a = Named("a");
    ASSERT_TRUE(table.Add(a, {4, 5}));
    EXPECT_FALSE(table.Add(a, {6}));
    ASSERT_NE(table.Find(a), nullptr);
    // The refused second Add must not have replaced the cells 4 and 5 with its own.
    EXPECT_EQ(*table.Find(a), (std::vector<int>{4, 5}));
    EXPECT_EQ(table.Find(Named("b")), nullptr);
    EXPECT_FALSE(table.Remove(Named("c")));
    EXPECT_TRUE(table.Remove(a));
    EXPECT_FALSE(table.Contains(a));
    EXPECT_TRUE(table.empty());
}

}  // namespace
