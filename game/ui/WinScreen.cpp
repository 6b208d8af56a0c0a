#include "game/ui/WinScreen.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/settings/SoundManager.h"
#include "game/state/StaticManager.h"
#include "game/ui/UIManager.h"

namespace Velmora::UI {
namespace {

constexpr const char* kLevelLabelPrefix = "LEVEL <color=#FF1080>  ";
constexpr float kCountUpDuration = 0.3f;
constexpr float kClaimPopDuration = 0.5f;
constexpr float kClaimPopWait = 2.0f;
constexpr double kTickInterval = 0.045;

int WholeNumberIn(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void SetScale(const engine::Ref<engine::Button>& button, float scale) {
    if (button) {
        button->transform().SetLocalScale(engine::Vector3(scale, scale, scale));
    }
}

}  // namespace

void WinScreen::Awake() {
    CanvasGroupWindow::Awake();
    if (claimButton) {
        claimConnection_ = claimButton->onClick.Connect([this] { Claim(); });
    }
}

void WinScreen::OnWindowStarted() {
    // Recorded once the whole scene is awake: until then the labels' layout is not placed.
    _header.Init();
    _reward.Init();
}

void WinScreen::ShowWindow(WindowCallback /*onCompleted*/) {
    Prepare();
    ResetParameters();
    if (_header.levelLabel) {
        _header.levelLabel->text = kLevelLabelPrefix + std::to_string(StaticManager::levelID + 1);
    }
    engine::Ref<WinScreen> self(this);
    CanvasGroupWindow::ShowWindow([self] {
        if (self) {
            self->Reveal();
        }
    });
}

void WinScreen::ResetParameters() {
    _header.ResetValues();
    _reward.ResetValues();
    if (countUp_) {
        countUp_->Kill();  // a count of an earlier showing must not write over the reset label
    }
    StopClaimTweens();
    SetScale(claimButton, 0);
    bonus_ = 0;
}

void WinScreen::Reveal() {
    ShowEndGameStars();
    SoundManager* sound = SoundManager::Instance.get();
    if (sound && StaticManager::starsCollected > 0) {
        sound->Win();  // as the stars pop in
    }
    _header.PlayAnimation(nullptr);
    engine::Ref<WinScreen> self(this);
    _reward.PlayAnimation(
        [self] {
            if (self) {
                self->ClaimCoins();
            }
        },
        StaticManager::starsCollected > 0);
    StaticManager* manager = StaticManager::instance.get();
    bonus_ = StaticManager::GetUpgradeBonus();
    // The only place the level's earnings reach the bank; claiming only saves them. The bonus
    // is credited apart, so each sum stays within an int on its own.
    if (!(manager && manager->debugMode)) {
        StaticManager::AddMoney(StaticManager::GetMoneyAmount());
        if (bonus_ > 0) {
            StaticManager::AddMoney(bonus_);
        }
        // Saved at once, as the claim saves it: coins shown on this window are coins kept,
        // also when the game is closed before the claim.
        StaticManager::levelWon = true;
        StaticManager::SavePlayerData();
    }
    StaticManager::SuccessVibrate();
    if (claimButton) {
        claimButton->interactable = true;
    }
}

void WinScreen::ShowEndGameStars() {
    const int stars = StaticManager::starsCollected;
    for (int i = 0; i < stars && static_cast<std::size_t>(i) < endGameStars.size(); ++i) {
        endGameStars[static_cast<std::size_t>(i)].ShowStar();
    }
}

void WinScreen::ClaimCoins() {
    SetEarnings(StaticManager::GetMoneyAmount(), 1.0f);
}

void WinScreen::SetEarnings(int moneyValue, float multiplier) {
    currentCoinsVal =
        _reward.rewardLabel ? static_cast<float>(WholeNumberIn(_reward.rewardLabel->text)) : 0.0f;
    const float target = multiplier > 1.0f ? static_cast<float>(moneyValue) * multiplier
                                           : static_cast<float>(moneyValue);
    engine::Ref<WinScreen> self(this);
    countUp_ =
        engine::TweenFloat(this, currentCoinsVal, target, kCountUpDuration, [self](float value) {
            if (!self) {
                return;
            }
            const int shown = engine::math::RoundHalfToEven(value);
            if (shown != static_cast<int>(self->currentCoinsVal)) {
                self->TickCount();
            }
            self->currentCoinsVal = static_cast<float>(shown);
            if (self->_reward.rewardLabel) {
                self->_reward.rewardLabel->text = std::to_string(shown);
            }
        });
    countUp_->OnComplete([self] {
        if (self) {
            self->ShowBonus();
        }
    });
    if (claimButton) {
        claimPop_ = engine::TweenScale(claimButton->transform(), engine::Vector3(1, 1, 1),
                                       kClaimPopDuration);
        claimPop_->SetEase(engine::Ease::OutBack).SetDelay(fadeTime + kClaimPopWait);
    }
}

// A soft tick for the count, no more often than kTickInterval, so a fast frame rate does not
// turn it into a buzz.
void WinScreen::TickCount() {
    const double now = engine::Time::time();
    if (now - lastTick_ < kTickInterval) {
        return;
    }
    lastTick_ = now;
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->Tick();
    }
}

// The base is counted in its own label, so the count-up still reads a whole number from it; the
// bonus stands beside it once the count has arrived.
void WinScreen::ShowBonus() {
    if (bonus_ > 0 && _reward.bonusLabel) {
        std::string text = "+ ";
        text += std::to_string(bonus_);
        _reward.bonusLabel->text = std::move(text);
    }
}

void WinScreen::Claim() {
    claimButton->interactable = false;
    StopClaimTweens();
    SetScale(claimButton, 0);
    StaticManager::SavePlayerData();
    StaticManager::Restart();
    if (UIManager* manager = UIManager::instance.get()) {
        manager->ShowMenu();
    }
    StaticManager::LoadNextLevel();
}

void WinScreen::HideWindow() {
    engine::Ref<WinScreen> self(this);
    CanvasGroupWindow::HideWindow([self] {
        if (!self) {
            return;
        }
        self->StopClaimTweens();
        SetScale(self->claimButton, 0);
        for (EndGameStars& star : self->endGameStars) {
            star.ResetStar();
        }
    });
}

void WinScreen::StopClaimTweens() {
    if (claimPop_) {
        claimPop_->Kill();
    }
}

}  // namespace Velmora::UI
