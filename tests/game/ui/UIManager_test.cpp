/*
 * Drives the UIManager through a small headless program of three level scenes and checks what the
 * player and the services would notice. Each test opens the program, acts by tap, key press or
 * direct call, then reads window alpha, the class-wide game state, the recorded analytics or the
 * store. The windows here are plain fading ones, so no result animation has to be waited for.
 * Their fade takes 0.25 s, which is why tests step 0.3 s before they read an alpha.
 * UIManager::instance and Status() are of use only after Open() has loaded a scene.
 */
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/ui/CanvasGroupWindow.h"
#include "tests/game/ui/ScreenTestWorld.h"

namespace {

using screens_test::ScreenWorld;

// A level scene's screens: the menu (shown, with its start control), the in-game group with
// the restart control, plain result windows, two upgrade panels and their controls.
constexpr const char* kLevelUi = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Menu", "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]},
        {"type": "CanvasGroup"}, {"type": "CanvasGroupWindow", "fadeTime": 0.25}],
     "children": [
      {"name": "Start", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, -300]},
        {"type": "Image"}, {"type": "Button"},
        {"type": "UIManagerButton", "action": "StartGame"}]},
      {"name": "Upgrade0", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [-200, 300]},
        {"type": "Image"}, {"type": "Button"},
        {"type": "UIManagerButton", "action": "Upgrade", "upgradeID": 0}]},
      {"name": "Level0", "components": [{"type": "Text"}]},
      {"name": "Cost0", "components": [{"type": "Text"}]},
      {"name": "Level1", "components": [{"type": "Text"}]},
      {"name": "Cost1", "components": [{"type": "Text"}]},
      {"name": "Bonus0", "components": [{"type": "Text"}]},
      {"name": "Bonus1", "components": [{"type": "Text"}]}]},
    {"name": "InGame", "components": [{"type": "RectTransform", "sizeDelta": [720, 1280]},
        {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
        {"type": "CanvasGroupWindow", "fadeTime": 0.25}],
     "children": [
      {"name": "Restart", "components": [
        {"type": "RectTransform", "sizeDelta": [120, 120], "anchoredPosition": [250, 550]},
        {"type": "Image"}, {"type": "Button"}, {"type": "RestartButton"}]}]},
    {"name": "Win", "components": [{"type": "RectTransform"},
        {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
        {"type": "CanvasGroupWindow", "fadeTime": 0.25}]},
    {"name": "Lose", "components": [{"type": "RectTransform"},
        {"type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false},
        {"type": "CanvasGroupWindow", "fadeTime": 0.25}]}]},
  {"name": "UI", "components": [{"type": "UIManager",
    "menuGroup": {"ref": "Canvas/Menu"}, "inGameGroup": {"ref": "Canvas/InGame"},
    "winScreen": {"ref": "Canvas/Win"}, "loseScreen": {"ref": "Canvas/Lose"},
    "upgradePanels": [
      {"level": {"ref": "Canvas/Menu/Level0"}, "cost": {"ref": "Canvas/Menu/Cost0"},
       "bonus": {"ref": "Canvas/Menu/Bonus0"}},
      {"level": {"ref": "Canvas/Menu/Level1"}, "cost": {"ref": "Canvas/Menu/Cost1"},
       "bonus": {"ref": "Canvas/Menu/Bonus1"}}]}]}]})";

