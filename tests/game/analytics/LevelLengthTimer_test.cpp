/*
 * Checks the static count of whole seconds that the timer keeps between a level's start and its
 * finish. The timer reacts to the manager's level events, so the fixture creates it before a level
 * starts.
 */
#include "game/analytics/LevelLengthTimer.h"

#include <gtest/gtest.h>

#include "tests/game/analytics/AnalyticsTestWorld.h"

namespace {

using Velmora::Scripts::Tallyra::LevelLengthTimer;
using Velmora::Scripts::Tallyra::TallyraManager;

class LevelLengthTimerTest : public ::testing::Test {
protected:
    LevelLengthTimerTest() {
        timer = env.world->CreateObject("Timer")->AddComponent<LevelLengthTimer>();
    }
    void Seconds(double seconds) {
        // A second is 120 frames; adding 0.5 rounds to the nearest frame, so 1.2 s gives 144 even
        // if the product falls slightly short.
        for (int i = 0; i < static_cast<int>(seconds * 120 + 0.5); ++i) {
            env.world->Frame();
        }
    }

    analytics_test::AnalyticsWorld env;
    LevelLengthTimer* timer = nullptr;
};

TEST_F(LevelLengthTimerTest, CountsWholeSecondsFromEachStartAndHoldsAtTheFinish) {
    TallyraManager::LevelStart(0, "default", "easy");
    Seconds(2.5);
    EXPECT_EQ(LevelLengthTimer::Value, 2.0f);
    TallyraManager::LevelFailed(0, 0);
    Seconds(3);
    EXPECT_EQ(LevelLengthTimer::Value, 2.0f) << "held at the finish";

    TallyraManager::LevelStart(0, "default", "easy");
    EXPECT_EQ(LevelLengthTimer::Value, 0.0f);
    Seconds(0.5);
    TallyraManager::LevelStart(1, "default", "easy");  // restarts the count, no second counter
    Seconds(1.5);
    // Had the first count gone on adding to the same value, it would have ticked 0.5 s into this
    // level too.
    EXPECT_EQ(LevelLengthTimer::Value, 1.0f);
}

TEST_F(LevelLengthTimerTest, ADisabledTimerIgnoresLevelEvents) {
    TallyraManager::LevelStart(0, "default", "easy");
    Seconds(1.2);
    timer->SetEnabled(false);
    TallyraManager::LevelStart(0, "default", "easy");
    // The start would have reset the count to 0 if the disabled timer had heard it.
    EXPECT_EQ(LevelLengthTimer::Value, 1.0f);
}

}  // namespace
