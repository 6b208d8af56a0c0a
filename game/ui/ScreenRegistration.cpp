#include "game/ui/ScreenRegistration.h"

#include "engine/assets/Registry.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/MoneyValue.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIManagerButton.h"
#include "game/ui/UpgradePanel.h"

namespace {

void RegisterScreenFlow(engine::Registry& r) {
    RegisterCanvasGroupWindowFields(r);
    r.Struct<UpgradePanel>("UpgradePanel")
        .Field("level", &UpgradePanel::level)
        .Field("cost", &UpgradePanel::cost);
    // levelManager is not read: the UI manager never uses it.
    r.Component<UIManager>("UIManager")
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

}  // namespace

void RegisterScreenTypes(engine::Registry& r) {
    RegisterScreenFlow(r);
    RegisterHud(r);
}