// Gives each test its own world, with helpers that look up UI objects by path at the time of the
// call. Nothing found in one scene is kept, because a level change replaces the canvas and all
// that is under it.
class UIManagerTest : public ::testing::Test {
protected:
    // Seeds two upgrade tracks, one for each panel in the UI, before the test's own `configure`
    // runs and may change them. A record already in the store replaces these defaults, so a test
    // that wants one must write it before calling this.
    void Open(std::function<void(StaticManager&)> configure = {}) {
        // `configure` is captured by value because the scene builder keeps this function and runs
        // it again at later scene loads, long after Open() has returned.
        env().UseLevelScenes(kLevelUi, 3, [configure](StaticManager& manager) {
            manager.playerData.playerUpgradeData = {PlayerUpgradeData{}, PlayerUpgradeData{}};
            if (configure) {
                configure(manager);
            }
        });
        // Loads two scenes: build index 0, then the level that the state manager picks in its
        // start step.
        env().OpenProgram();
        env().world.StepSeconds(0.3);
    }
    // `window` must name a direct child of the canvas. The value is the group's current alpha, so
    // in mid-fade it lies between 0 and 1.
    float Alpha(const char* window) {
        return env()
            .world.Find(std::string("Canvas/") + window)
            ->GetComponent<engine::CanvasGroup>()
            ->alpha;
    }
    GameStatus Status() { return StaticManager::instance->gameStatus; }
    std::string TextOf(const char* path) {
        return env()
            .world.Find(std::string("Canvas/Menu/") + path)
            ->GetComponent<engine::Text>()
            ->text;
    }
    // Start and finish reports share one list, so its size alone would not give the number of
    // starts.
    int startReports() {
        int n = 0;
        for (const auto& report : env().analytics.reports()) {
            n += report.event == engine::AnalyticsEvent::GameStarted ? 1 : 0;
        }
        return n;
    }

    ScreenWorld& env() { return *world_; }
    /// Quits the program and starts a fresh one (class-wide state and store start over).
    void Relaunch() {
        // The old world must be gone before the new one is built. Assigning directly would
        // construct the new one first, and the old one's teardown would then reset the class-wide
        // state the new one relies on.
        world_.reset();
        world_ = std::make_unique<ScreenWorld>();
    }

    std::unique_ptr<ScreenWorld> world_ = std::make_unique<ScreenWorld>();
};

TEST_F(UIManagerTest, FirstStartWaitsForTheStartControlAndLaterLevelsStartAtOnce) {
    int started = 0;
    // Subscribed before Open() so that a start fired during scene loading would be counted too.
    // The event is class-wide, so the same counter also sees the start in the next scene.
    engine::Connection counting = UIManager::OnGameStarted.Connect([&] { ++started; });
    Open();
    // Level_0 appears twice because opening the program loads it once and the manager, with the
    // level counter at 0, loads it again.
    ASSERT_EQ(env().loadedScenes, (std::vector<std::string>{"Level_0", "Level_0"}));
    env().world.StepSeconds(2);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(Status(), GameStatus::Menu);
    EXPECT_FLOAT_EQ(Alpha("Menu"), 1.0f);
    EXPECT_EQ(startReports(), 0);

    env().Tap(*env().world.Find("Canvas/Menu/Start"));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Status(), GameStatus::Ride);
    env().world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Alpha("Menu"), 0.0f);
    EXPECT_FLOAT_EQ(Alpha("InGame"), 1.0f);
    ASSERT_EQ(startReports(), 1);
    EXPECT_EQ(env().analytics.reports().back().level, "0");

    // The level is won and claimed: the next scene plays without waiting in the menu.
    UIManager::instance->ShowWinScreen(false);
    // Follows the order of a claim: result window, back to the menu, then the next level. No start
    // control is tapped after this, so the second start must come from the new scene itself.
    UIManager::instance->ShowMenu();
    StaticManager::LoadNextLevel();
    env().world.Step(2);
    EXPECT_EQ(env().loadedScenes.back(), "Level_1");
    EXPECT_EQ(started, 2);
    EXPECT_EQ(Status(), GameStatus::Ride);
    EXPECT_EQ(env().analytics.reports().back().level, "1");
}

TEST_F(UIManagerTest, StartGameClearsARepeatRequestedEarlier) {
    Open();
    // Set by hand with no scene load or step afterwards, so StartGame() itself must be what clears
    // it.
    StaticManager::reloadLevel = true;
    UIManager::instance->StartGame();
    EXPECT_FALSE(StaticManager::reloadLevel);
}

