#pragma once
// The settings panel: sound and vibration switches, remembered in the store as they change. It
// fades in over the screen when opened and Escape closes it; the chosen states are broadcast
// through two class-wide events, and the players of sound and vibration read the stored states
// when they start.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class Settings : public engine::Component {
public:
    /// One screen element that fades out while the panel is open.
    struct HideUI {
        engine::Ref<engine::CanvasGroup> canvasGroup;
        /// Whether its input is switched off with it; when false it stays clickable.
        bool Interactable = false;

        template <class F>
        static void Fields(F& f) {
            f("canvasGroup", &HideUI::canvasGroup);
            f("Interactable", &HideUI::Interactable);
        }
    };

    /// Raised with the new state when a switch is pressed.
    static inline engine::Event<bool> OnTurnAudio;
    static inline engine::Event<bool> OnTurnVibrate;

    engine::Ref<engine::Button> AudioButton;
    engine::Ref<engine::Button> VibrateButton;
    engine::Ref<engine::Button> OpenButton;
    engine::Ref<engine::Button> CloseButton;
    std::shared_ptr<engine::Sprite> AudionOnIcon;
    std::shared_ptr<engine::Sprite> AudionOffIcon;
    std::shared_ptr<engine::Sprite> VibrateOnIcon;
    std::shared_ptr<engine::Sprite> VibrateOffIcon;
    std::vector<HideUI> UIsToHide;
    bool audionOn = true;
    bool vibrateOn = true;
    engine::Ref<engine::Image> audioImage;
    engine::Ref<engine::Image> vibrateImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static constexpr const char* kAudioOnKey = "AudioOn";
    static constexpr const char* kVibrateOnKey = "VibrateOn";
    /// Only a stored 1 means on; an absent key (or one holding text) keeps `current`.
    static bool StoredSwitch(const char* key, bool current);

    static constexpr float kPanelFadeSeconds = 0.5f;
    static constexpr float kHiddenElementFadeSeconds = 0.25f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool IsOpen() const { return open_; }

    static void ResetStaticsForTests() {
        OnTurnAudio.Clear();
        OnTurnVibrate.Clear();
    }

private:
    void TurnAudio();
    void TurnVibrate();
    void TurnUI(bool enable);
    void ShowIcons();
    void StoreSwitches() const;

    std::vector<engine::Connection> clickConnections_;
    bool open_ = false;

public:
    template <class F>
    static void Fields(F& f) {
        f("AudioButton", &Settings::AudioButton);
        f("VibrateButton", &Settings::VibrateButton);
        f("OpenButton", &Settings::OpenButton);
        f("CloseButton", &Settings::CloseButton);
        f("AudionOnIcon", &Settings::AudionOnIcon);
        f("AudionOffIcon", &Settings::AudionOffIcon);
        f("VibrateOnIcon", &Settings::VibrateOnIcon);
        f("VibrateOffIcon", &Settings::VibrateOffIcon);
        f("UIsToHide", &Settings::UIsToHide);
        f("audionOn", &Settings::audionOn);
        f("vibrateOn", &Settings::vibrateOn);
    }
};
