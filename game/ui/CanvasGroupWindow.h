#pragma once
// The base of every full-screen window: it comes into view and leaves it by fading its canvas
// group's opacity, and accepts input only once fully shown. Fades run in unscaled time, so a
// paused game still opens and closes its windows.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class Registry;
}  // namespace engine

using WindowCallback = std::function<void()>;

class CanvasGroupWindow : public engine::Component {
public:
    float fadeTime = 0.0f;
    float showDelay = 0.0f;

    // Derived windows override the first two.
    /// Fades in; input goes on at the end (with fullInteractable), then onCompleted runs.
    virtual void ShowWindow(WindowCallback onCompleted = nullptr);
    /// Input off at once, then fades out.
    virtual void HideWindow();
    /// As HideWindow(), then onCompleted runs at the end of the fade.
    virtual void HideWindow(WindowCallback onCompleted);
    /// Hidden at once, without a fade.
    virtual void DisableWindow();

    /// As ShowWindow without a callback, bypassing any override.
    void SimpleShowWindow();

    /// The group the window drives (its own object's).
    engine::CanvasGroup* group();

    void Awake() override;
    void Start() override;

protected:
    /// Runs once, before the first show or hide or at the window's start, whichever comes
    /// first: by then every object of the scene is awake and laid out.
    virtual void OnWindowStarted() {}
    /// Takes the canvas group and wires the close button, once.
    void Prepare();

private:
    /// A later show or hide wins: the fade still running is stopped without its completion.
    void Fade(float to, float delay, WindowCallback onDone);
    void SetInput(bool on);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool hasCloseButton = false;
    engine::Ref<engine::Button> closeButton;
    engine::Ease ease = engine::Ease::OutQuad;
    float hideDelay = 0.0f;
    bool fullInteractable = true;

    bool prepared_ = false;
    engine::TweenHandle fade_;
    engine::Connection closeConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        f("hasCloseButton", &CanvasGroupWindow::hasCloseButton);
        f("closeButton", &CanvasGroupWindow::closeButton);
        f("ease", &CanvasGroupWindow::ease);
        f("fadeTime", &CanvasGroupWindow::fadeTime);
        f("showDelay", &CanvasGroupWindow::showDelay);
        f("hideDelay", &CanvasGroupWindow::hideDelay);
        f("fullInteractable", &CanvasGroupWindow::fullInteractable);
    }
};

/// The window's field table, shared by every derived window's registration.
void RegisterCanvasGroupWindowFields(engine::Registry& r);