TEST_F(UIManagerTest, LevelStartReportsTheCounterWithDefaultTypeAndEasyDifficulty) {
    Open();
    // Level 4 lies beyond the three scenes in the build list, which shows that the report carries
    // the running counter and not a scene index.
    StaticManager::levelID = 4;
    UIManager::instance->StartGame();
    using Velmora::Scripts::Tallyra::TallyraManager;
    EXPECT_EQ(TallyraManager::levelType(), "default");
    EXPECT_EQ(env().analytics.reports().back().level, "4");
    bool easy = false;
    for (const auto& line : env().world.log()) {
        // All three parts must occur in the same log line. The space after "levelName: 4 " keeps a
        // level such as 40 from matching.
        easy |= line.message.find("LevelStart") != std::string::npos &&
                line.message.find("levelName: 4 ") != std::string::npos &&
                line.message.find("levelDiff: easy") != std::string::npos;
    }
    EXPECT_TRUE(easy);
}

TEST_F(UIManagerTest, ResultWindowsEndPlayAndReportTheOutcome) {
    struct Case {
        const char* name;
        std::function<void()> end;
        const char* window;
        bool completed;
        float score;
    };
    // The actions fetch UIManager::instance when called, not when the table is built, since at
    // this point no scene is open and each case gets a new manager.
    const std::vector<Case> cases = {
        {"win by filling", [] { UIManager::instance->ShowWinScreen(false); }, "Win", true, 0},
        {"win by time", [] { UIManager::instance->ShowWinScreen(true); }, "Win", true, 1},
        {"lose", [] { UIManager::instance->ShowLoseSrceen(); }, "Lose", false, 0},
    };
    for (const Case& c : cases) {
        // A fresh program for each case keeps the last report and the window alphas from being
        // left over from the case before.
        Relaunch();
        Open();
        UIManager::instance->StartGame();
        // Lets the in-game window fade in fully first, so the later alpha of 0 proves a fade-out.
        env().world.StepSeconds(0.3);
        c.end();
        // Read before any further step: play ends within the call, not when the fade is over.
        EXPECT_EQ(Status(), GameStatus::Menu) << c.name;
        env().world.StepSeconds(0.3);
        EXPECT_FLOAT_EQ(Alpha("InGame"), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(Alpha(c.window), 1.0f) << c.name;
        const auto& report = env().analytics.reports().back();
        EXPECT_EQ(report.event, engine::AnalyticsEvent::GameFinished) << c.name;
        EXPECT_EQ(report.completed, c.completed) << c.name;
        EXPECT_FLOAT_EQ(report.score, c.score) << c.name;

        UIManager::instance->ShowMenu();
        env().world.StepSeconds(0.3);
        EXPECT_FLOAT_EQ(Alpha("Menu"), 1.0f) << c.name;
        EXPECT_FLOAT_EQ(Alpha(c.window), 0.0f) << c.name;
    }
}

TEST_F(UIManagerTest, DebugKeysWorkOnlyInDebugMode) {
    for (bool debug : {false, true}) {
        Relaunch();
        Open([debug](StaticManager& m) { m.debugMode = debug; });
        const std::size_t loads = env().loadedScenes.size();
        // Set after Open() so that scene loading cannot change them. With debug on, two presses
        // take the level from 2 to 3 to 4 and the money from 120 to 500; with debug off, both stay
        // as set.
        StaticManager::levelID = 2;
        StaticManager::moneyCollectedOnLevel = 120;
        env().PressKey("W");
        // PressKey() releases the key for a frame, so this counts as a second press and not as one
        // key held down.
        env().PressKey("W");
        EXPECT_EQ(StaticManager::levelID, debug ? 4 : 2) << "debug " << debug;
        EXPECT_EQ(StaticManager::moneyCollectedOnLevel, debug ? 500 : 120);
        EXPECT_EQ(env().loadedScenes.size(), loads) << "W loads no scene";

        env().PressKey("E");
        env().world.StepSeconds(0.3);
        EXPECT_FLOAT_EQ(Alpha("Lose"), debug ? 1.0f : 0.0f) << "debug " << debug;
    }
}

TEST_F(UIManagerTest, StartWithoutSubscribersStillShowsTheControlsAndReports) {
    Open();
    // Guards the premise: a subscription left by another test would make this one pass without
    // covering the empty event.
    ASSERT_TRUE(UIManager::OnGameStarted.empty());
    env().Tap(*env().world.Find("Canvas/Menu/Start"));
    env().world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Alpha("InGame"), 1.0f);
    EXPECT_EQ(startReports(), 1);
}

