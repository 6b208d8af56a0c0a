/*
 * Keeps the music and reduced motion switches in the store and shows them on two buttons. A click
 * flips one value, stores it and redraws both icons. Clicks are connected only between OnEnable
 * and OnDisable.
 */
#include "game/settings/ComfortSettings.h"

#include "engine/core/GameObject.h"
#include "engine/store/Store.h"

namespace {

void ShowIcon(const engine::Ref<engine::Button>& button, bool on,
              const std::shared_ptr<engine::Sprite>& onIcon,
              const std::shared_ptr<engine::Sprite>& offIcon) {
    // A missing button, or one without an Image, is skipped.
    if (engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr) {
        image->sprite = on ? onIcon : offIcon;
    }
}

}  // namespace

void ComfortSettings::LoadStored() {
    engine::Store& store = engine::Store::Current();
    // As with the other switches, only a stored 1 means on.
    musicOn_ = store.GetInt(kMusicKey, 1) == 1;
    // With nothing stored, music is on and reduced motion off.
    reducedMotion_ = store.GetInt(kReducedMotionKey, 0) == 1;
}

void ComfortSettings::Awake() {
    ShowIcons();
}

void ComfortSettings::OnEnable() {
    if (MusicButton) {
        musicClick_ = MusicButton->onClick.Connect([this] { TurnMusic(); });
    }
    if (MotionButton) {
        motionClick_ = MotionButton->onClick.Connect([this] { TurnMotion(); });
    }
}

void ComfortSettings::OnDisable() {
    musicClick_.Reset();
    motionClick_.Reset();
}

void ComfortSettings::ShowIcons() {
    ShowIcon(MusicButton, musicOn_, MusicOnIcon, MusicOffIcon);
    // The icon shows motion, the opposite of the flag: reducedMotion_ false gives MotionOnIcon.
    ShowIcon(MotionButton, !reducedMotion_, MotionOnIcon, MotionOffIcon);
}

void ComfortSettings::TurnMusic() {
    musicOn_ = !musicOn_;
    engine::Store::Current().SetInt(kMusicKey, musicOn_ ? 1 : 0);
    ShowIcons();
    // Raised last, so listeners find the store and icons already up to date.
    OnTurnMusic.Raise(musicOn_);
}

void ComfortSettings::TurnMotion() {
    reducedMotion_ = !reducedMotion_;
    engine::Store::Current().SetInt(kReducedMotionKey, reducedMotion_ ? 1 : 0);
    ShowIcons();
}
