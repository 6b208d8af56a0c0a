#pragma once
// The window of a failed level. Once faded in it animates its header, fades in and grows a
// skull, and pops in its claim button; claiming credits the level's money and replays the
// same level.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/CanvasGroupWindow.h"
#include "game/ui/Header.h"

namespace Velmora::UI {

class LoseScreen : public CanvasGroupWindow {
public:
    /// At scale 0 until it pops in.
    engine::Ref<engine::Button> claimButton;
    Header _header;
    /// Transparent white at scale 0 until it is revealed.
    engine::Ref<engine::Image> skullImage;

    /// `onCompleted` is not used: the window always chains its own completion step.
    void ShowWindow(WindowCallback onCompleted = nullptr) override;
    using CanvasGroupWindow::HideWindow;
    void HideWindow() override;

    void Awake() override;

protected:
    void OnWindowStarted() override { _header.Init(); }

private:
    void ResetParameters();
    void Reveal();
    void ShowSkullWithClaimButton();
    void Claim();
    void StopTweens();

    engine::TweenHandle skullFade_, skullGrow_, claimPop_;
    engine::Connection claimConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        CanvasGroupWindow::Fields(f);
        f("claimButton", &LoseScreen::claimButton);
        f("_header", &LoseScreen::_header);
        f("skullImage", &LoseScreen::skullImage);
    }
};

}  // namespace Velmora::UI
