/*
 * Drives the level flow, debug mode, vibration and money rules of StaticManager through a headless
 * world. UseScenes gives each scene a probe and scene 0 the manager. Open runs the first frame,
 * one more frame carries out the load the manager's start step asked for, and NextLevel repeats
 * that pair of request and frame. The manager works through static fields shared by the whole
 * program, so tests set levelID, starsCollected or reloadLevel directly. Values in the store must
 * be written before Open, because the manager reads them while it starts.
 */
#include "game/state/StaticManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <numeric>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "tests/game/state/StateTestWorld.h"

namespace {

using state_test::StateWorld;

/// Copies the first-start flag when it is created, as each scene's UI manager does.
class FirstStartProbe : public engine::Component {
public:
    // Static because a new probe is created with each scene load, so one entry is added per load.
    // It outlives the tests too, which is why the fixture clears it.
    static inline std::vector<bool> seen;
    void Awake() override { seen.push_back(StaticManager::FirstStart()); }
};

class StaticManagerTest : public ::testing::Test {
protected:
    StaticManagerTest() { FirstStartProbe::seen.clear(); }

    /// Every scene has a probe; scene 0 also holds the manager, configured by `configure`.
    void UseScenes(std::function<void(StaticManager&)> configure = {}) {
        env.content = [configure](int index) {
            if (index == 0) {
                // Each load of scene 0 creates a manager, so a random cycle that returns there
                // brings an extra one while the first still lives.
                StateWorld::AddManager(configure);
            }
            engine::Engine::Current().CreateObject("UI")->AddComponent<FirstStartProbe>();
        };
    }

    void NextLevel() {
        // LoadNextLevel only requests the load; the scene changes in the following frame.
        StaticManager::LoadNextLevel();
        env.Frames(1);
    }

    StateWorld env;
};

TEST_F(StaticManagerTest, HandMadeLevelsInOrderThenRandomCyclesWithoutRepeats) {
    engine::Random::InitState(7);
    UseScenes();
    env.Open();
    env.Frames(1);  // the start step's load
    for (int i = 0; i < 9; ++i) {
        NextLevel();
    }
    // The first entry is the opening of scene 0 itself. The start step then loads scene 0 again as
    // level 0, and nine more levels follow, which makes 0 to 9.
    std::vector<int> handMade(env.loadedScenes.begin() + 1, env.loadedScenes.end());
    std::vector<int> inOrder(10);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(handMade, inOrder);

    // Past the ten scenes, levels are drawn at random. Ten draws with ten distinct results between
    // 0 and 9 mean each scene came up once.
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<int> drawn;
        for (int i = 0; i < 10; ++i) {
            NextLevel();
            EXPECT_EQ(StaticManager::restartLevelID, env.activeBuildIndex());
            drawn.insert(env.activeBuildIndex());
        }
        EXPECT_EQ(drawn.size(), 10u) << "cycle " << cycle << " repeated a level";
        EXPECT_EQ(*drawn.begin(), 0);
        EXPECT_EQ(*drawn.rbegin(), 9);
    }
    // 9 + 3 x 10 = 39: the counter keeps rising while scenes repeat.
    EXPECT_EQ(StaticManager::levelID, 39);
}

TEST_F(StaticManagerTest, ARepeatReloadsTheActiveSceneAndLeavesThePickerAlone) {
    UseScenes();
    env.Open();
    env.Frames(1);
    // Twelve is beyond the ten scenes, so the next two levels are random draws and the counter
    // reaches 14.
    StaticManager::levelID = 12;
    NextLevel();  // a random level, with part of the cycle drawn
    NextLevel();
    const int scene = env.activeBuildIndex();
    // A copy, because the comparison below needs the list as it was before the repeats.
    const std::vector<int> left = StaticManager::randomLevelsNoRepeate.Available();
    const int loadsBefore = static_cast<int>(env.loadedScenes.size());

    // Set once and still in force for the second call, so both loads are repeats: two more loads,
    // the same scene, the counter still at 14.
    StaticManager::reloadLevel = true;
    NextLevel();
    NextLevel();

    EXPECT_EQ(static_cast<int>(env.loadedScenes.size()), loadsBefore + 2);
    EXPECT_EQ(env.activeBuildIndex(), scene);
    EXPECT_EQ(StaticManager::restartLevelID, scene);
    EXPECT_EQ(StaticManager::levelID, 14);
    EXPECT_EQ(StaticManager::randomLevelsNoRepeate.Available(), left);
    EXPECT_EQ(StaticManager::GetLevelID(), scene) << "a repeat answers the last draw";
}

