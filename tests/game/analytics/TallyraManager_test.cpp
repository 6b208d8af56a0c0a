/*
 * Checks the counters, log lines, SDK reports and events that the static level calls produce. A
 * manager object loads the stored counters when it is added, so tests that seed the store do so
 * before adding one. Level starts update the counters and write them back; wins and failures
 * report on the level started last. The state is class-wide, so each test gets a new world that
 * resets it, and a relaunch inside a test resets it while the store stays.
 */
#include "game/analytics/TallyraManager.h"

#include <gtest/gtest.h>

#include "tests/game/analytics/AnalyticsTestWorld.h"

namespace {

using Velmora::Scripts::Tallyra::LevelLengthTimer;
using Velmora::Scripts::Tallyra::TallyraManager;

class TallyraManagerTest : public ::testing::Test {
protected:
    analytics_test::AnalyticsWorld env;
};

TEST_F(TallyraManagerTest, FreshInstallFirstStart) {
    env.AddManager();
    TallyraManager::LevelStart(0, "default", "easy");

    // The fallback of -9 tells a key that was never written from one stored as 0.
    EXPECT_EQ(env.store().GetInt("Analytics_TotalLevelStartCounter", -9), 1);
    EXPECT_EQ(env.store().GetInt("Analytics_LevelPreviousNumber", -9), 0);
    EXPECT_EQ(env.store().GetInt("Analytics_LevelIncrementalNumber", -9), 1);
    // The level passed in appears as levelName; currentLevel is the manager's own running number,
    // which is 1 after this first start.
    EXPECT_EQ(env.LastInfo(),
              "Analytics - LevelStart: currentLevel: 1 levelName: 0 totalLevelsPlayed: 1 "
              "levelLoop: 1 levelDiff: easy levelRandom: False");
    EXPECT_EQ(env.sdk.lines(), std::vector<std::string>{R"({"event":"game_started","level":"0"})"});
}

TEST_F(TallyraManagerTest, CurrentLevelCountsChangesOfTheLevelNumber) {
    struct Start {
        int level, currentLevel, totalLevelsPlayed;
    };
    // A retry, a new level, and a return to a number used before.
    const Start starts[] = {{0, 1, 1}, {0, 1, 2}, {1, 2, 3}, {0, 3, 4}};
    env.AddManager();
    for (const Start& s : starts) {
        TallyraManager::LevelStart(s.level, "default", "easy");
        EXPECT_EQ(TallyraManager::levelIncrementalNumber(), s.currentLevel) << s.totalLevelsPlayed;
        EXPECT_EQ(TallyraManager::totalLevelStartCounter(), s.totalLevelsPlayed);
    }
    EXPECT_EQ(env.store().GetInt("Analytics_LevelPreviousNumber"), 0);
}

TEST_F(TallyraManagerTest, ARelaunchContinuesTheStoredCounters) {
    env.AddManager();
    TallyraManager::LevelStart(0, "default", "easy");
    TallyraManager::LevelStart(3, "default", "easy");

    env.Relaunch();
    env.AddManager();
    // The previous level, 3, is read back from the store, so this start counts as a retry: the
    // running number stays 2 and the total goes from 2 to 3.
    TallyraManager::LevelStart(3, "default", "easy");
    EXPECT_EQ(env.LastInfo(),
              "Analytics - LevelStart: currentLevel: 2 levelName: 3 totalLevelsPlayed: 3 "
              "levelLoop: 1 levelDiff: easy levelRandom: False");
    EXPECT_EQ(env.store().GetInt("Analytics_TotalLevelStartCounter"), 3);
}

TEST_F(TallyraManagerTest, ALaterManagerNeitherReplacesTheFirstNorReloads) {
    TallyraManager* first = env.AddManager();
    TallyraManager::LevelStart(5, "default", "easy");
    // Changes the store behind the manager's back; a reload would make the next total 91 instead
    // of 2.
    env.store().SetInt("Analytics_TotalLevelStartCounter", 90);

    env.AddManager();
    EXPECT_EQ(TallyraManager::instance.get(), first);
    TallyraManager::LevelStart(5, "default", "easy");
    EXPECT_EQ(TallyraManager::totalLevelStartCounter(), 2);
}

TEST_F(TallyraManagerTest, LoopAndRandomOverTheUniqueLevels) {
    struct Case {
        int currentLevel, loop;
        bool random;
    };
    // With 10 unique levels the loop is 1 + currentLevel / 10 in whole numbers, so it already
    // turns to 2 at 10. Random needs a number above 10, so level 10 itself is not yet random.
    const Case cases[] = {{9, 1, false}, {10, 2, false}, {11, 2, true}, {25, 3, true}};
    for (const Case& c : cases) {
        env.Relaunch();
        // Seeded one short, because the start below raises it by one.
        env.store().SetInt("Analytics_LevelIncrementalNumber", c.currentLevel - 1);
        env.AddManager();
        // The relaunch has reset these settings, so they are made again for each case.
        TallyraManager::SetUniqueLevelsCount(10);
        TallyraManager::SetLevelsRandomizer(true);
        // Adding 100 gives 109, 110, 111 and 125, so each start differs from the stored previous
        // level and moves the number on.
        TallyraManager::LevelStart(c.currentLevel + 100, "default", "easy");
        EXPECT_EQ(TallyraManager::levelIncrementalNumber(), c.currentLevel);
        EXPECT_EQ(TallyraManager::levelLoop(), c.loop) << "currentLevel " << c.currentLevel;
        EXPECT_EQ(TallyraManager::levelRandom(), c.random) << "currentLevel " << c.currentLevel;
    }
}

TEST_F(TallyraManagerTest, ZeroUniqueLevelsCountsAsOneLoop) {
    env.AddManager();
    TallyraManager::SetUniqueLevelsCount(0);
    TallyraManager::LevelStart(4, "default", "easy");
    // The count is a divisor in the loop number, so zero needs a case of its own.
    EXPECT_EQ(TallyraManager::levelLoop(), 1);
}

TEST_F(TallyraManagerTest, ARestartIsReportedAsSuchAndCalmsTheNextStart) {
    env.AddManager();
    TallyraManager::SetUniqueLevelsCount(1);
    TallyraManager::SetLevelsRandomizer(true);
    TallyraManager::LevelStart(0, "default", "easy");
    TallyraManager::LevelStart(1, "default", "easy");
    // With one unique level, the running number 2 is already past the end of the list.
    ASSERT_TRUE(TallyraManager::levelRandom());

    TallyraManager::LevelRestart();
    // The failure reports the restart but leaves the mark in place, since the next start still
    // needs it. That start uses it up, so the failure after it reads as a loss.
    TallyraManager::LevelFailed(3, 7);
    EXPECT_EQ(env.LastInfo(),
              "Analytics - LevelFailed: currentLevel: 2 levelName: 1 totalLevelsPlayed: 2 "
              "levelDiff: easy levelLoop: 3 levelRandom: True score: 7 time: 0 progress: 3"
              "Result: restart");

    TallyraManager::LevelStart(1, "default", "easy");
    EXPECT_FALSE(TallyraManager::levelRandom()) << "the restarted start is no random repeat";
    TallyraManager::LevelFailed(0, 0);
    EXPECT_TRUE(env.LastInfo().ends_with("progress: 0Result: lose"));
    TallyraManager::LevelStart(1, "default", "easy");
    EXPECT_TRUE(TallyraManager::levelRandom()) << "the restart flag was cleared";
}

TEST_F(TallyraManagerTest, FinishReportsAndEvents) {
    env.AddManager();
    int starts = 0;
    int finishes = 0;
    engine::Connection a = TallyraManager::OnLevelStart.Connect([&] { ++starts; });
    engine::Connection b = TallyraManager::OnLevelFinish.Connect([&] { ++finishes; });
    TallyraManager::LevelStart(2, "default", "easy");
    TallyraManager::LevelWin(true);
    TallyraManager::LevelWin(false);
    // The progress of 40 and the score of 9 do not reach the SDK, which gets 0 for a failure; a
    // win sends 1 or 0 for its flag.
    TallyraManager::LevelFailed(40, 9);
    EXPECT_EQ(starts, 1);
    // Each finish call raises the event, even with no new start between them.
    EXPECT_EQ(finishes, 3);
    EXPECT_EQ(env.sdk.lines(),
              (std::vector<std::string>{
                  R"({"event":"game_started","level":"2"})",
                  R"({"event":"game_finished","completed":true,"score":1,"level":"2"})",
                  R"({"event":"game_finished","completed":true,"score":0,"level":"2"})",
                  R"({"event":"game_finished","completed":false,"score":0,"level":"2"})"}));
}

TEST_F(TallyraManagerTest, AWinLogsTheWholeSecondsOfTheLevel) {
    env.AddManager();
    // The timer has to exist before the level starts, or it would miss the event that begins its
    // count.
    env.world->CreateObject("Timer")->AddComponent<LevelLengthTimer>();
    TallyraManager::LevelStart(0, "default", "easy");
    // The extra half second keeps the end well away from a tick, so rounding in the summed frame
    // times cannot change the 42.
    for (int frame = 0; frame < 42 * 120 + 60; ++frame) {  // 42.5 s
        env.world->Frame();
    }
    TallyraManager::LevelWin(true);
    EXPECT_EQ(env.LastInfo(),
              "Analytics - LevelWin: currentLevel: 1 levelName: 0 totalLevelsPlayed: 1 time: 42 "
              "progress: 100 levelDiff: easy");
}

TEST_F(TallyraManagerTest, AWinBeforeAnyStartHasNoDifficulty) {
    // No manager has been added: the static calls work without one and report their initial
    // values.
    TallyraManager::LevelWin(false);
    EXPECT_EQ(env.LastInfo(),
              "Analytics - LevelWin: currentLevel: 0 levelName: 0 totalLevelsPlayed: 0 time: 0 "
              "progress: 100 levelDiff: ");
}

TEST_F(TallyraManagerTest, OtherEventsOnlyLog) {
    TallyraManager::LevelUp(4);
    TallyraManager::Tutorial(2);
    TallyraManager::Log("opened", "ignored");
    TallyraManager::AdsEvent("shown", "banner", "bottom", "ignored", false);
    TallyraManager::SkinUnlockEvent("red", "coins");
    TallyraManager::AllLevelsComplete();
    TallyraManager::InterstitialShow();
    TallyraManager::RewardedShow(true);
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : engine::Log::Captured()) {
        lines.push_back(entry.message);
    }
    // Eight calls give six lines, because the interstitial and rewarded calls write nothing. The
    // whole captured log is compared, so an extra line would fail the test too.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Analytics - LevelUp: 4", "Analytics - Tutorial: 2",
                         "Analytics - Log: opened", "Ads Event: shown banner bottom False",
                         "SkinUnlockEvent: red coins", "AllLevelsComplete:  true"}));
    EXPECT_TRUE(env.sdk.reports().empty());
}

}  // namespace
