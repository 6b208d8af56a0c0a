/*
 * Moves the game between menu, play and result screens, and fills the upgrade panels. Each scene's
 * manager makes itself the static instance in Awake; Start then fills the panels and begins play,
 * except on the program's first start, when the menu waits. The screen methods set the game status
 * before they touch a window. Upgrade tracks come from the state manager's record, all at once
 * through SetUpgradesStats or singly after a purchase, and both ways end in ShowTrack.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "game/analytics/TallyraManager.h"
#include "game/blocks/GridManager.h"
#include "game/state/StaticManager.h"
#include "game/ui/CanvasGroupWindow.h"

namespace {

using Velmora::Scripts::Tallyra::TallyraManager;

constexpr int kDebugLevelMoney = 500;

void SetGameStatus(GameStatus status) {
    if (StaticManager* manager = StaticManager::instance.get()) {
        manager->gameStatus = status;
    }
}

// Without a state manager debug mode counts as off, so the debug keys in Update do nothing.
bool InDebugMode() {
    StaticManager* manager = StaticManager::instance.get();
    return manager && manager->debugMode;
}

void Show(const engine::Ref<CanvasGroupWindow>& window) {
    if (window) {
        window->ShowWindow(nullptr);
    }
}

void Hide(const engine::Ref<CanvasGroupWindow>& window) {
    if (window) {
        window->HideWindow();
    }
}

}  // namespace

// Lifecycle ------------------------------------------------------------------------------------

void UIManager::Awake() {
    // The latest Awake wins. An earlier manager that is still connected fails the instance check
    // in its handlers and stays quiet.
    instance = this;
    firstStart = StaticManager::FirstStart();
    // Only the current scene's manager opens the win window, enabled or not.
    winConnection_ = GridManager::OnWinSequenceDone.Connect([this](bool completedByTime) {
        if (instance.get() == this) {
            ShowWinScreen(completedByTime);
        }
    });
}

void UIManager::OnEnable() {
    playerDataConnection_ = StaticManager::onPlayerDataLoaded.Connect(
        [this](const std::vector<PlayerUpgradeData>& tracks) {
            if (instance.get() == this) {
                SetUpgradesStats(tracks);
            }
        });
}

void UIManager::OnDisable() {
    playerDataConnection_.Reset();
}

void UIManager::Start() {
    // The record is loaded once per program run, usually into an earlier scene's manager: each
    // scene's panels would otherwise show their authored text until a purchase is made there.
    if (StaticManager* manager = StaticManager::instance.get()) {
        SetUpgradesStats(manager->playerData.playerUpgradeData);
    }
    // On the program's first start the menu waits for its start control.
    if (!firstStart) {
        StartGame();
    }
}

void UIManager::Update() {
    if (!InDebugMode()) {
        return;
    }
    if (engine::Keyboard::GetKeyDown("W")) {
        // Skips a level without loading a scene: the next level change goes on from here.
        StaticManager::moneyCollectedOnLevel = kDebugLevelMoney;
        StaticManager::levelID += 1;
    }
    if (engine::Keyboard::GetKeyDown("E")) {
        ShowLoseSrceen();
    }
}

void UIManager::ResetStaticsForTests() {
    OnGameStarted.Clear();
    instance.Reset();
}

// Screen flow ----------------------------------------------------------------------------------

void UIManager::StartGame() {
    SetGameStatus(GameStatus::Ride);
    // RestartButton raises this flag before it loads a level; it is lowered here once play begins.
    StaticManager::reloadLevel = false;
    Hide(menuGroup);
    Show(inGameGroup);
    // Raised after the status and window changes, so listeners such as the tutorial already find
    // the game in Ride.
    OnGameStarted.Raise();
    TallyraManager::LevelStart(StaticManager::levelID, "default", "easy");
}

void UIManager::ShowMenu() {
    SetGameStatus(GameStatus::Menu);
    Show(menuGroup);
    Hide(winScreen);
    Hide(loseScreen);
}

void UIManager::ShowWinScreen(bool completedByTime) {
    // Set before the window opens: a level money counter ignores changes in Menu, so it does not
    // count again when the result window credits the money.
    SetGameStatus(GameStatus::Menu);
    Hide(inGameGroup);
    Show(winScreen);
    TallyraManager::LevelWin(completedByTime);
}

void UIManager::ShowLoseSrceen() {
    SetGameStatus(GameStatus::Menu);
    Hide(inGameGroup);
    Show(loseScreen);
    TallyraManager::LevelFailed(0, 0);
}

void UIManager::HideRoadTutorial() {
    if (roadTutorial) {
        roadTutorial->SetActive(false);
    }
}

// Upgrades -------------------------------------------------------------------------------------

void UIManager::Upgrade(int upgradeID) {
    if (!StaticManager::PurchaseUpgrade(upgradeID)) {
        return;  // too little money is no error: nothing changes and nothing is shown
    }
    // This relies on PurchaseUpgrade returning true only when the state manager exists and
    // upgradeID is a valid track index, since both are used directly here.
    const PlayerData& record = StaticManager::instance->playerData;
    ShowTrack(upgradeID, record.playerUpgradeData[static_cast<std::size_t>(upgradeID)]);
}

void UIManager::SetUpgradesStats(const std::vector<PlayerUpgradeData>& playerUpgradeData) {
    if (playerUpgradeData.size() > upgradePanels.size()) {
        engine::Log::Error("UIManager has " + std::to_string(upgradePanels.size()) +
                           " upgrade panels for " + std::to_string(playerUpgradeData.size()) +
                           " upgrade tracks; the tracks without a panel are not shown");
    }
    // With 4 tracks and 3 panels, tracks 0 to 2 are shown and the error above is logged. With 3
    // tracks and 4 panels, the last panel keeps what it had.
    const std::size_t shown = std::min(playerUpgradeData.size(), upgradePanels.size());
    for (std::size_t i = 0; i < shown; ++i) {
        ShowTrack(static_cast<int>(i), playerUpgradeData[i]);
    }
}

void UIManager::ShowTrack(int upgradeID, const PlayerUpgradeData& track) {
    // SetUpgradesStats stays within the panels by itself; this check is for Upgrade, whose id
    // comes from its caller.
    if (upgradeID < 0 || static_cast<std::size_t>(upgradeID) >= upgradePanels.size()) {
        engine::Log::Error("UIManager has no upgrade panel for track " + std::to_string(upgradeID));
        return;
    }
    upgradePanels[static_cast<std::size_t>(upgradeID)].Show(track);
}

// Restart control ------------------------------------------------------------------------------

void RestartButton::Restart() {
    StaticManager::Restart();
    // Set before LoadNextLevel so that the flag is already up when the load begins.
    StaticManager::reloadLevel = true;
    StaticManager::LoadNextLevel();
}

void RestartButton::OnEnable() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        clickConnection_ = button->onClick.Connect([this] { Restart(); });
    }
}

void RestartButton::OnDisable() {
    // The handler captures this, so the connection must not outlast the control.
    clickConnection_.Reset();
}
