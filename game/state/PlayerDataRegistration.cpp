#include "game/state/PlayerDataRegistration.h"

#include "engine/assets/Registry.h"
#include "game/state/PlayerData.h"

void RegisterPlayerDataTypes(engine::Registry& r) {
    r.Struct<PlayerUpgradeData>("PlayerUpgradeData")
        .Field("costMultiply", &PlayerUpgradeData::costMultiply)
        .Field("stepUpgrade", &PlayerUpgradeData::stepUpgrade)
        .Field("upgradeLevel", &PlayerUpgradeData::upgradeLevel)
        .Field("upgradeCost", &PlayerUpgradeData::upgradeCost);
    r.Struct<PlayerData>("PlayerData")
        .Field("money", &PlayerData::money)
        .Field("equippedHatID", &PlayerData::equippedHatID)
        .Field("equippedWeaponID", &PlayerData::equippedWeaponID)
        .Field("playerUpgradeData", &PlayerData::playerUpgradeData)
        .Field("allLevelComplete", &PlayerData::allLevelComplete);
}
