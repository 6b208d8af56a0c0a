/*
 * Checks how the player's record is turned into JSON text and back, and how upgrade tracks are
 * priced and bought. Many cases go in a circle: build a record in memory, write it with ToJson,
 * read it with FromJson, then compare fields or text. A read yields a readable flag, a problem
 * text and a record, and the failure cases look at those together. The last cases leave the text
 * aside and follow tracks through Upgrade and BuyUpgrade.
 */
#include "game/state/PlayerData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

PlayerUpgradeData Track(int costMultiply, float stepUpgrade, int upgradeLevel, int upgradeCost) {
    PlayerUpgradeData track;
    track.costMultiply = costMultiply;
    track.stepUpgrade = stepUpgrade;
    track.upgradeLevel = upgradeLevel;
    track.upgradeCost = upgradeCost;
    return track;
}

// Compares the step by its bytes, because == treats 0.0 and -0.0 as equal and NaN as unequal to
// itself. The stored text has to give back the same float, not a near one.
void ExpectSameTrack(const PlayerUpgradeData& actual, const PlayerUpgradeData& expected) {
    EXPECT_EQ(actual.costMultiply, expected.costMultiply);
    EXPECT_EQ(std::memcmp(&actual.stepUpgrade, &expected.stepUpgrade, sizeof(float)), 0)
        << actual.stepUpgrade << " vs " << expected.stepUpgrade;
    EXPECT_EQ(actual.upgradeLevel, expected.upgradeLevel);
    EXPECT_EQ(actual.upgradeCost, expected.upgradeCost);
}

std::string TextWithStep(float step) {
    PlayerData record;
    record.playerUpgradeData.push_back(Track(20, step, 1, 110));
    return record.ToJson();
}

}  // namespace

TEST(PlayerData, StartRecordHasTheConstructorValuesAndStoredText) {
    PlayerData record;
    EXPECT_GE(record.playerUpgradeData.capacity(), 3u);
    EXPECT_EQ(record.ToJson(),
              R"({"money":0,"equippedHatID":0,"equippedWeaponID":0,"playerUpgradeData":[],)"
              R"("allLevelComplete":false})");
}

TEST(PlayerData, TwoTracksWriteInOrderAndReadBackTheSame) {
    PlayerData record;
    record.money = 1234;
    record.equippedHatID = 2;
    record.equippedWeaponID = -1;
    record.allLevelComplete = true;
    record.playerUpgradeData.push_back(PlayerUpgradeData{});
    record.playerUpgradeData.push_back(Track(23, 0.02f, 2, 133));
    EXPECT_EQ(record.ToJson(),
              R"({"money":1234,"equippedHatID":2,"equippedWeaponID":-1,"playerUpgradeData":[)"
              R"({"costMultiply":20,"stepUpgrade":0.0,"upgradeLevel":1,"upgradeCost":110},)"
              R"({"costMultiply":23,"stepUpgrade":0.02,"upgradeLevel":2,"upgradeCost":133}],)"
              R"("allLevelComplete":true})");

    PlayerDataReadResult read = PlayerData::FromJson(record.ToJson());
    ASSERT_TRUE(read.readable) << read.problem;
    EXPECT_EQ(read.record.money, 1234);
    EXPECT_EQ(read.record.equippedHatID, 2);
    EXPECT_EQ(read.record.equippedWeaponID, -1);
    EXPECT_TRUE(read.record.allLevelComplete);
    // Must stop the test on a wrong size, because the next lines index both tracks.
    ASSERT_EQ(read.record.playerUpgradeData.size(), 2u);
    ExpectSameTrack(read.record.playerUpgradeData[0], record.playerUpgradeData[0]);
    ExpectSameTrack(read.record.playerUpgradeData[1], record.playerUpgradeData[1]);
}

TEST(PlayerData, StepUpgradeIsShortestExactDecimalWithAPoint) {
    struct Case {
        float step;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0f, "0.0"}, Case{0.02f, "0.02"}, Case{0.04f, "0.04"}, Case{1.0f, "1.0"},
          Case{0.00001f, "0.00001"}, Case{12345678.0f, "12345678.0"}, Case{-0.5f, "-0.5"}}) {
        // The closing comma marks the end of the number. Without it, "0.0" would also be found at
        // the start of 0.02.
        std::string expected = std::string("\"stepUpgrade\":") + c.text + ",";
        EXPECT_NE(TextWithStep(c.step).find(expected), std::string::npos)
            << c.text << " in " << TextWithStep(c.step);
    }
}

TEST(PlayerData, StepUpgradeSurvivesManyPurchasesBitForBit) {
    PlayerData record;
    record.playerUpgradeData.push_back(PlayerUpgradeData{});
    // Each purchase adds another step to the float, so rounding builds up and less tidy values
    // appear. The running record is written every time, not the copy read back, so each round trip
    // is checked on its own.
    for (int purchase = 0; purchase < 60; ++purchase) {
        record.playerUpgradeData[0].Upgrade();
        PlayerDataReadResult read = PlayerData::FromJson(record.ToJson());
        ASSERT_TRUE(read.readable) << read.problem;
        ExpectSameTrack(read.record.playerUpgradeData[0], record.playerUpgradeData[0]);
    }
}

