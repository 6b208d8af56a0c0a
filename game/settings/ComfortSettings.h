#pragma once
// Two more switches of the settings panel: the music loop and reduced motion. Each is stored
// under its own key the moment it changes and read back when the game starts, so the choice
// holds from the first frame of the next run. Reduced motion turns off the camera swing, the
// hold's shake, the confetti and the coin flight; every star, count and marker still shows.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class ComfortSettings : public engine::Component {
public:
    /// Raised with the new state when the music switch is pressed.
    static inline engine::Event<bool> OnTurnMusic;

    engine::Ref<engine::Button> MusicButton;
    engine::Ref<engine::Button> MotionButton;
    std::shared_ptr<engine::Sprite> MusicOnIcon;
    std::shared_ptr<engine::Sprite> MusicOffIcon;
    /// The motion switch shows the full-motion icon while motion is on (not reduced).
    std::shared_ptr<engine::Sprite> MotionOnIcon;
    std::shared_ptr<engine::Sprite> MotionOffIcon;

    static constexpr const char* kMusicKey = "MusicOn";
    static constexpr const char* kReducedMotionKey = "ReducedMotion";

    /// The states in force, read from the store by LoadStored (music on, full motion when the
    /// store holds nothing).
    static bool MusicOn() { return musicOn_; }
    static bool ReducedMotion() { return reducedMotion_; }
    /// Reads both switches from the store; the sound player calls it when the game starts.
    static void LoadStored();

    static void ResetStaticsForTests() {
        OnTurnMusic.Clear();
        musicOn_ = true;
        reducedMotion_ = false;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TurnMusic();
    void TurnMotion();
    void ShowIcons();

    static inline bool musicOn_ = true;
    static inline bool reducedMotion_ = false;
    engine::Connection musicClick_, motionClick_;

public:
    template <class F>
    static void Fields(F& f) {
        f("MusicButton", &ComfortSettings::MusicButton);
        f("MotionButton", &ComfortSettings::MotionButton);
        f("MusicOnIcon", &ComfortSettings::MusicOnIcon);
        f("MusicOffIcon", &ComfortSettings::MusicOffIcon);
        f("MotionOnIcon", &ComfortSettings::MotionOnIcon);
        f("MotionOffIcon", &ComfortSettings::MotionOffIcon);
    }
};
