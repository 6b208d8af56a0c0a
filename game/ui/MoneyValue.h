#pragma once
// A label that counts smoothly to the player's bank or to the level's money amount whenever the
// game state manager reports a change.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class MoneyValue : public engine::Component {
public:
    /// True: the level's money amount; false: the player's bank.
    bool collectedOnLevel = false;
    engine::Ref<engine::Text> MoneyText;
    /// The value shown; the counting tween drives it.
    int currentMoney = 0;
    float delay = 0.0f;
    float duration = 0.6f;

    /// Counts to the new value (a level counter ignores changes while in the menu).
    void SetMoneyValue();
    /// Back to 0; a level counter also shows it at once, a bank counter at its next count.
    void Restart();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    int TargetMoney() const;
    void ShowCurrentMoney();
    void Subscribe();

    bool started_ = false;
    // The state manager outlives every scene: these end with the counter, never after it.
    engine::Connection valueConnection_;
    engine::Connection restartConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        f("collectedOnLevel", &MoneyValue::collectedOnLevel);
        f("MoneyText", &MoneyValue::MoneyText);
        f("currentMoney", &MoneyValue::currentMoney);
        f("delay", &MoneyValue::delay);
        f("duration", &MoneyValue::duration);
    }
};