TEST_F(StaticManagerTest, FirstSceneAndFirstLevelSceneSeeAFirstStart) {
    UseScenes();
    env.Open();
    env.Frames(1);
    NextLevel();
    NextLevel();
    EXPECT_EQ(FirstStartProbe::seen, (std::vector<bool>{true, true, false, false}));
}

TEST_F(StaticManagerTest, DebugModeStaysInTheOpenSceneAndIgnoresTheStoredCounter) {
    env.store().SetInt("LevelID", 6);
    env.store().SetString("PlayerData", R"({"money":77})");
    UseScenes([](StaticManager& m) {
        m.debugMode = true;
        m.debugLevel = 3;
    });
    env.Open();
    env.Frames(5);
    // The start step asked for no load, so five frames later scene 0 is still the only one. The
    // level comes from debugLevel, 3, and not from the stored 6.
    EXPECT_EQ(env.loadedScenes, std::vector<int>{0});
    EXPECT_EQ(StaticManager::levelID, 3);
    EXPECT_EQ(StaticManager::instance->playerData.money, 77) << "the record is still loaded";

    NextLevel();
    EXPECT_EQ(env.activeBuildIndex(), 4);
    EXPECT_EQ(FirstStartProbe::seen, (std::vector<bool>{true, true}))
        << "the next scene loaded still waits in the menu";
}

TEST_F(StaticManagerTest, StartsAtTheStoredCounterWithFramePacingSet) {
    env.store().SetInt("LevelID", 4);
    UseScenes();
    env.Open();
    env.Frames(1);
    EXPECT_EQ(env.loadedScenes, (std::vector<int>{0, 4}));
    EXPECT_FALSE(engine::FramePacing::vSync());
    EXPECT_EQ(engine::FramePacing::targetFrameRate(), 120);
}

