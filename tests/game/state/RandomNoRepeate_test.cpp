/*
 * Checks a picker that hands out the ids 0 to count - 1 in random order without repeats and
 * refills itself once a draw finds it empty. SetCount sets the range and fills the list, Available
 * shows what is left, and the draw and remove calls shrink it. Draws take their randomness from
 * the engine's shared source, so the fixture seeds that before each test.
 */
#include "game/state/RandomNoRepeate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using Ids = std::vector<int>;

class RandomNoRepeateTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(1234); }

    RandomNoRepeate PickerOf(int count) {
        RandomNoRepeate picker;
        picker.SetCount(count);
        return picker;
    }
};

}  // namespace

TEST_F(RandomNoRepeateTest, ACycleHandsOutEveryIdOnceThenRefills) {
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        RandomNoRepeate picker = PickerOf(3);
        std::set<int> drawn;
        for (int i = 0; i < 3; ++i) {
            drawn.insert(picker.GetAvailable());
        }
        EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
        EXPECT_TRUE(picker.Available().empty());
        // This draw finds the list empty, refills it with three ids and takes one, which leaves
        // two.
        int fourth = picker.GetAvailable();
        EXPECT_GE(fourth, 0);
        EXPECT_LT(fourth, 3);
        EXPECT_EQ(picker.Available().size(), 2u);
    }
}

TEST_F(RandomNoRepeateTest, DrawsFollowTheSharedRandomSource) {
    auto drawAll = [this](std::uint32_t seed) {
        engine::Random::InitState(seed);
        RandomNoRepeate picker = PickerOf(8);
        Ids order;
        for (int i = 0; i < 8; ++i) {
            order.push_back(picker.GetAvailable());
        }
        return order;
    };
    // The same seed must repeat its order. The ten seeds below need only give two different
    // orders, since some may coincide.
    EXPECT_EQ(drawAll(42), drawAll(42));
    std::set<Ids> orders;
    for (std::uint32_t seed = 0; seed < 10; ++seed) {
        orders.insert(drawAll(seed));
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(RandomNoRepeateTest, FillsInAscendingOrderAndRestartsTheCycle) {
    RandomNoRepeate picker;
    EXPECT_TRUE(picker.Available().empty());
    picker.SetCount(4);
    EXPECT_EQ(picker.Available(), (Ids{0, 1, 2, 3}));
    picker.GetAvailable();
    picker.GetAvailable();
    picker.Init();
    EXPECT_EQ(picker.Available(), (Ids{0, 1, 2, 3}));
}

TEST_F(RandomNoRepeateTest, AtIdOutsideTheIdsChangesNothing) {
    RandomNoRepeate picker = PickerOf(5);
    // With id 1 gone, an unwanted refill would show as {0, 1, 2, 3, 4}. The index is checked
    // against the five ids of a full cycle, not the four left.
    picker.RemoveID(1);
    for (int bad : {-1, 5, 6}) {
        EXPECT_EQ(picker.GetAvailableAtId(bad), -1) << bad;
        EXPECT_EQ(picker.Available(), (Ids{0, 2, 3, 4})) << bad;
    }
}

TEST_F(RandomNoRepeateTest, AtIdTakesThatPositionAndRefillsWhenItIsBeyondTheRest) {
    RandomNoRepeate picker = PickerOf(5);
    EXPECT_EQ(picker.GetAvailableAtId(2), 2);
    EXPECT_EQ(picker.Available(), (Ids{0, 1, 3, 4}));

    RandomNoRepeate few = PickerOf(5);
    few.RemoveID(0);
    few.RemoveID(2);
    few.RemoveID(4);
    ASSERT_EQ(few.Available(), (Ids{1, 3}));
    // Position 3 is valid for five ids but beyond the two left, so the list refills first and 3 is
    // taken from the full set.
    EXPECT_EQ(few.GetAvailableAtId(3), 3);
    EXPECT_EQ(few.Available(), (Ids{0, 1, 2, 4}));
}

TEST_F(RandomNoRepeateTest, RemoveIdLeavesHandedOutIdsAloneAndNeverRefills) {
    RandomNoRepeate picker = PickerOf(2);
    int first = picker.GetAvailable();
    Ids left = picker.Available();
    picker.RemoveID(first);
    picker.RemoveID(7);
    EXPECT_EQ(picker.Available(), left);

    picker.RemoveID(left[0]);
    EXPECT_TRUE(picker.Available().empty());
    int next = picker.GetAvailable();
    EXPECT_TRUE(next == 0 || next == 1);
    EXPECT_EQ(picker.Available().size(), 1u);
}

TEST_F(RandomNoRepeateTest, APickerWithNoIdsLogsAnErrorAndYieldsMinusOne) {
    engine::Log::StartCapture();
    RandomNoRepeate empty;
    EXPECT_EQ(empty.GetAvailable(), -1);
    EXPECT_EQ(empty.GetAvailableAtId(0), -1);
    RandomNoRepeate negative = PickerOf(-2);
    EXPECT_EQ(negative.GetAvailable(), -1);
    const auto& lines = engine::Log::Captured();
    long errors = std::count_if(lines.begin(), lines.end(), [](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Error;
    });
    // Three calls yielded -1, but only two errors are expected, so not every refusal writes one.
    EXPECT_EQ(errors, 2);
    engine::Log::StopCapture();
}