TEST(PlayerData, ReadingIgnoresUnknownMembersAndKeepsDefaultsForMissingOnes) {
    PlayerDataReadResult read = PlayerData::FromJson(
        R"({"skin":{"id":4},"money":5,"playerUpgradeData":[{"upgradeLevel":3,"colour":"red"}],)"
        R"("extra":[1,2]})");
    ASSERT_TRUE(read.readable) << read.problem;
    EXPECT_EQ(read.record.money, 5);
    EXPECT_EQ(read.record.equippedHatID, 0);
    EXPECT_EQ(read.record.equippedWeaponID, 0);
    EXPECT_FALSE(read.record.allLevelComplete);
    ASSERT_EQ(read.record.playerUpgradeData.size(), 1u);
    // Only the level came from the text; 20, 0.0 and 110 are the defaults of a new track.
    ExpectSameTrack(read.record.playerUpgradeData[0], Track(20, 0.0f, 3, 110));

    PlayerDataReadResult empty = PlayerData::FromJson("{}");
    ASSERT_TRUE(empty.readable);
    EXPECT_EQ(empty.record.ToJson(), PlayerData().ToJson());
}

TEST(PlayerData, AWholeNumberStepReadsAsAFloat) {
    PlayerDataReadResult read =
        PlayerData::FromJson(R"({"playerUpgradeData":[{"stepUpgrade":1}]})");
    ASSERT_TRUE(read.readable) << read.problem;
    EXPECT_FLOAT_EQ(read.record.playerUpgradeData[0].stepUpgrade, 1.0f);
}

TEST(PlayerData, BrokenTextOrWrongTypesAreUnreadable) {
    // The list moves from broken syntax, through a top level that is not an object, to members of
    // the wrong type or range. 3000000000 lies above the largest 32-bit int, 2147483647, and 1e60
    // above the largest float, about 3.4e38.
    for (const char* text : {
             "",
             "not json",
             R"({"money":5)",
             R"({"money":5} trailing)",
             "[1,2]",
             "42",
             R"({"money":"5"})",
             R"({"money":1.5})",
             R"({"money":null})",
             R"({"money":3000000000})",
             R"({"equippedHatID":-3000000000})",
             R"({"playerUpgradeData":{}})",
             R"({"playerUpgradeData":null})",
             R"({"playerUpgradeData":[7]})",
             R"({"playerUpgradeData":[{"stepUpgrade":"0.02"}]})",
             R"({"playerUpgradeData":[{"stepUpgrade":1e60}]})",
             R"({"playerUpgradeData":[{"upgradeCost":true}]})",
             R"({"allLevelComplete":1})",
         }) {
        PlayerDataReadResult read = PlayerData::FromJson(text);
        EXPECT_FALSE(read.readable) << text;
        EXPECT_FALSE(read.problem.empty()) << text;
        // A failed read yields the default record, not one filled up to the point of failure.
        EXPECT_EQ(read.record.ToJson(), PlayerData().ToJson()) << text;
    }
}

TEST(PlayerData, UnreadableMemberIsNamed) {
    // The index in the path counts from 0: the empty first track is valid and takes its defaults,
    // so the second one is named as 1.
    PlayerDataReadResult read =
        PlayerData::FromJson(R"({"playerUpgradeData":[{},{"upgradeCost":"many"}]})");
    EXPECT_FALSE(read.readable);
    EXPECT_EQ(read.problem, "playerUpgradeData/1/upgradeCost: expected a 32-bit integer");
}

TEST(PlayerUpgradeData, PriceRuleFromTheStartValues) {
    struct Step {
        int upgradeLevel, costMultiply, upgradeCost;
    };
    // From the second row on, the price is the previous price plus the row's own costMultiply: 133
    // + 26 = 159, then 159 + 30 = 189. An Upgrade therefore has to raise costMultiply before
    // adding it to the price.
    const Step table[] = {{1, 20, 110}, {2, 23, 133}, {3, 26, 159}, {4, 30, 189},
                          {5, 35, 224}, {6, 40, 264}, {7, 46, 310}};
    PlayerUpgradeData track;
    for (const Step& step : table) {
        EXPECT_EQ(track.upgradeLevel, step.upgradeLevel);
        EXPECT_EQ(track.costMultiply, step.costMultiply) << "level " << step.upgradeLevel;
        EXPECT_EQ(track.upgradeCost, step.upgradeCost) << "level " << step.upgradeLevel;
        EXPECT_NEAR(track.stepUpgrade, 0.02f * static_cast<float>(step.upgradeLevel - 1), 1e-6f);
        track.Upgrade();
    }
}

TEST(PlayerUpgradeData, PricesStopAtTheLargestIntInsteadOfWrapping) {
    // Both values sit so close to the limit that a normal raise would overflow, which is undefined
    // for a signed int; they have to stop at INT_MAX.
    PlayerUpgradeData track = Track(INT_MAX - 10, 0.0f, 99, INT_MAX - 5);
    track.Upgrade();
    EXPECT_EQ(track.costMultiply, INT_MAX);
    EXPECT_EQ(track.upgradeCost, INT_MAX);
}

TEST(PlayerData, BuyingNeedsTheFullPriceAndAnExistingTrack) {
    PlayerData record;
    record.playerUpgradeData.push_back(PlayerUpgradeData{});
    // One coin short of the start price of 110, so nothing may change. With exactly 110 the
    // purchase goes through and leaves 0.
    record.money = 109;
    EXPECT_FALSE(record.BuyUpgrade(0));
    EXPECT_EQ(record.money, 109);
    ExpectSameTrack(record.playerUpgradeData[0], PlayerUpgradeData{});

    record.money = 110;
    EXPECT_TRUE(record.BuyUpgrade(0));
    EXPECT_EQ(record.money, 0);
    EXPECT_EQ(record.playerUpgradeData[0].upgradeLevel, 2);
    EXPECT_EQ(record.playerUpgradeData[0].upgradeCost, 133);

    // Enough money for the price of 133, so only the index can be the reason for the refusal. The
    // record has one track, at index 0.
    record.money = 1000;
    EXPECT_FALSE(record.BuyUpgrade(1));
    EXPECT_FALSE(record.BuyUpgrade(-1));
    EXPECT_EQ(record.money, 1000);
}