TEST_F(StaticManagerTest, AManagerArrivingWithALaterSceneRemovesItself) {
    // Every scene holds a copy; the one in a later scene is set to debug level 8.
    env.content = [](int index) {
        StateWorld::AddManager([index](StaticManager& m) {
            m.debugMode = index != 0;
            m.debugLevel = 8;
        });
    };
    env.store().SetInt("LevelID", 2);
    env.Open();
    StaticManager* first = StaticManager::instance.get();
    ASSERT_NE(first, nullptr);
    env.Frames(2);  // the start step loads level 2, with its copy
    EXPECT_EQ(StaticManager::instance.get(), first);
    EXPECT_EQ(StaticManager::levelID, 8) << "a debug copy still sets the level before leaving";
    EXPECT_EQ(env.loadedScenes, (std::vector<int>{0, 2})) << "the copy's start step never ran";
    int managers = 0;
    for (engine::Component* c : env.world->allComponents()) {
        managers += dynamic_cast<StaticManager*>(c) ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
}

TEST_F(StaticManagerTest, TheCommandLinesDebugLevelGoesToTheFirstManagerOnly) {
    // As --debug-level 2: later scenes hold copies configured for normal play.
    StaticManager::debugLevelOverride = 2;
    env.content = [](int index) {
        StateWorld::AddManager([index](StaticManager& m) { m.debugLevel = 10 + index; });
    };
    env.Open();
    env.Frames(1);
    ASSERT_TRUE(StaticManager::instance->debugMode);
    EXPECT_EQ(StaticManager::levelID, 2);
    EXPECT_FALSE(StaticManager::debugLevelOverride);
    // Goes from 2 to 3. Had the copy in scene 3 acted on its own debugLevel, levelID would be 13.
    NextLevel();
    EXPECT_EQ(StaticManager::levelID, 3) << "the copy in scene 3 is not a debug copy";
    EXPECT_EQ(env.activeBuildIndex(), 3);
}

TEST_F(StaticManagerTest, AStoredVibrationOffHoldsFromTheStart) {
    env.store().SetInt("VibrateOn", 0);
    UseScenes();
    env.Open();
    env.Frames(1);
    EXPECT_FALSE(StaticManager::vibrationEnabled);
    StaticManager::LightVibrate();
    EXPECT_TRUE(env.haptics.calls().empty());
}

TEST_F(StaticManagerTest, MoneyOperationsAndRestart) {
    UseScenes();
    env.Open();
    StaticManager::AddMoney(250);
    StaticManager::SubstractMoney(300);
    EXPECT_EQ(StaticManager::instance->playerData.money, -50) << "the caller checks the bank";

    StaticManager::starsCollected = 3;
    StaticManager::AddMoneyOnLevel(10);
    // AddMoneyOnLevel(10) raises the level's 500 to 510, and three stars multiply it to 1530.
    EXPECT_EQ(StaticManager::GetMoneyAmount(), 3 * 510);

    int restarts = 0;
    engine::Connection c = StaticManager::onRestart.Connect([&] { ++restarts; });
    StaticManager::Restart();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(StaticManager::GetMoneyAmount(), 500);
    EXPECT_EQ(StaticManager::currentMoneyMultiplier, 0.0f);
}

TEST_F(StaticManagerTest, MoneyChangesVibrateOnlyWhenSomeoneListens) {
    UseScenes();
    env.Open();
    // No listener is connected yet, so these calls change the money without vibrating.
    StaticManager::AddMoney(5);
    StaticManager::AddMoneyOnLevel(5);
    EXPECT_TRUE(env.haptics.calls().empty());

    int raised = 0;
    engine::Connection c = StaticManager::onValueChange.Connect([&] { ++raised; });
    StaticManager::AddMoney(5);
    StaticManager::SubstractMoney(1);
    StaticManager::AddMoneyOnLevel(5);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(env.haptics.calls(),
              std::vector<engine::HapticCall>(3, {engine::HapticKind::LightImpact}));
}

TEST_F(StaticManagerTest, HapticCallsFollowTheVibrationSwitch) {
    using engine::HapticKind;
    UseScenes();
    env.Open();
    auto playAll = [] {
        StaticManager::LightVibrate();
        StaticManager::MediumVibrate();
        StaticManager::SuccessVibrate();
        StaticManager::FailureVibrate();
        StaticManager::SelectionVibrate();
    };
    playAll();
    const std::vector<engine::HapticCall> all = {{HapticKind::LightImpact},
                                                 {HapticKind::MediumImpact},
                                                 {HapticKind::Success},
                                                 {HapticKind::Failure},
                                                 {HapticKind::Vibration, 30}};
    EXPECT_EQ(env.haptics.calls(), all);

    Settings::OnTurnVibrate.Raise(false);
    env.haptics.Clear();
    playAll();
    EXPECT_TRUE(env.haptics.calls().empty());

    Settings::OnTurnVibrate.Raise(true);
    playAll();
    EXPECT_EQ(env.haptics.calls(), all);

    StaticManager::instance->SetEnabled(false);
    // The last raise left the switch on; a manager that still listened would turn it off here.
    Settings::OnTurnVibrate.Raise(false);
    EXPECT_TRUE(StaticManager::vibrationEnabled) << "a disabled manager no longer listens";
}

TEST_F(StaticManagerTest, WithoutAManagerOperationsLogInsteadOfCrashing) {
    // No scene is opened, so there is no manager instance here.
    StaticManager::AddMoney(5);
    StaticManager::SavePlayerData();
    EXPECT_FALSE(env.store().HasKey("PlayerData"));
    EXPECT_TRUE(engine::Log::HasCaptured(
        engine::LogLevel::Error,
        "StaticManager.AddMoney needs a live StaticManager in the first scene"));
}

}  // namespace

