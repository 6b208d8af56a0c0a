#include "game/ui/MoneyValue.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "game/state/StaticManager.h"

int MoneyValue::TargetMoney() const {
    if (collectedOnLevel) {
        return StaticManager::GetMoneyAmount();
    }
    StaticManager* manager = StaticManager::instance.get();
    return manager ? manager->playerData.money : currentMoney;
}

void MoneyValue::ShowCurrentMoney() {
    if (MoneyText) {
        MoneyText->text = std::to_string(currentMoney);
    }
}

void MoneyValue::Subscribe() {
    valueConnection_ = StaticManager::onValueChange.Connect([this] { SetMoneyValue(); });
    restartConnection_ = StaticManager::onRestart.Connect([this] { Restart(); });
}

void MoneyValue::Start() {
    started_ = true;
    Subscribe();
    currentMoney = TargetMoney();
    ShowCurrentMoney();
}

void MoneyValue::OnEnable() {
    // A counter switched off and on again listens again; the first time, its start step does.
    if (started_) {
        Subscribe();
    }
}

void MoneyValue::OnDisable() {
    valueConnection_.Reset();
    restartConnection_.Reset();
}

void MoneyValue::SetMoneyValue() {
    StaticManager* manager = StaticManager::instance.get();
    // The UI manager enters the menu before a result window credits the level's money.
    if (collectedOnLevel && manager && manager->gameStatus == GameStatus::Menu) {
        return;
    }
    engine::Ref<MoneyValue> self(this);
    // A count already running goes on; this one takes its start value after its delay.
    engine::TweenInt(
        this, [self] { return self ? self->currentMoney : 0; }, TargetMoney(), duration,
        [self](int value) {
            if (self) {
                self->currentMoney = value;
                self->ShowCurrentMoney();
            }
        })
        ->SetDelay(delay);
}

void MoneyValue::Restart() {
    currentMoney = 0;
    if (collectedOnLevel) {
        ShowCurrentMoney();
    }
}
