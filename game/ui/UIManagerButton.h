#pragma once
// Binds the button on its own object to an operation of the scene's UI manager, so scene data
// can wire the menu's start control and the upgrade controls.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

enum class UIManagerAction { StartGame, Upgrade };

class UIManagerButton : public engine::Component {
public:
    UIManagerAction action = UIManagerAction::StartGame;
    /// The track an Upgrade control buys.
    int upgradeID = 0;

    /// What a press does: the operation on the current scene's UI manager.
    void Press();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Connection clickConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        f("action", &UIManagerButton::action);
        f("upgradeID", &UIManagerButton::upgradeID);
    }
};
