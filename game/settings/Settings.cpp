/*
 * Keeps two on/off switches and the panel that shows them. Start lays the stored states over the
 * component's own, draws the icons and connects the buttons. From then on each press flips a flag,
 * redraws, stores both flags and only then raises its event. Opening and closing both go through
 * TurnUI, which also fades the elements listed in UIsToHide.
 */
#include "game/settings/Settings.h"

#include "engine/core/GameObject.h"
#include "engine/input/Keyboard.h"
#include "engine/store/Store.h"
#include "engine/ui/UITweens.h"

namespace {

constexpr const char* kCloseKey = "Escape";

// A missing button gives a null image, which ShowIcon skips, so either switch may be left out.
engine::Ref<engine::Image> ImageOf(const engine::Ref<engine::Button>& button) {
    return button ? engine::Ref<engine::Image>(button->GetComponent<engine::Image>()) : nullptr;
}

void ShowIcon(const engine::Ref<engine::Image>& image, bool on,
              const std::shared_ptr<engine::Sprite>& onIcon,
              const std::shared_ptr<engine::Sprite>& offIcon) {
    if (image) {
        image->sprite = on ? onIcon : offIcon;
    }
}

void SetInput(engine::CanvasGroup& group, bool enabled) {
    group.interactable = enabled;
    group.blocksRaycasts = enabled;
}

}  // namespace

void Settings::Awake() {
    audioImage = ImageOf(AudioButton);
    vibrateImage = ImageOf(VibrateButton);
    canvasGroup = GetComponent<engine::CanvasGroup>();
}

// The current state doubles as the default, passed as 1 or 0; a stored 2 reads as off.
bool Settings::StoredSwitch(const char* key, bool current) {
    return engine::Store::Current().GetInt(key, current ? 1 : 0) == 1;
}

void Settings::Start() {
    audionOn = StoredSwitch(kAudioOnKey, audionOn);
    vibrateOn = StoredSwitch(kVibrateOnKey, vibrateOn);
    ShowIcons();
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> handler) {
        if (button) {
            clickConnections_.push_back(button->onClick.Connect(std::move(handler)));
        }
    };
    bind(AudioButton, [this] { TurnAudio(); });
    bind(VibrateButton, [this] { TurnVibrate(); });
    bind(OpenButton, [this] { TurnUI(true); });
    bind(CloseButton, [this] { TurnUI(false); });
}

// The open_ test keeps the key from restarting the fades while the panel is already closed.
void Settings::Update() {
    // The desktop's way back out of a panel; elsewhere the key does nothing.
    if (open_ && engine::Keyboard::GetKeyDown(kCloseKey)) {
        TurnUI(false);
    }
}

void Settings::OnDestroy() {
    StoreSwitches();
}

void Settings::StoreSwitches() const {
    engine::Store& store = engine::Store::Current();
    store.SetInt(kAudioOnKey, audionOn ? 1 : 0);
    store.SetInt(kVibrateOnKey, vibrateOn ? 1 : 0);
}

void Settings::ShowIcons() {
    ShowIcon(audioImage, audionOn, AudionOnIcon, AudionOffIcon);
    ShowIcon(vibrateImage, vibrateOn, VibrateOnIcon, VibrateOffIcon);
}

// A change is stored as it is made, so a game killed right after still keeps it.
void Settings::TurnAudio() {
    audionOn = !audionOn;
    ShowIcons();
    StoreSwitches();
    OnTurnAudio.Raise(audionOn);
}

void Settings::TurnVibrate() {
    vibrateOn = !vibrateOn;
    ShowIcons();
    StoreSwitches();
    OnTurnVibrate.Raise(vibrateOn);
}

// Input switches at once while the alpha is still moving, so a closing panel takes no clicks
// during its fade.
void Settings::TurnUI(bool enable) {
    open_ = enable;
    if (canvasGroup) {
        engine::TweenAlpha(*canvasGroup, enable ? 1.0f : 0.0f, kPanelFadeSeconds);
        SetInput(*canvasGroup, enable);
    }
    for (const HideUI& entry : UIsToHide) {
        if (!entry.canvasGroup) {
            continue;
        }
        // Runs opposite to the panel: opening takes these to 0, closing to 1, whatever alpha they
        // had before.
        engine::TweenAlpha(*entry.canvasGroup, enable ? 0.0f : 1.0f, kHiddenElementFadeSeconds);
        if (entry.Interactable) {
            SetInput(*entry.canvasGroup, !enable);
        }
    }
}
