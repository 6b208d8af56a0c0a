/*
 * Fades a window by tweening its canvas group's alpha and switches that group's input flags along
 * with it. Each show, hide and disable reaches the group through group(), which runs Prepare() on
 * first use, so a window may be shown before its own Start(). They share one fade handle, so a new
 * request replaces the fade still running.
 */
#include "game/ui/CanvasGroupWindow.h"

#include <utility>

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

void CanvasGroupWindow::Awake() {
    // A window is nothing without its group: one left out of the scene data is added here, so
    // the window still shows and hides instead of silently doing nothing.
    if (!gameObject().GetComponent<engine::CanvasGroup>()) {
        gameObject().AddComponent<engine::CanvasGroup>();
    }
}

void CanvasGroupWindow::Start() {
    Prepare();
}

void CanvasGroupWindow::Prepare() {
    if (prepared_) {
        return;
    }
    // Set before the hook below runs, so an override that calls group() returns at once instead of
    // recursing.
    prepared_ = true;
    canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    if (hasCloseButton && closeButton) {
        engine::Ref<CanvasGroupWindow> self(this);
        closeConnection_ = closeButton->onClick.Connect([self] {
            if (self) {
                self->HideWindow();  // virtual: a derived window's own hide runs
            }
        });
    }
    OnWindowStarted();
}

engine::CanvasGroup* CanvasGroupWindow::group() {
    Prepare();
    return canvasGroup.get();
}

void CanvasGroupWindow::ShowWindow(WindowCallback onCompleted) {
    // The window may be destroyed before the fade ends; then neither the input switch nor
    // onCompleted runs.
    engine::Ref<CanvasGroupWindow> self(this);
    Fade(1.0f, showDelay, [self, onCompleted = std::move(onCompleted)] {
        if (!self) {
            return;
        }
        if (self->fullInteractable) {
            self->SetInput(true);
        }
        if (onCompleted) {
            onCompleted();
        }
    });
}

void CanvasGroupWindow::SimpleShowWindow() {
    CanvasGroupWindow::ShowWindow(nullptr);
}

void CanvasGroupWindow::HideWindow() {
    CanvasGroupWindow::HideWindow(nullptr);
}

void CanvasGroupWindow::HideWindow(WindowCallback onCompleted) {
    SetInput(false);
    Fade(0.0f, hideDelay, std::move(onCompleted));
}

void CanvasGroupWindow::DisableWindow() {
    // A fade left running would overwrite the zero alpha set below.
    if (fade_) {
        fade_->Kill();
    }
    SetInput(false);
    if (engine::CanvasGroup* g = group()) {
        g->alpha = 0.0f;
    }
}

void CanvasGroupWindow::Fade(float to, float delay, WindowCallback onDone) {
    if (fade_) {
        fade_->Kill();
    }
    engine::CanvasGroup* g = group();
    // Without a group nothing fades and onDone is dropped uncalled.
    if (!g) {
        return;
    }
    engine::Ref<engine::CanvasGroup> target(g);
    // The getter reads the live alpha: a show stopped at 0.4 by a hide fades from 0.4 to 0,
    // without a jump.
    fade_ = engine::TweenFloat(
        g, [target] { return target ? target->alpha : 0.0f; }, to, fadeTime,
        [target](float alpha) {
            if (target) {
                target->alpha = alpha;
            }
        });
    fade_->SetEase(ease).SetDelay(delay).SetUpdate(true);
    if (onDone) {
        fade_->OnComplete(std::move(onDone));
    }
}

void CanvasGroupWindow::SetInput(bool on) {
    if (engine::CanvasGroup* g = group()) {
        g->interactable = on;
        g->blocksRaycasts = on;
    }
}

void RegisterCanvasGroupWindowFields(engine::Registry& r) {
    r.Component<CanvasGroupWindow>("CanvasGroupWindow");
}
