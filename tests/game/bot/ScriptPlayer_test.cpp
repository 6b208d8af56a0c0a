// Input scripts with several fingers, played on the small test level.
#include "game/bot/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "game/bot/InputScript.h"
#include "game/bot/StateSnapshot.h"
#include "tests/game/blocks/PuzzleWorld.h"

namespace {

using puzzle_test::PuzzleWorld;

class ScriptFingers : public ::testing::Test {
protected:
    ScriptFingers() { puzzle.LoadLevel(); }

    /// Plays the script to its end; the state is captured when a frame's time reaches `at`.
    engine::Json Play(const std::string& text, double at) {
        ScriptParseResult script = ParseInputScript(text);
        // An ASSERT cannot be used here, because it returns without a value and this method
        // returns the captured state.
        EXPECT_TRUE(script.ok()) << script.error;
        ScriptPlayer player(puzzle.world.input(), script.commands);
        engine::Json captured;
        // The frame limit turns a script that never ends into a failure below instead of a hang.
        for (int i = 0; i < 5000 && !player.finished(); ++i) {
            // The player acts before the step so that the frame sees the input of its own turn.
            player.BeforeFrame();
            puzzle.world.Step();
            // Only the first frame at or past the time is kept. The time is read from the world's
            // clock, not counted from the start of the script; if it is never reached, the result
            // stays null.
            if (captured.is_null() && puzzle.world.engine().clock().time >= at) {
                captured = CaptureState();
            }
        }
        EXPECT_TRUE(player.finished());
        return captured;
    }

    PuzzleWorld puzzle;
};

TEST_F(ScriptFingers, ASecondFingersShortTapOnAPlacedBlockLeavesItWhileTheFirstRests) {
    const engine::Json during = Play(
        "down-button 2\nmove-cell 0 2\nwait 0.05\nup\nwait 1\n"
        "down 100 1200\nwait 2\n"  // finger 0 rests above the grid
        "finger 1\ndown-cell 0 2\nwait 0.1\nup\nwait 2\n"
        "finger 0\nup\n",
        3.5);
    // One finger is left because finger 1 has already lifted while finger 0 stays down until the
    // last line of the script.
    ASSERT_EQ(during["fingers"].size(), 1u) << during["fingers"].dump();
    EXPECT_EQ(during["fingers"][0]["id"], 0);
    EXPECT_FLOAT_EQ(during["fingers"][0]["x"].get<float>(), 100.0f);
    ASSERT_EQ(puzzle.Blocks().size(), 1u) << "the tap took the block out";
    EXPECT_TRUE(puzzle.grid().GetCellByGridPosition({0, 2, 0})->Occupied);
    const engine::Json after = CaptureState();
    EXPECT_TRUE(after["fingers"].empty());
    EXPECT_EQ(after["settings"]["sound"], true);
    EXPECT_EQ(after["settings"]["vibration"], true);
    EXPECT_GE(after["audio"]["played"].get<int>(), 4) << "taps and the placement";
    // Compared with the test's own haptics counter, so no fixed number of pulses is assumed.
    EXPECT_EQ(after["haptics"]["played"].get<long long>(), puzzle.haptics.played());
}

}  // namespace
