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
    r.Component<LevelSettings>("LevelSettings")
        .Field("startLevelPoint", &LevelSettings::startLevelPoint)
        .Field("endLevelPoint", &LevelSettings::endLevelPoint);
    r.Component<LevelProgression>("LevelProgression")
        .Field("startPoint", &LevelProgression::startPoint)
        .Field("endPoint", &LevelProgression::endPoint)
        .Field("playerTransform", &LevelProgression::playerTransform)
        .Field("levelDistance", &LevelProgression::levelDistance)
        .Field("currentPosition", &LevelProgression::currentPosition)
        .Field("endPosition", &LevelProgression::endPosition)
        .Field("startPosition", &LevelProgression::startPosition)
        .Field("progressionSlider", &LevelProgression::progressionSlider)
        .Field("currentLevelLabel", &LevelProgression::currentLevelLabel);
    r.Component<LevelManager>("LevelManager")
        .Field("levelProgression", &LevelManager::levelProgression)
        .Field("currentLevel", &LevelManager::currentLevel)
        .Field("currentPlayer", &LevelManager::currentPlayer);
    r.Component<ProgressBar>("ProgressBar").Field("LevelLabel", &ProgressBar::LevelLabel);
    r.Component<MoneyCollectionTrigger>("MoneyCollectionTrigger")
        .Field("moneyCount", &MoneyCollectionTrigger::moneyCount);
}

}  // namespace

void RegisterStateTypes(engine::Registry& r) {
    RegisterPlayerDataTypes(r);
    r.Enum<GameStatus>("GameStatus", {{"Menu", GameStatus::Menu},
                                      {"Shop", GameStatus::Shop},
                                      {"Ride", GameStatus::Ride},
                                      {"Fly", GameStatus::Fly}});
    r.Struct<UpgradePanel>("UpgradePanel")
        .Field("level", &UpgradePanel::level)
        .Field("cost", &UpgradePanel::cost)
        .Field("bonus", &UpgradePanel::bonus);
    RegisterLevelTypes(r);
    r.Component<StaticManager>("StaticManager")
        .Field("playerData", &StaticManager::playerData)
        .Field("gameStatus", &StaticManager::gameStatus)
        .Field("levelManager", &StaticManager::levelManager)
        .Field("uniqueLevelsCount", &StaticManager::uniqueLevelsCount)
        .Field("debugMode", &StaticManager::debugMode)
        .Field("debugLevel", &StaticManager::debugLevel);
}
