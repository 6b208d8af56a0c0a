#pragma once
// The window of a completed level. Once faded in it pops in the earned stars, animates its
// header, slides in the reward panel and credits the level's earnings; the panel's arrival
// starts the count-up, and the claim button pops in a while later. Claiming saves, returns to
// the menu and loads the next level.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/EndGameStars.h"
#include "game/ui/Header.h"
#include "game/ui/Reward.h"

namespace Velmora::UI {

class WinScreen : public CanvasGroupWindow {
public:
    /// At scale 0 until the count-up has run.
    engine::Ref<engine::Button> claimButton;
    Header _header;
    Reward _reward;
    /// One entry per star, in star order.
    std::vector<EndGameStars> endGameStars;

    /// `onCompleted` is not used: the window always chains its own completion step.
    void ShowWindow(WindowCallback onCompleted = nullptr) override;
    using CanvasGroupWindow::HideWindow;
    void HideWindow() override;
    void ShowEndGameStars();
    /// The upgrades' share of this showing's earnings, fixed when the money is credited.
    int Bonus() const { return bonus_; }

    void Awake() override;

protected:
    void OnWindowStarted() override;

private:
    void ResetParameters();
    void Reveal();
    void ClaimCoins();
    void SetEarnings(int moneyValue, float multiplier);
    void Claim();
    void StopClaimTweens();

    void ShowBonus();
    void TickCount();

    float currentCoinsVal = 0.0f;
    int bonus_ = 0;
    double lastTick_ = -1.0;
    engine::TweenHandle countUp_;
    engine::TweenHandle claimPop_;
    engine::Connection claimConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        CanvasGroupWindow::Fields(f);
        f("claimButton", &WinScreen::claimButton);
        f("_header", &WinScreen::_header);
        f("_reward", &WinScreen::_reward);
        f("endGameStars", &WinScreen::endGameStars);
    }
};

}  // namespace Velmora::UI
