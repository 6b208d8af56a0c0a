/*
 * Gives the registry the game state's types under the names used for them as strings.
 * RegisterStateTypes is the entry point and hands the player record and the level components to
 * their own functions.
 */
#include "game/state/StateRegistration.h"

#include "engine/assets/Registry.h"
#include "game/state/LevelManager.h"
#include "game/state/LevelProgression.h"
#include "game/state/LevelSettings.h"
#include "game/state/MoneyCollectionTrigger.h"
#include "game/state/PlayerDataRegistration.h"
#include "game/state/ProgressBar.h"
#include "game/state/StaticManager.h"
#include "game/state/UpgradePanel.h"

namespace {

void RegisterLevelTypes(engine::Registry& r) {
    using namespace Velmora::Level;
    r.Component<LevelSettings>("LevelSettings");
    r.Component<LevelProgression>("LevelProgression");
    r.Component<LevelManager>("LevelManager");
    r.Component<ProgressBar>("ProgressBar");
    r.Component<MoneyCollectionTrigger>("MoneyCollectionTrigger");
}

}  // namespace

void RegisterStateTypes(engine::Registry& r) {
    // The record and GameStatus go in ahead of StaticManager, which has fields of both types.
    RegisterPlayerDataTypes(r);
    // Each name is spelled apart from its enumerator, so renaming an enumerator leaves the
    // registered name unchanged.
    r.Enum<GameStatus>("GameStatus", {{"Menu", GameStatus::Menu},
                                      {"Shop", GameStatus::Shop},
                                      {"Ride", GameStatus::Ride},
                                      {"Fly", GameStatus::Fly}});
    r.Struct<UpgradePanel>("UpgradePanel");
    RegisterLevelTypes(r);
    r.Component<StaticManager>("StaticManager");
}