TEST_F(UIManagerTest, PanelsShowTheLoadedTracksAndAPurchaseNeedsTheFullPrice) {
    PlayerData stored;
    // One short of the first track's price of 110, so the first tap must fail and a single added
    // coin must make the second succeed.
    stored.money = 109;
    stored.playerUpgradeData = {PlayerUpgradeData{}, PlayerUpgradeData{}};
    stored.playerUpgradeData[1].upgradeLevel = 3;
    stored.playerUpgradeData[1].upgradeCost = 159;
    stored.playerUpgradeData[1].stepUpgrade = 0.04f;
    // Must come before Open(), because the state manager reads the record while the program
    // starts.
    env().store().SetString("PlayerData", stored.ToJson());
    Open();
    // The menu the player looks at is the second scene's, not the one the record was loaded in.
    ASSERT_EQ(env().loadedScenes.size(), 2u);
    EXPECT_EQ(TextOf("Level0"), "LVL 1");
    EXPECT_EQ(TextOf("Cost0"), "110");
    EXPECT_EQ(TextOf("Level1"), "LVL 3");
    EXPECT_EQ(TextOf("Cost1"), "159");
    EXPECT_EQ(TextOf("Bonus0"), "+0 %");
    // The text is the track's stepUpgrade as a percentage: 0.04 gives "+4 %".
    EXPECT_EQ(TextOf("Bonus1"), "+4 %") << "a panel says what its track gives";

    env().Tap(*env().world.Find("Canvas/Menu/Upgrade0"));
    EXPECT_EQ(StaticManager::instance->playerData.money, 109);
    EXPECT_EQ(TextOf("Level0"), "LVL 1");
    // Comparing the whole stored text catches a refused purchase that still writes something.
    EXPECT_EQ(env().store().GetString("PlayerData"), stored.ToJson()) << "nothing saved";
    EXPECT_FALSE(env().store().HasKey("LevelID"));

    // 109 + 1 = 110, exactly the price, so the purchase must go through and leave 0.
    StaticManager::AddMoney(1);
    env().Tap(*env().world.Find("Canvas/Menu/Upgrade0"));
    EXPECT_EQ(StaticManager::instance->playerData.money, 0);
    EXPECT_EQ(TextOf("Level0"), "LVL 2");
    EXPECT_EQ(TextOf("Cost0"), "133");
    EXPECT_EQ(TextOf("Bonus0"), "+2 %");
    EXPECT_EQ(TextOf("Level1"), "LVL 3") << "other panels stay";
    // The stored levels were 1 and 3, so a 2 can come only from this purchase having been saved.
    EXPECT_NE(env().store().GetString("PlayerData").find("\"upgradeLevel\":2"), std::string::npos);
    EXPECT_EQ(env().store().GetInt("LevelID"), 0) << "the level on show is still to be played";
}

TEST_F(UIManagerTest, TheRestartControlResetsTheLevelAndReloadsTheSameScene) {
    Open();
    UIManager::instance->StartGame();
    env().world.StepSeconds(0.3);
    // Both values differ from the 500 and 1 expected after the tap, so the checks cannot pass
    // unless a reset took place.
    StaticManager::moneyCollectedOnLevel = 40;
    StaticManager::starsCollected = 3;
    const std::size_t loads = env().loadedScenes.size();

    env().Tap(*env().world.Find("Canvas/InGame/Restart"));
    EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 500);
    EXPECT_EQ(StaticManager::starsCollected, 1);
    // Has to be read before the next step, since the reloaded scene starts play at once and that
    // clears the flag.
    EXPECT_TRUE(StaticManager::reloadLevel);
    env().world.Step();  // the scene change
    EXPECT_EQ(env().loadedScenes.size(), loads + 1);
    EXPECT_EQ(env().loadedScenes.back(), "Level_0");
    EXPECT_EQ(StaticManager::levelID, 0);
    EXPECT_FALSE(StaticManager::reloadLevel) << "the reloaded scene's start cleared it";
}

}  // namespace
