/*
 * Listens to the Button on its own object while enabled and forwards a click to whichever UI
 * manager is current at that moment, looked up on each press.
 */
#include "game/ui/UIManagerButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/ui/UIManager.h"

void UIManagerButton::Press() {
    UIManager* manager = UIManager::instance.get();
    if (!manager) {
        engine::Log::Error("UIManagerButton on '" + gameObject().name +
                           "' was pressed in a scene without a UIManager");
        return;
    }
    switch (action) {
        case UIManagerAction::StartGame:
            manager->StartGame();
            break;
        case UIManagerAction::Upgrade:
            manager->Upgrade(upgradeID);
            break;
    }
}

void UIManagerButton::OnEnable() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        clickConnection_ = button->onClick.Connect([this] { Press(); });
    } else {
        engine::Log::Error("UIManagerButton on '" + gameObject().name + "' needs a Button");
    }
}

void UIManagerButton::OnDisable() {
    // The click handler holds a raw pointer to this component, so it must not stay connected once
    // disabled.
    clickConnection_.Reset();
}
