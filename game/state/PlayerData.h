#pragma once
// The player record kept between runs (bank and upgrade tracks) and its stored text: one JSON
// document without whitespace, members in declaration order.
#include <string>
#include <string_view>
#include <vector>

/// One upgrade track; its id is its position in the record's list.
struct PlayerUpgradeData {
    int costMultiply = 20;
    float stepUpgrade = 0.0f;
    int upgradeLevel = 1;
    int upgradeCost = 110;

    /// Advances the track by one level: the price step grows by a sixth (truncated) and the
    /// next price by the new step. Values stop at the largest int instead of wrapping.
    void Upgrade();
    /// The track's bonus in whole percent of a won level's money: `stepUpgrade` rounded to
    /// hundredths, so that five steps of 0.02 give 10 even where the float sum lands just below.
    /// A negative or non-finite stored bonus gives nothing.
    int BonusPercent() const;

    template <class F>
    static void Fields(F& f) {
        f("costMultiply", &PlayerUpgradeData::costMultiply);
        f("stepUpgrade", &PlayerUpgradeData::stepUpgrade);
        f("upgradeLevel", &PlayerUpgradeData::upgradeLevel);
        f("upgradeCost", &PlayerUpgradeData::upgradeCost);
    }
};

struct PlayerDataReadResult;

struct PlayerData {
    int money = 0;
    int equippedHatID = 0;
    int equippedWeaponID = 0;
    std::vector<PlayerUpgradeData> playerUpgradeData;
    bool allLevelComplete = false;

    PlayerData() { playerUpgradeData.reserve(3); }

    /// Pays for one level of track `upgradeID` and advances it. False, with nothing changed,
    /// when the bank is short or there is no such track. The caller announces the new bank.
    bool BuyUpgrade(int upgradeID);
    /// The bonus of all tracks together, in whole percent.
    int BonusPercent() const;

    /// The stored text.
    std::string ToJson() const;
    /// Reads a stored text. Unknown members are ignored and missing ones keep their
    /// constructor values; text that is not JSON, or a member of the wrong type, is unreadable.
    static PlayerDataReadResult FromJson(std::string_view text);

    template <class F>
    static void Fields(F& f) {
        f("money", &PlayerData::money);
        f("equippedHatID", &PlayerData::equippedHatID);
        f("equippedWeaponID", &PlayerData::equippedWeaponID);
        f("playerUpgradeData", &PlayerData::playerUpgradeData);
        f("allLevelComplete", &PlayerData::allLevelComplete);
    }
};

struct PlayerDataReadResult {
    bool readable = false;
    /// The record read; constructor values when the text is unreadable.
    PlayerData record;
    /// Why the text is unreadable, naming the member where that is known.
    std::string problem;
};
