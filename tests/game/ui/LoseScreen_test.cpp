/*
 * Opens a level, brings up the lose window and checks the timing of its reveal, the payout of the
 * claim button and what a later showing resets. Open comes first, then Lose, which records the
 * frame where the fade-in ended; At steps to a time counted from that frame. Objects are looked up
 * by path on each use, so no pointer into the scene is kept across the reload that a claim causes.
 */
#include "game/ui/LoseScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "tests/game/ui/ResultScene.h"
#include "tests/game/ui/ScreenTestWorld.h"

namespace {

using screens_test::ScreenWorld;
using Velmora::UI::LoseScreen;

class LoseScreenTest : public ::testing::Test {
protected:
    void Open(bool debugMode = false) {
        env.UseLevelScenes(screens_test::kResultScene, 3,
                           [debugMode](StaticManager& m) { m.debugMode = debugMode; });
        env.OpenProgram();
        UIManager::instance->StartGame();
        env.world.StepSeconds(0.3);
    }
    /// Shows the lose window through the debug key and returns once its fade-in is over.
    void Lose() {
        env.PressKey("E");
        ASSERT_TRUE(env.world.StepUntil([&] { return group()->interactable; }, 80));
        revealFrame = engine::Time::frameCount();
    }
    // Takes a time since the reveal, not a duration, so calls go in rising order and a time
    // already past steps nothing. At(0.98) stops at frame 118, since 117 / 120 = 0.975 is still
    // short; the 1e-6 keeps rounding from adding a frame to exact times such as 2 s.
    void At(double seconds) {
        while ((engine::Time::frameCount() - revealFrame) / 120.0 < seconds - 1e-6) {
            env.world.Step();
        }
    }

    engine::GameObject* Find(const std::string& path) {
        return env.world.Find("Canvas/Lose/" + path);
    }
    LoseScreen* lose() { return env.world.Find("Canvas/Lose")->GetComponent<LoseScreen>(); }
    engine::CanvasGroup* group() {
        return env.world.Find("Canvas/Lose")->GetComponent<engine::CanvasGroup>();
    }
    float ScaleOf(const std::string& path) { return Find(path)->transform().localScale().x; }
    float SkullAlpha() { return Find("Skull")->GetComponent<engine::Image>()->color.a; }

    ScreenWorld env;
    long long revealFrame = 0;
};

TEST_F(LoseScreenTest, ShowsTheCounterItselfThenTheSkullAfterASecondAndTheClaimAfterFadePlusOne) {
    Open(true);  // the debug key E is the only way here
    Lose();
    EXPECT_EQ(Find("LevelLabel")->GetComponent<engine::Text>()->text, "LEVEL <color=#FF1080>  0");
    // The button accepts presses from the start, although its scale is still 0.
    EXPECT_TRUE(lose()->claimButton->interactable);

    At(0.98);
    EXPECT_FLOAT_EQ(ScaleOf("Skull"), 0.0f);
    EXPECT_FLOAT_EQ(SkullAlpha(), 0.0f);
    // The skull grows and fades in from 1 s to 1.5 s, so this falls half-way.
    At(1.25);
    EXPECT_GT(ScaleOf("Skull"), 0.0f);
    EXPECT_LT(SkullAlpha(), 1.0f);
    At(1.48);
    EXPECT_FLOAT_EQ(ScaleOf("Claim"), 0.0f);
    At(1.51);
    EXPECT_FLOAT_EQ(ScaleOf("Skull"), 1.0f);
    EXPECT_EQ(Find("Skull")->GetComponent<engine::Image>()->color, engine::Color::White());
    At(1.6);
    // The claim starts as the skull finishes at 1.5 s and takes about 0.2 s, so 1.6 s catches it
    // part-grown.
    EXPECT_GT(ScaleOf("Claim"), 0.0f);
    EXPECT_LT(ScaleOf("Claim"), 1.0f);
    At(1.71);
    EXPECT_FLOAT_EQ(ScaleOf("Claim"), 1.0f);
}

TEST_F(LoseScreenTest, ClaimCreditsRestartsAndReloadsTheSameLevelOnce) {
    Open(true);
    StaticManager::starsCollected = 2;
    StaticManager::moneyCollectedOnLevel = 300;
    int restarts = 0;
    engine::Connection counting = StaticManager::onRestart.Connect([&] { ++restarts; });
    Lose();
    // By now the claim has its full size, so fingers at its centre can hit it.
    At(2);
    const std::size_t loads = env.loadedScenes.size();
    const std::string scene = env.engine().activeScene().name;

    const engine::Vector2 at =
        Find("Claim")->GetComponent<engine::RectTransform>()->screenRect().center();
    // Two fingers go down and up in the same frames, so both presses reach the button before the
    // reload can remove it.
    env.world.FingerDown(at, 0);
    env.world.FingerDown(at, 1);
    env.world.Step();
    env.world.FingerUp(at, 0);
    env.world.FingerUp(at, 1);
    env.world.Step();
    EXPECT_FALSE(lose()->claimButton->interactable);
    EXPECT_EQ(restarts, 1) << "the second press of the same frame is refused";
    // 300 coins times 2 stars. The credit has to come before the restart, which puts 500 and 1 in
    // their place.
    EXPECT_EQ(StaticManager::instance->playerData.money, 600) << "credited in debug mode too";
    EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 500);
    EXPECT_EQ(StaticManager::starsCollected, 1);
    EXPECT_EQ(StaticManager::instance->gameStatus, GameStatus::Menu);
    EXPECT_FALSE(env.store().HasKey("PlayerData")) << "the lose window saves nothing";

    env.world.Step();
    // The load happens a step after the claim, and two presses cause just one.
    ASSERT_EQ(env.loadedScenes.size(), loads + 1);
    EXPECT_EQ(env.engine().activeScene().name, scene);
}

TEST_F(LoseScreenTest, AfterAFadeOutTheClaimIsHiddenAndTheSkullKeepsItsState) {
    Open(true);
    Lose();
    At(2);
    bool called = false;
    UIManager::instance->ShowMenu();
    env.world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(group()->alpha, 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf("Claim"), 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf("Skull"), 1.0f);

    // Called directly, with no step before the next checks, so the reset must happen inside
    // ShowWindow.
    lose()->ShowWindow([&] { called = true; });
    EXPECT_FLOAT_EQ(ScaleOf("Skull"), 0.0f) << "the next showing resets it";
    EXPECT_FLOAT_EQ(SkullAlpha(), 0.0f);
    env.world.StepSeconds(3);
    // The callback handed to this window's ShowWindow is not run, even once the whole reveal is
    // over.
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(ScaleOf("Claim"), 1.0f);
}

}  // namespace
