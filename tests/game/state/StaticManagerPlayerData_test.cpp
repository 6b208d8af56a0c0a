/*
 * Follows the player record and the level counter between a StaticManager and the store. StartWith
 * opens scene 0 with a manager whose configured record is the fallback: readable stored text
 * replaces it. Saves and purchases write the keys PlayerData and LevelID, and the tests read the
 * store directly or restart the program to see what comes back. The store outlives StartProgram
 * while the class-wide fields start anew, so saved values found after a restart came from the
 * store. The level's own load takes a further frame after Open, hence Frames(1) before a look at
 * the active scene.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/state/StaticManager.h"
#include "tests/game/state/StateTestWorld.h"

namespace {

using state_test::StateWorld;

constexpr const char* kDefaultRecordText =
    R"({"money":0,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],)"
    R"("allLevelComplete":false})";

PlayerData TwoTrackRecord() {
    PlayerData record;
    record.money = 905;
    record.equippedHatID = 3;
    record.playerUpgradeData.push_back(PlayerUpgradeData{});
    PlayerUpgradeData bought;
    // Three upgrades give level 4, a price of 110 + 23 + 26 + 30 = 189, and a step that carries
    // the rounding of three float additions.
    for (int i = 0; i < 3; ++i) {
        bought.Upgrade();
    }
    record.playerUpgradeData.push_back(bought);
    return record;
}

class PlayerRecordTest : public ::testing::Test {
protected:
    /// Opens the first scene with a manager that starts from `startRecord`; debug mode keeps
    /// the scene open so the test looks at the manager right after its start step.
    StaticManager& StartWith(const PlayerData& startRecord, bool debugMode = false) {
        // Captured by value because env keeps this function for later scene loads, after the
        // parameters are gone.
        env.content = [startRecord, debugMode](int index) {
            if (index == 0) {
                StateWorld::AddManager([&](StaticManager& m) {
                    m.playerData = startRecord;
                    m.debugMode = debugMode;
                });
            }
        };
        env.Open();
        return *StaticManager::instance;
    }

    StateWorld env;
};

TEST_F(PlayerRecordTest, EmptyStoreStartsAtLevelZeroWithTheConfiguredRecord) {
    PlayerData start;
    start.money = 40;
    start.playerUpgradeData.resize(2);
    std::vector<std::size_t> shownTracks;
    // Connected before the scene opens, since the event is raised while the manager starts.
    engine::Connection c = StaticManager::onPlayerDataLoaded.Connect(
        [&](const std::vector<PlayerUpgradeData>& tracks) {
            shownTracks.push_back(tracks.size());
        });
    StaticManager& manager = StartWith(start);

    EXPECT_EQ(StaticManager::levelID, 0);
    EXPECT_EQ(manager.playerData.ToJson(), start.ToJson());
    EXPECT_EQ(shownTracks, std::vector<std::size_t>{2}) << "the panels are filled once";
    EXPECT_EQ(env.loadedScenes, std::vector<int>{0});
}

TEST_F(PlayerRecordTest, DefaultRecordIsStoredAsExactText) {
    StartWith(PlayerData{});
    // A plain save stores levelID + 1, here 7, so a saved game resumes at the following level.
    StaticManager::levelID = 6;
    StaticManager::SavePlayerData();
    EXPECT_EQ(env.store().GetString("PlayerData"), kDefaultRecordText);
    EXPECT_EQ(env.store().GetInt("LevelID"), 7) << "the counter to resume at";
}

TEST_F(PlayerRecordTest, TwoTracksSurviveARestartOfTheProgram) {
    StartWith(TwoTrackRecord());
    StaticManager::levelID = 4;
    StaticManager::SavePlayerData();

    env.StartProgram();
    // Configured with an empty record, so 905 and the two tracks can only come from the store.
    StaticManager& manager = StartWith(PlayerData{});
    env.Frames(1);

    const PlayerData expected = TwoTrackRecord();
    EXPECT_EQ(StaticManager::levelID, 5);
    EXPECT_EQ(env.activeBuildIndex(), 5);
    EXPECT_EQ(manager.playerData.money, 905);
    EXPECT_EQ(manager.playerData.equippedHatID, 3);
    ASSERT_EQ(manager.playerData.playerUpgradeData.size(), 2u);
    const PlayerUpgradeData& track = manager.playerData.playerUpgradeData[1];
    EXPECT_EQ(track.upgradeLevel, 4);
    EXPECT_EQ(track.upgradeCost, 189);
    EXPECT_EQ(track.costMultiply, 30);
    const float expectedStep = expected.playerUpgradeData[1].stepUpgrade;
    EXPECT_EQ(std::memcmp(&track.stepUpgrade, &expectedStep, sizeof(float)), 0)
        << track.stepUpgrade << " read back, " << expectedStep << " saved";
}

TEST_F(PlayerRecordTest, PurchaseNeedsTheFullPrice) {
    PlayerData start;
    start.money = 109;
    start.playerUpgradeData.resize(1);
    StaticManager& manager = StartWith(start);
    int moneyEvents = 0;
    engine::Connection c = StaticManager::onValueChange.Connect([&] { ++moneyEvents; });
    StaticManager::levelID = 2;

    EXPECT_FALSE(StaticManager::PurchaseUpgrade(0));
    EXPECT_EQ(manager.playerData.money, 109);
    EXPECT_EQ(manager.playerData.playerUpgradeData[0].upgradeLevel, 1);
    // A refusal may not touch the store: neither key exists yet because nothing has been saved.
    EXPECT_FALSE(env.store().HasKey("PlayerData"));
    EXPECT_FALSE(env.store().HasKey("LevelID"));
    EXPECT_EQ(moneyEvents, 0);

    manager.playerData.money = 110;
    EXPECT_TRUE(StaticManager::PurchaseUpgrade(0));
    EXPECT_EQ(manager.playerData.money, 0);
    EXPECT_EQ(manager.playerData.playerUpgradeData[0].upgradeLevel, 2);
    EXPECT_EQ(manager.playerData.playerUpgradeData[0].upgradeCost, 133);
    EXPECT_EQ(moneyEvents, 1);
    EXPECT_EQ(env.haptics.calls().size(), 1u) << "the payment's light vibration";
    EXPECT_EQ(env.store().GetString("PlayerData"), manager.playerData.ToJson());
    EXPECT_EQ(env.store().GetInt("LevelID"), 2) << "bought mid-level: that level is played next";

    // Once the level is won its coins are credited and the next level is the one to resume at.
    manager.playerData.money = 133;
    // With the level won, the purchase stores 2 + 1 = 3 instead of 2. LoadNextLevel has to clear
    // the flag, or a purchase during the next level would skip that level on resuming.
    StaticManager::levelWon = true;
    EXPECT_TRUE(StaticManager::PurchaseUpgrade(0));
    EXPECT_EQ(env.store().GetInt("LevelID"), 3);
    StaticManager::LoadNextLevel();
    EXPECT_FALSE(StaticManager::levelWon);
}

TEST_F(PlayerRecordTest, ADebugRunSavesTheRecordButNeverTheLevelCounter) {
    // 25 differs from what a normal run would write here (6 for the save, 5 for the purchase), so
    // a stray write shows up.
    env.store().SetInt("LevelID", 25);
    PlayerData start;
    start.money = 500;
    start.playerUpgradeData.resize(1);
    StaticManager& manager = StartWith(start, /*debugMode=*/true);
    StaticManager::levelID = 5;
    StaticManager::SavePlayerData();
    EXPECT_TRUE(StaticManager::PurchaseUpgrade(0));
    EXPECT_EQ(env.store().GetInt("LevelID"), 25);
    EXPECT_EQ(env.store().GetString("PlayerData"), manager.playerData.ToJson());
}

