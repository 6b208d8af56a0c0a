/*
 * Registers the track struct and the record that holds a list of them.
 */
#include "game/state/PlayerDataRegistration.h"

#include "engine/assets/Registry.h"
#include "game/state/PlayerData.h"

void RegisterPlayerDataTypes(engine::Registry& r) {
    r.Struct<PlayerUpgradeData>("PlayerUpgradeData");
    r.Struct<PlayerData>("PlayerData");
}
