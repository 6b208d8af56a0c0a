/*
 * Puts MoneyValue counters on text labels and checks how they follow the money held by
 * StaticManager. Adding money or restarting raises the manager's static events, the counter hears
 * them, and its label then counts towards the new total over the following steps. A counter shows
 * either the bank or the level's earnings, and the latter is coins times stars. The events are
 * static and outlive a counter, so its subscriptions must end with it.
 */
#include "game/ui/MoneyValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/ScreenTestWorld.h"

namespace {

using screens_test::ScreenWorld;

class MoneyValueTest : public ::testing::Test {
protected:
    MoneyValueTest() {
        // Debug mode keeps the manager's start step from loading a level scene.
        manager = env.engine().CreateObject("StaticManager")->AddComponent<StaticManager>();
        manager->debugMode = true;
        manager->playerData.money = 200;
        // In play, because a level counter ignores changes made in the menu.
        manager->gameStatus = GameStatus::Ride;
    }

    MoneyValue* MakeCounter(bool collectedOnLevel, float delay = 0) {
        engine::Text* label = env.MakeText("Money", nullptr);
        auto* counter = label->gameObject().AddComponent<MoneyValue>();
        counter->collectedOnLevel = collectedOnLevel;
        counter->MoneyText = label;
        counter->delay = delay;
        // The mode, label and delay are set before this step, in which the counter reads its first
        // value and writes it to the label.
        env.world.Step();  // start steps
        return counter;
    }
    static int Shown(const MoneyValue& counter) { return std::stoi(counter.MoneyText->text); }

    ScreenWorld env;
    StaticManager* manager = nullptr;
};

TEST_F(MoneyValueTest, CountsInWholeStepsToExactlyTheNewBankInSixTenthsOfASecond) {
    struct Case {
        int from, to;
    };
    for (Case c : {Case{200, 1700}, Case{1700, 200}}) {
        // Written straight to the field, so no event fires; the new counter picks the value up in
        // its start step.
        manager->playerData.money = c.from;
        MoneyValue* counter = MakeCounter(false);
        ASSERT_EQ(counter->MoneyText->text, std::to_string(c.from));
        StaticManager::AddMoney(c.to - c.from);

        std::vector<int> shown;
        // 72 frames at 120 a second. Entry 35 is the 36th frame, 0.3 s in, where out-quad easing
        // gives 1 - 0.5 * 0.5 = 0.75: 1325 on the way up and 575 on the way down.
        for (int frame = 0; frame < 72; ++frame) {  // 0.6 s
            env.world.Step();
            shown.push_back(Shown(*counter));
        }
        EXPECT_EQ(shown.back(), c.to) << c.from << " -> " << c.to;
        // Half-way through, out-quad easing has covered three quarters of the way.
        EXPECT_NEAR(shown[35], c.from + (c.to - c.from) * 0.75, 2);
        // The label may pause but must not turn back, so rounding and easing cannot make it
        // overshoot.
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_TRUE(c.to > c.from ? shown[i] >= shown[i - 1] : shown[i] <= shown[i - 1]);
        }
        EXPECT_EQ(counter->currentMoney, c.to);
        env.world.StepSeconds(0.5);
        EXPECT_EQ(Shown(*counter), c.to);
        // Removes this counter before the next case, so that it does not react to the second
        // change as well.
        env.engine().Destroy(&counter->gameObject());
        env.world.Step();
    }
}

TEST_F(MoneyValueTest, ALevelCounterIgnoresChangesInTheMenu) {
    StaticManager::moneyCollectedOnLevel = 500;
    StaticManager::starsCollected = 1;
    MoneyValue* level = MakeCounter(true);
    MoneyValue* bank = MakeCounter(false);
    // 500 coins times 1 star.
    ASSERT_EQ(level->MoneyText->text, "500");

    manager->gameStatus = GameStatus::Menu;
    StaticManager::starsCollected = 3;
    StaticManager::AddMoney(1500);
    env.world.StepSeconds(1);
    EXPECT_EQ(level->MoneyText->text, "500");
    EXPECT_EQ(level->currentMoney, 500);
    EXPECT_EQ(bank->MoneyText->text, "1700") << "the bank counts in any phase";

    manager->gameStatus = GameStatus::Ride;
    StaticManager::AddMoneyOnLevel(100);
    env.world.StepSeconds(1);
    // (500 + 100) coins times 3 stars. The star change made in the menu counts only now, with the
    // first change during play.
    EXPECT_EQ(level->MoneyText->text, "1800");
}

TEST_F(MoneyValueTest, RestartShowsZeroAtOnceOnlyInLevelMode) {
    MoneyValue* level = MakeCounter(true);
    MoneyValue* bank = MakeCounter(false);
    StaticManager::Restart();
    EXPECT_EQ(level->MoneyText->text, "0");
    EXPECT_EQ(level->currentMoney, 0);
    EXPECT_EQ(bank->MoneyText->text, "200") << "the bank's label keeps its old total";
    EXPECT_EQ(bank->currentMoney, 0);

    StaticManager::AddMoney(100);
    // Two of 72 frames bring a count from 0 to 300 to about 16, while one that started at the old
    // 200 would never read below it.
    env.world.Step(2);
    EXPECT_LT(Shown(*bank), 200) << "the next count starts from 0";
    env.world.StepSeconds(0.6);
    EXPECT_EQ(Shown(*bank), 300);
}

TEST_F(MoneyValueTest, ADelayKeepsTheOldLabel) {
    MoneyValue* counter = MakeCounter(false, 0.5f);
    StaticManager::AddMoney(1000);
    env.world.StepSeconds(0.49);
    EXPECT_EQ(counter->MoneyText->text, "200");
    // 0.49 + 0.62 = 1.11 s, just past the 0.5 s delay and the 0.6 s count.
    env.world.StepSeconds(0.62);
    EXPECT_EQ(counter->MoneyText->text, "1200");
}

TEST_F(MoneyValueTest, NoSubscriptionOutlivesItsCounter) {
    MoneyValue* counter = MakeCounter(false);
    // Exactly one also shows that no earlier test left a subscriber behind.
    ASSERT_EQ(StaticManager::onValueChange.subscriberCount(), 1u);
    ASSERT_EQ(StaticManager::onRestart.subscriberCount(), 1u);

    counter->SetEnabled(false);
    EXPECT_TRUE(StaticManager::onValueChange.empty());
    EXPECT_TRUE(StaticManager::onRestart.empty());
    counter->SetEnabled(true);
    // Enabling again must subscribe once, not add a second entry that would handle each change
    // twice.
    EXPECT_EQ(StaticManager::onValueChange.subscriberCount(), 1u);

    env.engine().Destroy(&counter->gameObject());
    env.world.Step();
    EXPECT_TRUE(StaticManager::onValueChange.empty());
    EXPECT_TRUE(StaticManager::onRestart.empty());
    StaticManager::AddMoney(5);  // the manager lives on: nothing may reach the dead counter
    StaticManager::Restart();
    env.world.Step();
}

}  // namespace
