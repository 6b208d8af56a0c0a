/*
 * Drives the win window through a headless program on a fixed frame step and checks what the
 * player sees and what reaches the bank. A test opens the program, ends a level through static
 * StaticManager fields and ShowWinScreen, then moves to chosen moments of the animation and reads
 * labels, scales, particles and recorded haptics. Those moments are counted in frames from the one
 * in which the window's group became interactable, so Win(), or the same steps by hand, has to
 * come before At().
 */
#include "game/ui/WinScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/fx/ExampleFXUIGenerator.h"
#include "tests/game/ui/ResultScene.h"
#include "tests/game/ui/ScreenTestWorld.h"

namespace {

using screens_test::ScreenWorld;
using Velmora::UI::WinScreen;

class WinScreenTest : public ::testing::Test {
protected:
    void Open(bool debugMode = false) {
        env().UseLevelScenes(screens_test::kResultScene, 3,
                             [debugMode](StaticManager& m) { m.debugMode = debugMode; });
        env().OpenProgram();
        UIManager::instance->StartGame();
        env().world.StepSeconds(0.3);
    }
    /// Ends a level with `stars` and shows the win window; returns once its fade-in is over.
    void Win(int stars, int levelMoney = 500) {
        // The result has to be in the static fields before ShowWinScreen runs. With the default
        // 500, three stars earn 3 x 500 = 1500.
        StaticManager::starsCollected = stars;
        StaticManager::moneyCollectedOnLevel = levelMoney;
        UIManager::instance->ShowWinScreen(false);
        // Interactable marks the end of the fade, and the frame noted below is zero on the
        // timeline of At(). The limit of 80 frames is 0.67 s at the default step.
        ASSERT_TRUE(env().world.StepUntil([&] { return group()->interactable; }, 80));
        revealFrame = engine::Time::frameCount();
    }
    /// Steps until `seconds` have passed since the end of the fade-in.
    void At(double seconds) {
        // The target is absolute, so calls go in ascending order and a moment already passed steps
        // nothing. Times round up to whole frames: at 1/120 s, At(0.68) stops at frame 82 and
        // At(0.71) at frame 86. The 1e-6 keeps rounding in the product from costing an extra
        // frame.
        while ((engine::Time::frameCount() - revealFrame) * frameTime_ < seconds - 1e-6) {
            env().world.Step();
        }
    }
    // Relative to now, unlike At(), so it also works when revealFrame belongs to an earlier
    // showing.
    void Seconds(double s) { env().world.StepSeconds(s); }

    engine::GameObject* Find(const std::string& path) {
        return env().world.Find("Canvas/Win/" + path);
    }
    WinScreen* win() { return env().world.Find("Canvas/Win")->GetComponent<WinScreen>(); }
    engine::CanvasGroup* group() {
        return env().world.Find("Canvas/Win")->GetComponent<engine::CanvasGroup>();
    }
    float ScaleOf(const std::string& path) { return Find(path)->transform().localScale().x; }
    std::string Label() { return Find("Reward/Label")->GetComponent<engine::Text>()->text; }
    bool Playing(const std::string& path) {
        return Find(path)->GetComponent<engine::ParticleSystem>()->isPlaying();
    }
    int Bank() { return StaticManager::instance->playerData.money; }
    int Haptics(engine::HapticKind kind) {
        const auto& calls = env().haptics.calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [kind](const auto& c) { return c.kind == kind; }));
    }
    void TapClaimWithTwoFingers() {
        const engine::Vector2 at =
            Find("Claim")->GetComponent<engine::RectTransform>()->screenRect().center();
        // Both presses are queued before the one Step, so a single input step sees them together;
        // the releases share the next frame in the same way.
        env().world.FingerDown(at, 0);
        env().world.FingerDown(at, 1);
        env().world.Step();
        env().world.FingerUp(at, 0);
        env().world.FingerUp(at, 1);
        env().world.Step();
    }

    ScreenWorld& env() { return *world_; }
    /// A fresh program whose frames last `fixedDeltaTime`.
    void UseFrameTime(double fixedDeltaTime) {
        // The old world is destroyed before the new one is built. A plain assignment from
        // make_unique would build the second while the first still lived.
        world_.reset();
        world_ = std::make_unique<ScreenWorld>(fixedDeltaTime);
        frameTime_ = fixedDeltaTime;
    }

    std::unique_ptr<ScreenWorld> world_ = std::make_unique<ScreenWorld>();
    long long revealFrame = 0;
    // At() turns frame counts into seconds with this, so it has to equal the step of world_;
    // UseFrameTime changes the two together.
    double frameTime_ = 1.0 / 120.0;
};

