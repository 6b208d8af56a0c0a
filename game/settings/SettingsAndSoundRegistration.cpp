#include "game/settings/SettingsAndSoundRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/SpriteCodec.h"
#include "game/settings/ComfortSettings.h"
#include "game/settings/Settings.h"
#include "game/settings/SoundManager.h"

void RegisterSettingsAndSoundTypes(engine::Registry& r) {
    r.Struct<Settings::HideUI>("HideUI")
        .Field("canvasGroup", &Settings::HideUI::canvasGroup)
        .Field("Interactable", &Settings::HideUI::Interactable);
    r.Component<Settings>("Settings")
        .Field("AudioButton", &Settings::AudioButton)
        .Field("VibrateButton", &Settings::VibrateButton)
        .Field("OpenButton", &Settings::OpenButton)
        .Field("CloseButton", &Settings::CloseButton)
        .Field("AudionOnIcon", &Settings::AudionOnIcon)
        .Field("AudionOffIcon", &Settings::AudionOffIcon)
        .Field("VibrateOnIcon", &Settings::VibrateOnIcon)
        .Field("VibrateOffIcon", &Settings::VibrateOffIcon)
        .Field("UIsToHide", &Settings::UIsToHide)
        .Field("audionOn", &Settings::audionOn)
        .Field("vibrateOn", &Settings::vibrateOn);
    r.Component<ComfortSettings>("ComfortSettings")
        .Field("MusicButton", &ComfortSettings::MusicButton)
        .Field("MotionButton", &ComfortSettings::MotionButton)
        .Field("MusicOnIcon", &ComfortSettings::MusicOnIcon)
        .Field("MusicOffIcon", &ComfortSettings::MusicOffIcon)
        .Field("MotionOnIcon", &ComfortSettings::MotionOnIcon)
        .Field("MotionOffIcon", &ComfortSettings::MotionOffIcon);
    // The two channels are made at start; the clips name entries of the clip library.
    r.Component<SoundManager>("SoundManager")
        .Field("BlockPlacedSound", &SoundManager::BlockPlacedSound)
        .Field("BlockBackSound", &SoundManager::BlockBackSound)
        .Field("BlowSound", &SoundManager::BlowSound)
        .Field("WinSound", &SoundManager::WinSound)
        .Field("TapSound", &SoundManager::TapSound)
        .Field("TickSound", &SoundManager::TickSound)
        .Field("MusicLoop", &SoundManager::MusicLoop)
        .Field("enableSound", &SoundManager::enableSound);
}
