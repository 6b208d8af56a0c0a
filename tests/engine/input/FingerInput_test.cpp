/*
 * Queues raw finger events on RawInput, runs one engine frame and compares the text log of what
 * FingerInput reported in it. Handlers on the three FingerInput signals append a line to the
 * shared log as they are called, so a comparison checks the order of events as well as their
 * positions. Expected logs run downs, then updates, then ups, and events queued before a frame
 * show up in that same frame.
 */
#include "engine/input/FingerInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/RawInput.h"

namespace engine {
namespace {

std::string Point(const Vector2& p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

/// Steps frames with raw finger events and records every finger event in order.
class FingerInputTest : public ::testing::Test {
protected:
    FingerInputTest() {
        world.AddSystem(&raw);
        world.AddSystem(&fingers);
        connections.push_back(FingerInput::OnFingerDown.Connect(
            [this](Finger& f) { log.push_back("down " + std::to_string(f.index)); }));
        connections.push_back(FingerInput::OnFingerUpdate.Connect([this](Finger& f) {
            log.push_back("update " + std::to_string(f.index) + " at " + Point(f.ScreenPosition) +
                          " last " + Point(f.LastScreenPosition));
        }));
        connections.push_back(FingerInput::OnFingerUp.Connect([this](Finger& f) {
            // The suffix appears in none of the expected logs: IsActive must already be false when
            // the up handler runs.
            log.push_back("up " + std::to_string(f.index) + (f.IsActive ? " active" : ""));
        }));
    }
    ~FingerInputTest() override {
        // The world is declared first and so destroyed last; without these calls it would outlive
        // systems it had been given by pointer.
        world.RemoveSystem(&fingers);
        world.RemoveSystem(&raw);
    }
    std::vector<std::string> Frame() {
        log.clear();
        world.Frame();
        return log;
    }

    Engine world;
    RawInput raw;
    FingerInput fingers;
    std::vector<Connection> connections;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(FingerInputTest, DownComesBeforeTheFirstUpdateAndUpAfterTheLast) {
    raw.FingerDown(0, {10, 20});
    EXPECT_EQ(Frame(), (Log{"down 0", "update 0 at 10,20 last 10,20"}));
    raw.FingerMove(0, {15, 25});
    EXPECT_EQ(Frame(), (Log{"update 0 at 15,25 last 10,20"}));
    EXPECT_EQ(Frame(), (Log{"update 0 at 15,25 last 15,25"}));  // still: updated anyway
    // The move to 30,40 never shows: the frame reports just the final position, against the 15,25
    // of the frame before.
    raw.FingerMove(0, {30, 40});
    raw.FingerUp(0, {35, 45});
    EXPECT_EQ(Frame(), (Log{"update 0 at 35,45 last 15,25", "up 0"}));
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(FingerInputTest, EveryFingerOnTheScreenIsUpdatedEachFrame) {
    raw.FingerDown(0, {1, 1});
    raw.FingerDown(1, {2, 2});
    EXPECT_EQ(Frame(),
              (Log{"down 0", "down 1", "update 0 at 1,1 last 1,1", "update 1 at 2,2 last 2,2"}));
    raw.FingerMove(1, {3, 3});
    EXPECT_EQ(Frame(), (Log{"update 0 at 1,1 last 1,1", "update 1 at 3,3 last 2,2"}));
    EXPECT_EQ(fingers.fingers().size(), 2u);
    // The lifted finger still gets its update, and its up waits until finger 1 has been updated
    // too.
    raw.FingerUp(0, {1, 1});
    EXPECT_EQ(Frame(), (Log{"update 0 at 1,1 last 1,1", "update 1 at 3,3 last 3,3", "up 0"}));
    EXPECT_EQ(Frame(), (Log{"update 1 at 3,3 last 3,3"}));
}

TEST_F(FingerInputTest, PressesWithinOneFrame) {
    // A tap that goes down and up between two frames still gets all three events.
    raw.FingerDown(0, {5, 5});
    raw.FingerUp(0, {6, 6});
    EXPECT_EQ(Frame(), (Log{"down 0", "update 0 at 6,6 last 5,5", "up 0"}));
    // Released and pressed again before the frame: two fingers of the same id.
    raw.FingerDown(0, {1, 1});
    Frame();
    // The released finger ends at 2,2 while the new one starts afresh, with 9,9 as both its
    // current and last position.
    raw.FingerUp(0, {2, 2});
    raw.FingerDown(0, {9, 9});
    EXPECT_EQ(Frame(),
              (Log{"down 0", "update 0 at 2,2 last 1,1", "update 0 at 9,9 last 9,9", "up 0"}));
    // Events for fingers that are not down, and a repeated down, start nothing new.
    raw.FingerMove(4, {1, 1});
    raw.FingerUp(5, {1, 1});
    // The repeated down counts as a move to 8,8 of the finger already held.
    raw.FingerDown(0, {8, 8});
    EXPECT_EQ(Frame(), (Log{"update 0 at 8,8 last 9,9"}));
}

TEST_F(FingerInputTest, FingerKeepsItsStartAndAge) {
    raw.FingerDown(3, {100, 200});
    Frame();
    raw.FingerMove(3, {150, 250});
    // An Age of 0.1 after these twelve frames means 1/120 a frame, with nothing added for the
    // frame of the down itself.
    for (int i = 0; i < 12; ++i) {
        Frame();
    }
    ASSERT_EQ(fingers.fingers().size(), 1u);
    const Finger& finger = *fingers.fingers()[0];
    EXPECT_EQ(finger.index, 3);
    EXPECT_EQ(finger.StartScreenPosition, Vector2(100, 200));
    EXPECT_EQ(finger.ScreenPosition, Vector2(150, 250));
    EXPECT_NEAR(finger.Age, 0.1f, 1e-4f);
    EXPECT_TRUE(finger.IsActive);
}

}  // namespace
}  // namespace engine