TEST_F(WinScreenTest, ThreeStarsCreditFifteenHundredAtTheEndOfTheFadeAndCountUpAfterThePanel) {
    Open();
    StaticManager::starsCollected = 3;
    StaticManager::moneyCollectedOnLevel = 500;
    UIManager::instance->ShowWinScreen(false);
    EXPECT_EQ(Find("LevelLabel")->GetComponent<engine::Text>()->text, "LEVEL <color=#FF1080>  1");
    // Win() is not used here because it would run past the fade. These 30 frames are 0.25 s, still
    // inside it.
    env().world.Step(30);
    EXPECT_EQ(Bank(), 0) << "nothing is credited during the fade";
    ASSERT_TRUE(env().world.StepUntil([&] { return group()->interactable; }, 40));
    revealFrame = engine::Time::frameCount();
    EXPECT_EQ(Bank(), 1500);
    EXPECT_EQ(Haptics(engine::HapticKind::Success), 1);
    EXPECT_TRUE(win()->claimButton->interactable);

    At(0.68);
    EXPECT_EQ(Label(), "0") << "the panel has not arrived";
    EXPECT_LT(Find("Reward")->transform().localPosition().y, 0.0f);
    At(0.71);
    EXPECT_FLOAT_EQ(Find("Reward")->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(Find("Reward")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_TRUE(Playing("Reward/Confetti"));

    std::vector<int> counted;
    // The 36 frames are 0.3 s, the whole count-up, starting at the frame where the panel came to
    // rest.
    for (int frame = 0; frame < 36; ++frame) {
        env().world.Step();
        counted.push_back(std::stoi(Label()));
    }
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    // The eleventh frame has to lie strictly between the ends, which a label jumping straight from
    // 0 to 1500 would fail.
    EXPECT_GT(counted[10], 0);
    EXPECT_LT(counted[10], 1500);
    EXPECT_EQ(Label(), "1500");

    At(1.52);  // every star has popped in and sparked
    for (const char* star : {"Star0", "Star1", "Star2"}) {
        EXPECT_FLOAT_EQ(ScaleOf(star), 1.0f) << star;
        EXPECT_TRUE(Playing(std::string(star) + "/Spark")) << star;
    }
    EXPECT_EQ(Haptics(engine::HapticKind::LightImpact), 3);
    At(2.5);
    EXPECT_GT(Find("Reward/Burst")
                  ->GetComponent<Velmora::UI::FX::ExampleFXUIGenerator>()
                  ->FinishedParts(),
              0)
        << "the money burst flew";

    // The two moments bracket the button's pop-in: still at scale zero on frame 382, full size by
    // frame 447.
    At(3.18);
    EXPECT_FLOAT_EQ(ScaleOf("Claim"), 0.0f);
    At(3.72);
    EXPECT_FLOAT_EQ(ScaleOf("Claim"), 1.0f);
}

// Two cases are needed to pin the rounding down: rounding halves up would turn 10.5 into 11, and
// cutting off the fraction would turn 13.5 into 13. One star makes the total equal to the level
// money, so 14 x 0.75 = 10.5 and 18 x 0.75 = 13.5.
TEST_F(WinScreenTest, CountUpStepsOnAHalfRoundToTheEvenNeighbour) {
    // Frames of half the count-up: its first step lands on exactly three quarters of the way.
    struct Case {
        int earnings;
        const char* halfWay;
    };
    for (Case c : {Case{14, "10"}, Case{18, "14"}}) {  // 10.5 -> 10, 13.5 -> 14
        UseFrameTime(0.15);
        Open();
        Win(1, c.earnings);
        // Stops on the frame in which the panel rests at exactly zero; the count-up takes its
        // first step in the frame after.
        ASSERT_TRUE(env().world.StepUntil(
            [&] { return Find("Reward")->transform().localPosition().y == 0.0f; }, 20));
        env().world.Step();
        EXPECT_EQ(Label(), c.halfWay) << c.earnings;
        env().world.Step();
        EXPECT_EQ(Label(), std::to_string(c.earnings));
    }
}

TEST_F(WinScreenTest, ZeroStarsShowNoStarsNoEffectsButTheClaimStillAppears) {
    Open();
    // A balance other than zero shows that the win neither adds to the bank nor overwrites it.
    StaticManager::AddMoney(40);
    Win(0);
    EXPECT_EQ(Bank(), 40);
    for (double t : {1.0, 2.0, 3.0, 4.0}) {
        At(t);
        for (const char* star : {"Star0", "Star1", "Star2"}) {
            EXPECT_FLOAT_EQ(ScaleOf(star), 0.0f) << star;
        }
        EXPECT_FALSE(Playing("Reward/Confetti"));
        EXPECT_EQ(Label(), "0");
    }
    EXPECT_EQ(Find("Reward/Burst")
                  ->GetComponent<Velmora::UI::FX::ExampleFXUIGenerator>()
                  ->FinishedParts(),
              0);
    EXPECT_FLOAT_EQ(ScaleOf("Claim"), 1.0f);
    EXPECT_EQ(Bank(), 40);
}

TEST_F(WinScreenTest, DebugModeCountsButCreditsNothing) {
    Open(true);
    Win(3);
    // The panel rests at about 0.71 s and the count takes 0.3 s, so the label is final by now.
    At(1.1);
    EXPECT_EQ(Label(), "1500");
    EXPECT_EQ(Bank(), 0);
}

TEST_F(WinScreenTest, ClaimSavesRestartsShowsTheMenuAndLoadsTheNextLevelOnce) {
    Open();
    int restarts = 0;
    engine::Connection counting = StaticManager::onRestart.Connect([&] { ++restarts; });
    Win(3);
    At(3.8);
    // Taken just before the tap, so that only loads caused by the claim are counted below.
    const std::size_t loads = env().loadedScenes.size();

    TapClaimWithTwoFingers();  // two presses in one frame: only the first gets through
    EXPECT_FALSE(win()->claimButton->interactable);
    EXPECT_FLOAT_EQ(ScaleOf("Claim"), 0.0f);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(env().store().GetInt("LevelID"), 1);
    EXPECT_NE(env().store().GetString("PlayerData").find("\"money\":1500"), std::string::npos);
    EXPECT_EQ(StaticManager::moneyCollectedOnLevel, 500);
    // Win(3) had left 3 here, so the 1 shows that claiming changed the field.
    EXPECT_EQ(StaticManager::starsCollected, 1);
    EXPECT_EQ(StaticManager::instance->gameStatus, GameStatus::Menu);
    EXPECT_EQ(StaticManager::levelID, 1);

    env().world.Step();
    ASSERT_EQ(env().loadedScenes.size(), loads + 1);
    EXPECT_EQ(env().loadedScenes.back(), "Level_1");
    EXPECT_EQ(Bank(), 1500) << "claiming only saves what the fade-in credited";
}

TEST_F(WinScreenTest, ASecondShowingStartsFromTheResetState) {
    Open();
    Win(2);
    At(4);
    // These pointers are used again for the second showing, which relies on the window reusing its
    // objects.
    auto* level = Find("LevelLabel")->GetComponent<engine::Text>();
    auto* action = Find("ActionLabel")->GetComponent<engine::Text>();
    EXPECT_EQ(level->transform().localPosition(), engine::Vector3(0, 450, 0));
    EXPECT_EQ(action->transform().localPosition(), engine::Vector3(0, 350, 0));
    EXPECT_EQ(level->color, engine::Color::FromBytes(0xFF, 0xCC, 0x00));
    EXPECT_EQ(action->color, engine::Color::FromBytes(0x20, 0xFF, 0x20));
    EXPECT_EQ(Label(), "1000");

    UIManager::instance->ShowMenu();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(group()->alpha, 0.0f);
    for (const char* element : {"Star0", "Star1", "Claim"}) {
        EXPECT_FLOAT_EQ(ScaleOf(element), 0.0f) << element;
    }

    bool called = false;
    // No frame runs between this call and the checks below, so the start state has to be set
    // inside ShowWindow itself and not by the first animation step.
    win()->ShowWindow([&] { called = true; });
    EXPECT_EQ(level->transform().localPosition(), engine::Vector3(-500, 450, 0));
    EXPECT_EQ(action->transform().localPosition(), engine::Vector3(500, 350, 0));
    EXPECT_EQ(level->color, engine::Color::FromBytes(0xFF, 0xFF, 0xFF, 0));
    EXPECT_EQ(action->color, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(Label(), "0");
    EXPECT_EQ(Find("Reward")->transform().localPosition(), engine::Vector3(0, -700, 0));
    EXPECT_FLOAT_EQ(Find("Reward")->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_FLOAT_EQ(ScaleOf("Claim"), 0.0f);
    // revealFrame still belongs to the first showing, hence a relative wait. The stars and money
    // are those of Win(2), which gives 1000 again.
    Seconds(5);
    EXPECT_FALSE(called) << "the window chains its own completion instead";
    EXPECT_EQ(Label(), "1000");
}

}  // namespace

namespace {

// Adds nothing to the fixture; it gives the bonus tests a suite name of their own.
class WinScreenBonusTest : public WinScreenTest {};

}  // namespace

TEST_F(WinScreenBonusTest, UpgradesAddTheirShareAndTheWindowShowsBaseAndBonus) {
    Open();
    // A reference to the vector itself, so it stays good when assign() below replaces the
    // elements.
    std::vector<PlayerUpgradeData>& tracks = StaticManager::instance->playerData.playerUpgradeData;
    tracks.assign(2, PlayerUpgradeData{});
    tracks[0].Upgrade();
    tracks[0].Upgrade();  // GLASS +4 %
    tracks[1].Upgrade();  // CREW +2 %
    // Three upgrades at 2 % each make 6 %: 1500 x 0.06 = 90 on top of the base.
    Win(3);
    EXPECT_EQ(Bank(), 1590) << "1500 x 1.06, rounded down";
    EXPECT_EQ(win()->Bonus(), 90);
    const auto bonusText = [&] { return Find("Reward/Bonus")->GetComponent<engine::Text>()->text; };
    // Frame 108 falls inside the count-up, which runs from about frame 86 to 122; 1.1 s is frame
    // 132, after its end.
    At(0.9);
    EXPECT_EQ(bonusText(), "") << "the bonus waits for the count-up";
    At(1.1);
    EXPECT_EQ(Label(), "1500") << "the counted label stays the base, a whole number";
    EXPECT_EQ(bonusText(), "+ 90");

    StaticManager::Restart();
    tracks.assign(2, PlayerUpgradeData{});
    UIManager::instance->ShowMenu();
    // The first showing has to be over before Win() runs again, because StepUntil tests its
    // condition before the first step and would accept a group that is still interactable.
    Seconds(1.0);
    Win(2);
    // The bank carries over: 1590 from the first win plus 2 x 500.
    EXPECT_EQ(Bank(), 2590) << "fresh tracks add nothing";
    At(1.1);
    EXPECT_EQ(Label(), "1000");
    EXPECT_EQ(bonusText(), "") << "no bonus, nothing beside the count";
}