TEST_F(PlayerRecordTest, PurchaseOfAMissingTrackIsRefusedWithAnError) {
    PlayerData start;
    // Far more than the price, so that only the missing index can cause the refusal. Two tracks
    // allow the ids 0 and 1, and -1 and 2 lie just outside.
    start.money = 5000;
    start.playerUpgradeData.resize(2);
    StaticManager& manager = StartWith(start);
    for (int id : {-1, 2}) {
        EXPECT_FALSE(StaticManager::PurchaseUpgrade(id)) << id;
    }
    EXPECT_EQ(manager.playerData.money, 5000);
    EXPECT_FALSE(env.store().HasKey("PlayerData"));
    EXPECT_TRUE(engine::Log::HasCaptured(
        engine::LogLevel::Error, "Upgrade 2 does not exist (the record has 2 upgrade tracks)"));
}

TEST_F(PlayerRecordTest, UnreadableRecordIsKeptAsideAndThePlayerStartsFresh) {
    const char* unreadable[] = {R"({"money":12,)", R"({"money":"lots"})", R"([1,2])",
                                R"({"playerUpgradeData":[{"upgradeCost":1.5}]})"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        env.StartProgram();
        // The store survives StartProgram, so the previous pass's record and its copy must be
        // removed, or they could pass for this one's.
        env.store().DeleteAll();
        env.store().SetString("PlayerData", text);
        PlayerData start;
        start.money = 30;
        StaticManager& manager = StartWith(start);

        EXPECT_EQ(manager.playerData.money, 30);
        EXPECT_EQ(env.store().GetString("PlayerData.unreadable"), text);
        // Saving replaces PlayerData with the fresh record; the text set aside has to stay.
        StaticManager::SavePlayerData();
        EXPECT_EQ(env.store().GetString("PlayerData.unreadable"), text);
        EXPECT_EQ(env.store().GetString("PlayerData"), manager.playerData.ToJson());
    }
    int warnings = 0;
    for (const engine::LogEntry& entry : engine::Log::Captured()) {
        warnings += entry.level == engine::LogLevel::Warning &&
                    entry.message.starts_with("Stored PlayerData is unreadable");
    }
    // The log is captured for the life of env, across the four restarts, so this is one warning
    // per text.
    EXPECT_EQ(warnings, 4);
}

TEST_F(PlayerRecordTest, AStoredCounterThatIsNoNaturalNumberCountsAsAbsent) {
    // One pass stores text under the key, the other a negative number; both must lead to level 0.
    for (bool asText : {true, false}) {
        env.StartProgram();
        if (asText) {
            env.store().SetString("LevelID", "seven");
        } else {
            env.store().SetInt("LevelID", -3);
        }
        StartWith(PlayerData{});
        env.Frames(1);
        EXPECT_EQ(StaticManager::levelID, 0) << (asText ? "text" : "negative");
        EXPECT_EQ(env.activeBuildIndex(), 0);
    }
}

TEST_F(PlayerRecordTest, DebugModeLoadsTheRecordButNotTheCounter) {
    // 9 must be ignored while 321 is taken over; "future" is a member the reader does not know and
    // skips.
    env.store().SetInt("LevelID", 9);
    env.store().SetString("PlayerData", R"({"money":321,"future":[1]})");
    StaticManager& manager = StartWith(PlayerData{}, true);
    EXPECT_EQ(StaticManager::levelID, 0);
    EXPECT_EQ(manager.playerData.money, 321);
}

}  // namespace
