#pragma once
#include <optional>
// The game state that outlives every scene: the level counter and the choice of the next level
// scene, the level's money and the player's bank, the first-start flags, haptics and the
// debug mode. Most of it is class-wide; the configured fields need the live `instance`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/state/GameStatus.h"
#include "game/state/PlayerData.h"
#include "game/state/RandomNoRepeate.h"

namespace Velmora::Level {
class LevelManager;
}

class StaticManager : public engine::Component {
public:
    // Configured on the scene object ---------------------------------------------------------
    PlayerData playerData;
    GameStatus gameStatus = GameStatus::Menu;
    engine::Ref<Velmora::Level::LevelManager> levelManager;
    int uniqueLevelsCount = 10;
    bool debugMode = false;
    int debugLevel = 0;

    // Class-wide ------------------------------------------------------------------------------
    static inline engine::Ref<StaticManager> instance;
    static inline engine::Event<> onValueChange;
    static inline int levelID = 0;
    static inline int starsCollected = 1;
    static inline int moneyCollectedOnLevel = 500;
    static inline float currentMoneyMultiplier = 1.0f;
    static inline bool reloadLevel = false;
    static inline bool reviveReload = false;
    static inline bool allLevelsReached = false;
    static inline int restartLevelID = -1;
    static inline RandomNoRepeate randomLevelsNoRepeate;
    static inline engine::Event<> onRestart;
    static inline bool vibrationEnabled = true;
    /// The level being played is won and its money credited; the next level change clears it.
    static inline bool levelWon = false;
    /// Set by the app for --debug-level N: the next manager created switches to debug mode on N
    /// and clears it.
    static inline std::optional<int> debugLevelOverride;
    /// Raised by LoadPlayerData with the loaded tracks, so that the scene's UI manager can fill
    /// its upgrade panels (it subscribes while it is enabled).
    static inline engine::Event<const std::vector<PlayerUpgradeData>&> onPlayerDataLoaded;

    /// Whether no level scene has been loaded since the start step; the UI manager copies it.
    static bool FirstStart() { return firstStart_; }
    /// The money the finished level pays out: stars times the level's base money.
    static int GetMoneyAmount() { return starsCollected * moneyCollectedOnLevel; }
    /// What the upgrade tracks add to it: their bonus percent of it, rounded down (GLASS at
    /// +4 % and CREW at +2 % add 90 to 1500). Nothing without a live manager.
    static int GetUpgradeBonus();

    /// The build index of the level to play now: the hand-made levels in order, then a new
    /// random draw per call (or the last draw again while a repeat is asked for).
    static int GetLevelID();
    static void LoadNextLevel();
    static void Restart();
    static void AddMoney(int count);
    /// No lower bound: the caller checks the bank first.
    static void SubstractMoney(int count);
    static void AddMoneyOnLevel(int count);

    /// Restores the level counter (outside debug mode) and the player record from the store.
    static void LoadPlayerData();
    /// Stores the level counter to resume at (levelID + 1; not in debug mode) and the record.
    static void SavePlayerData();
    /// Buys one level of track `upgradeID` if the bank allows (PlayerData::BuyUpgrade),
    /// announces the new bank and saves, with the level counter on the level being played (the
    /// next one once this one is won). False, with nothing changed, when the bank is short or
    /// there is no such track. The UI manager shows the track afterwards.
    static bool PurchaseUpgrade(int upgradeID);
    /// Pays for something bought in play (a hint): the bank goes down and the record is saved
    /// at once, as a purchase saves it, so a player who quits keeps what was spent spent.
    static void PayInPlay(int count);

    static void LightVibrate();
    static void MediumVibrate();
    static void SuccessVibrate();
    static void FailureVibrate();
    static void SelectionVibrate();

    /// Back to the values of a fresh program start (one test binary runs many "programs").
    static void ResetStaticsForTests();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    static void ValueChanged();
    /// The record and the level counter to resume at, in one commit (the counter not in debug
    /// mode).
    static void SaveProgress(int resumeLevel);
    /// After a purchase: the level counter on the level being played, or the next one once it
    /// is won (its coins credited).
    static void SaveAfterPurchase();
    static void InitRandomLevels(int levelsCount);
    void TurnVibrate(bool enable);
    void OnSceneLoaded(const engine::SceneInfo& scene);
    bool IsTheInstance() const { return instance.get() == this; }

    static inline bool firstStart_ = true;
    bool staticFirstStart = false;
    engine::Connection vibrateConnection_;
    engine::Connection sceneLoadedConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        f("playerData", &StaticManager::playerData);
        f("gameStatus", &StaticManager::gameStatus);
        f("levelManager", &StaticManager::levelManager);
        f("uniqueLevelsCount", &StaticManager::uniqueLevelsCount);
        f("debugMode", &StaticManager::debugMode);
        f("debugLevel", &StaticManager::debugLevel);
    }
};
