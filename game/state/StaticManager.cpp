#include "game/state/StaticManager.h"

#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/Haptics.h"
#include "engine/store/Store.h"
#include "game/settings/Settings.h"
#include "game/state/SaturatingInt.h"
#include "game/state/StoredProgress.h"

namespace {

using stored_progress::kLevelIdKey;
using stored_progress::kPlayerDataKey;
constexpr int kLevelBaseMoney = 500;
constexpr int kTargetFrameRate = 120;

StaticManager* LiveManager(const char* operation) {
    StaticManager* manager = StaticManager::instance.get();
    if (!manager) {
        engine::Log::Error(std::string("StaticManager.") + operation +
                           " needs a live StaticManager in the first scene");
    }
    return manager;
}

}  // namespace

// Level choice ---------------------------------------------------------------------------------

int StaticManager::GetLevelID() {
    StaticManager* manager = LiveManager("GetLevelID");
    if (!manager) {
        return levelID;
    }
    if (levelID > manager->uniqueLevelsCount - 1) {
        if (reloadLevel) {
            return restartLevelID;
        }
        restartLevelID = randomLevelsNoRepeate.GetAvailable();
        return restartLevelID;
    }
    return levelID;
}

void StaticManager::LoadNextLevel() {
    levelWon = false;
    if (reloadLevel) {
        // By name, so that a randomly chosen level is replayed as that very scene.
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
        return;
    }
    levelID = SaturatingAdd(levelID, 1);
    engine::SceneManager::LoadScene(GetLevelID());
}

void StaticManager::Restart() {
    moneyCollectedOnLevel = kLevelBaseMoney;
    starsCollected = 1;
    currentMoneyMultiplier = 0.0f;
    onRestart.Raise();
}

void StaticManager::InitRandomLevels(int levelsCount) {
    randomLevelsNoRepeate.SetCount(levelsCount);
}

// Money ----------------------------------------------------------------------------------------

int StaticManager::GetUpgradeBonus() {
    const StaticManager* manager = instance.get();
    const int base = GetMoneyAmount();
    if (!manager || base <= 0) {
        return 0;
    }
    const std::int64_t bonus =
        static_cast<std::int64_t>(base) * manager->playerData.BonusPercent() / 100;
    return bonus > INT_MAX ? INT_MAX : static_cast<int>(bonus);
}

void StaticManager::AddMoney(int count) {
    if (StaticManager* manager = LiveManager("AddMoney")) {
        manager->playerData.money = SaturatingAdd(manager->playerData.money, count);
        ValueChanged();
    }
}

void StaticManager::SubstractMoney(int count) {
    if (StaticManager* manager = LiveManager("SubstractMoney")) {
        manager->playerData.money =
            SaturatingAdd(manager->playerData.money, count == INT_MIN ? INT_MAX : -count);
        ValueChanged();
    }
}

void StaticManager::AddMoneyOnLevel(int count) {
    moneyCollectedOnLevel = SaturatingAdd(moneyCollectedOnLevel, count);
    ValueChanged();
}

void StaticManager::ValueChanged() {
    if (onValueChange.empty()) {
        return;
    }
    onValueChange.Raise();
    LightVibrate();
}

// Player record --------------------------------------------------------------------------------

void StaticManager::LoadPlayerData() {
    StaticManager* manager = LiveManager("LoadPlayerData");
    if (!manager) {
        return;
    }
    engine::Store& store = engine::Store::Current();
    if (!manager->debugMode) {
        levelID = stored_progress::ReadLevelCounter(store);
    }
    // Kept aside unread are records that cannot be a record (bytes, numbers, megabytes of text);
    // the rest is parsed, and kept aside when that fails.
    if (std::optional<std::string> text = stored_progress::ReadRecordText(store)) {
        PlayerDataReadResult read = PlayerData::FromJson(*text);
        if (read.readable) {
            manager->playerData = std::move(read.record);
        } else {
            stored_progress::KeepAside(store, kPlayerDataKey, read.problem,
                                       "playing with the start record");
        }
    }
    onPlayerDataLoaded.Raise(manager->playerData.playerUpgradeData);
    ValueChanged();
}

void StaticManager::SavePlayerData() {
    SaveProgress(SaturatingAdd(levelID, 1));
}

void StaticManager::SaveProgress(int resumeLevel) {
    StaticManager* manager = LiveManager("SavePlayerData");
    if (!manager) {
        return;
    }
    engine::StoreBatch batch;
    // A debug run plays a level of its own choosing: the player's place in the game stays.
    if (!manager->debugMode) {
        batch.SetInt(kLevelIdKey, resumeLevel);
    }
    // One transaction: a level counter ahead of its record would lose that level's coins.
    engine::Store::Current().Commit(batch.SetString(kPlayerDataKey, manager->playerData.ToJson()));
}