// Each track's accumulated bonus adds its share of the level's money, bought the way a player
// buys it (one Upgrade() per level of the track).
TEST_F(StaticManagerTest, UpgradeTracksAddTheirBonusToTheLevelsMoney) {
    struct Case {
        int glassLevels, crewLevels, stars, levelMoney, percent, bonus;
    };
    const Case cases[] = {
        {0, 0, 3, 500, 0, 0},        // fresh tracks pay nothing
        {2, 1, 3, 500, 6, 90},       // +4 % and +2 %: 1500 + 90
        {1, 0, 1, 500, 2, 10},       //
        {3, 0, 2, 500, 6, 60},       // three float steps of 0.02 still make 6 %
        {5, 5, 3, 500, 20, 300},     //
        {2, 1, 0, 500, 6, 0},        // no stars, no money, no bonus
        {1, 2, 3, 333, 6, 59},       // 999 x 6 % = 59.94, rounded down
        {50, 0, 3, 500, 100, 1500},  // a track can double the pay
    };
    UseScenes([](StaticManager& m) { m.playerData.playerUpgradeData.resize(2); });
    env.Open();
    std::vector<PlayerUpgradeData>& tracks = StaticManager::instance->playerData.playerUpgradeData;
    for (const Case& c : cases) {
        // New tracks for each case, since upgrades add up. assign changes the vector in place, so
        // the reference to it stays valid.
        tracks.assign(2, PlayerUpgradeData{});
        for (int i = 0; i < c.glassLevels; ++i) {
            tracks[0].Upgrade();
        }
        for (int i = 0; i < c.crewLevels; ++i) {
            tracks[1].Upgrade();
        }
        StaticManager::starsCollected = c.stars;
        StaticManager::moneyCollectedOnLevel = c.levelMoney;
        // The percentages of both tracks are added: 5 and 5 levels give 10 % + 10 % = 20 %, and
        // 1500 x 20 % = 300. The result must come out whole even though fifty float steps of 0.02
        // need not sum to exactly 1.
        EXPECT_EQ(StaticManager::instance->playerData.BonusPercent(), c.percent)
            << c.glassLevels << "+" << c.crewLevels;
        EXPECT_EQ(StaticManager::GetUpgradeBonus(), c.bonus)
            << c.glassLevels << "+" << c.crewLevels;
    }
}

TEST_F(StaticManagerTest, AStoredBonusThatIsNegativeOrNotANumberPaysNothing) {
    UseScenes([](StaticManager& m) { m.playerData.playerUpgradeData.resize(3); });
    env.Open();
    std::vector<PlayerUpgradeData>& tracks = StaticManager::instance->playerData.playerUpgradeData;
    // The first two tracks must count as nothing, so 2 % of 3 x 500 remains: 30. Added in, the
    // negative one would outweigh the good one, and NaN would turn the whole sum into NaN.
    tracks[0].stepUpgrade = -0.5f;
    tracks[1].stepUpgrade = std::numeric_limits<float>::quiet_NaN();
    tracks[2].stepUpgrade = 0.02f;
    StaticManager::starsCollected = 3;
    EXPECT_EQ(StaticManager::GetUpgradeBonus(), 30);
    // The product is far above INT_MAX, and converting such a floating-point value to int is
    // undefined, so it has to be capped before the conversion.
    tracks[2].stepUpgrade = 1.0e30f;
    StaticManager::moneyCollectedOnLevel = 1'000'000;
    EXPECT_EQ(StaticManager::GetUpgradeBonus(), INT_MAX) << "a huge bonus stops at the largest int";
}
