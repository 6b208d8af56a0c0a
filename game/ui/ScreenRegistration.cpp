#include "game/ui/ScreenRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/ui/SpriteCodec.h"
#include "game/state/LevelManager.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/MoneyValue.h"
#include "game/ui/RandomUserGenerator.h"
#include "game/ui/RandomUserSO.h"
#include "game/ui/TextAsset.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerButton.h"
#include "game/ui/UserBar.h"

namespace {

void RegisterScreenFlow(engine::Registry& r) {
    RegisterCanvasGroupWindowFields(r);
    // UpgradePanel is registered with the state types, where it is declared.
    r.Component<UIManager>("UIManager")
        .Field("levelManager", &UIManager::levelManager)
        .Field("menuGroup", &UIManager::menuGroup)
        .Field("inGameGroup", &UIManager::inGameGroup)
        .Field("winScreen", &UIManager::winScreen)
        .Field("loseScreen", &UIManager::loseScreen)
        .Field("upgradePanels", &UIManager::upgradePanels)
        .Field("roadTutorial", &UIManager::roadTutorial);
    r.Component<RestartButton>("RestartButton");
    r.Enum<UIManagerAction>("UIManagerAction", {{"StartGame", UIManagerAction::StartGame},
                                                {"Upgrade", UIManagerAction::Upgrade}});
    r.Component<UIManagerButton>("UIManagerButton")
        .Field("action", &UIManagerButton::action)
        .Field("upgradeID", &UIManagerButton::upgradeID);
}

void RegisterHud(engine::Registry& r) {
    r.Component<MoneyValue>("MoneyValue")
        .Field("collectedOnLevel", &MoneyValue::collectedOnLevel)
        .Field("MoneyText", &MoneyValue::MoneyText)
        .Field("currentMoney", &MoneyValue::currentMoney)
        .Field("delay", &MoneyValue::delay)
        .Field("duration", &MoneyValue::duration);
}

void RegisterOpponents(engine::Registry& r) {
    r.Asset<TextAsset>("TextAsset").Field("text", &TextAsset::text);
    r.Asset<RandomUserSO>("RandomUserSO")
        .Field("UsernamesAsset", &RandomUserSO::UsernamesAsset)
        .Field("FlagsSprite", &RandomUserSO::FlagsSprite)
        .Field("Usernames", &RandomUserSO::Usernames)
        .Field("addSimplePlayerName", &RandomUserSO::addSimplePlayerName)
        .Field("simplePlayerNameCount", &RandomUserSO::simplePlayerNameCount);
    using Velmora::Utils::RandomUserGenerator;
    r.Component<RandomUserGenerator>("RandomUserGenerator")
        .Field("randomUserSO", &RandomUserGenerator::randomUserSO)
        .Field("usersCount", &RandomUserGenerator::usersCount)
        .Field("root", &RandomUserGenerator::root)
        .Field("roPrefab", &RandomUserGenerator::roPrefab);
    using Velmora::UI::UserBar;
    r.Component<UserBar>("UserBar")
        .Field("_flagSprite", &UserBar::_flagSprite)
        .Field("_username", &UserBar::_username);
}

}  // namespace

void RegisterScreenTypes(engine::Registry& r) {
    RegisterScreenFlow(r);
    RegisterHud(r);
    RegisterOpponents(r);
}