bool StaticManager::PurchaseUpgrade(int upgradeID) {
    StaticManager* manager = LiveManager("PurchaseUpgrade");
    if (!manager) {
        return false;
    }
    std::vector<PlayerUpgradeData>& tracks = manager->playerData.playerUpgradeData;
    if (upgradeID < 0 || static_cast<std::size_t>(upgradeID) >= tracks.size()) {
        engine::Log::Error("Upgrade " + std::to_string(upgradeID) +
                           " does not exist (the record has " + std::to_string(tracks.size()) +
                           " upgrade tracks)");
        return false;
    }
    if (!manager->playerData.BuyUpgrade(upgradeID)) {
        return false;
    }
    ValueChanged();
    SaveAfterPurchase();
    return true;
}

void StaticManager::PayInPlay(int count) {
    SubstractMoney(count);
    SaveAfterPurchase();
}

void StaticManager::SaveAfterPurchase() {
    // Bought in the middle of a level, the level counter stays on that level; once the level
    // is won (its coins credited) the counter is already the next one.
    SaveProgress(levelWon ? SaturatingAdd(levelID, 1) : levelID);
}

// Haptics --------------------------------------------------------------------------------------

void StaticManager::LightVibrate() {
    if (vibrationEnabled) {
        engine::Haptics::Current().LightImpact();
    }
}

void StaticManager::MediumVibrate() {
    if (vibrationEnabled) {
        engine::Haptics::Current().MediumImpact();
    }
}

void StaticManager::SuccessVibrate() {
    if (vibrationEnabled) {
        engine::Haptics::Current().Success();
    }
}

void StaticManager::FailureVibrate() {
    if (vibrationEnabled) {
        engine::Haptics::Current().Failure();
    }
}

void StaticManager::SelectionVibrate() {
    if (vibrationEnabled) {
        engine::Haptics::Current().Vibrate(30);
    }
}

void StaticManager::TurnVibrate(bool enable) {
    vibrationEnabled = enable;
}

// Lifecycle ------------------------------------------------------------------------------------

void StaticManager::Awake() {
    if (debugLevelOverride) {
        // The command line's --debug-level, for the first manager made after it was set (the one
        // of the scene it opens); copies in later scenes keep their own configuration.
        debugMode = true;
        debugLevel = *std::exchange(debugLevelOverride, std::nullopt);
    }
    // Before the duplicate test on purpose: a debug copy in a later scene still picks its level.
    if (debugMode) {
        levelID = debugLevel;
    }
    engine::FramePacing::SetVSync(false);
    engine::FramePacing::SetTargetFrameRate(kTargetFrameRate);
    if (instance && !IsTheInstance()) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    staticFirstStart = true;
}

void StaticManager::OnEnable() {
    if (!IsTheInstance()) {
        return;  // a copy on its way out
    }
    vibrateConnection_ = Settings::OnTurnVibrate.Connect([this](bool on) { TurnVibrate(on); });
    sceneLoadedConnection_ = engine::SceneManager::sceneLoaded().Connect(
        [this](const engine::SceneInfo& scene) { OnSceneLoaded(scene); });
}

void StaticManager::OnDisable() {
    vibrateConnection_.Reset();
    sceneLoadedConnection_.Reset();
}

void StaticManager::Start() {
    if (!IsTheInstance()) {
        return;
    }
    // The stored switch holds from the first vibration on, not only once the panel is used.
    vibrationEnabled = Settings::StoredSwitch(Settings::kVibrateOnKey, vibrationEnabled);
    InitRandomLevels(uniqueLevelsCount);
    LoadPlayerData();
    if (!debugMode) {
        engine::SceneManager::LoadScene(GetLevelID());
    }
}

void StaticManager::OnSceneLoaded(const engine::SceneInfo& /*scene*/) {
    if (staticFirstStart) {
        staticFirstStart = false;
    } else {
        firstStart_ = false;
    }
}

void StaticManager::ResetStaticsForTests() {
    instance.Reset();
    onValueChange.Clear();
    levelID = 0;
    starsCollected = 1;
    moneyCollectedOnLevel = kLevelBaseMoney;
    currentMoneyMultiplier = 1.0f;
    reloadLevel = false;
    reviveReload = false;
    allLevelsReached = false;
    restartLevelID = -1;
    randomLevelsNoRepeate = RandomNoRepeate();
    firstStart_ = true;
    onRestart.Clear();
    vibrationEnabled = true;
    onPlayerDataLoaded.Clear();
    debugLevelOverride.reset();
    levelWon = false;
}
