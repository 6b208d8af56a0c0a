#pragma once
// Which window of a level scene is up: the menu, the in-game controls, the win window or the
// lose window. It starts the level (at once, or from the menu's start control on the first
// start of the program), reports level start, win and failure, shows and buys upgrades, and in
// debug mode answers the keys W and E. One per level scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/PlayerData.h"
#include "game/state/UpgradePanel.h"

class CanvasGroupWindow;

namespace Velmora::Level {
class LevelManager;
}

class UIManager : public engine::Component {
public:
    static inline engine::Event<> OnGameStarted;
    /// The current scene's manager; each new scene's replaces it.
    static inline engine::Ref<UIManager> instance;

    engine::Ref<Velmora::Level::LevelManager> levelManager;
    engine::Ref<CanvasGroupWindow> menuGroup;
    engine::Ref<CanvasGroupWindow> inGameGroup;
    engine::Ref<CanvasGroupWindow> winScreen;
    engine::Ref<CanvasGroupWindow> loseScreen;
    /// Panel i shows upgrade track i.
    std::vector<UpgradePanel> upgradePanels;
    engine::Ref<engine::GameObject> roadTutorial;

    void StartGame();
    /// Back to the menu, just before the next scene is loaded.
    void ShowMenu();
    /// `completedByTime`: the complete button had been offered by the time limit.
    void ShowWinScreen(bool completedByTime);
    void ShowLoseSrceen();
    void HideRoadTutorial();

    /// Buys one level of track `upgradeID` if the bank allows, and shows the track.
    void Upgrade(int upgradeID);
    /// Writes level and price of every track into its panel.
    void SetUpgradesStats(const std::vector<PlayerUpgradeData>& playerUpgradeData);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void ResetStaticsForTests();

private:
    void ShowTrack(int upgradeID, const PlayerUpgradeData& track);

    bool firstStart = false;
    engine::Connection playerDataConnection_;
    engine::Connection winConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        f("levelManager", &UIManager::levelManager);
        f("menuGroup", &UIManager::menuGroup);
        f("inGameGroup", &UIManager::inGameGroup);
        f("winScreen", &UIManager::winScreen);
        f("loseScreen", &UIManager::loseScreen);
        f("upgradePanels", &UIManager::upgradePanels);
        f("roadTutorial", &UIManager::roadTutorial);
    }
};

/// The restart control: repeats the current level. It answers the button on its own object.
class RestartButton : public engine::Component {
public:
    void Restart();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connection clickConnection_;
};
