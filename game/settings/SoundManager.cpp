#include "game/settings/SoundManager.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/settings/ComfortSettings.h"
#include "game/settings/Settings.h"

void SoundManager::Awake() {
    if (Instance && !IsTheInstance()) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void SoundManager::Start() {
    if (!IsTheInstance()) {
        return;  // a copy on its way out
    }
    tapSource = gameObject().AddComponent<engine::AudioSource>();
    otherSource = gameObject().AddComponent<engine::AudioSource>();
    // The stored switch holds from the first sound on, not only once the panel is used.
    enableSound = Settings::StoredSwitch(Settings::kAudioOnKey, enableSound);
    musicSource = gameObject().AddComponent<engine::AudioSource>();
    musicSource->loop = true;
    musicSource->volume = kMusicVolume;
    // The stored music and motion switches hold from the program's start.
    ComfortSettings::LoadStored();
    TurnMusic(ComfortSettings::MusicOn());
}

void SoundManager::TurnMusic(bool on) {
    if (!musicSource) {
        return;
    }
    if (!on) {
        musicSource->Stop();
        return;
    }
    if (!MusicLoop) {
        MusicLoop = engine::AudioClips::Find(kMusicClip);
    }
    if (MusicLoop && !musicSource->isPlaying()) {
        musicSource->clip = MusicLoop;
        musicSource->Play();
    }
}

void SoundManager::OnEnable() {
    if (IsTheInstance()) {
        audioConnection_ = Settings::OnTurnAudio.Connect([this](bool on) { TurnAudio(on); });
        musicConnection_ = ComfortSettings::OnTurnMusic.Connect([this](bool on) { TurnMusic(on); });
    }
}

void SoundManager::OnDisable() {
    audioConnection_.Reset();
    musicConnection_.Reset();
}

void SoundManager::BlockPlaced() {
    Play(BlockPlacedSound, kBlockPlacedClip, otherSource);
}
void SoundManager::BlockBack() {
    Play(BlockBackSound, kBlockBackClip, otherSource);
}
void SoundManager::Blow() {
    Play(BlowSound, kBlowClip, otherSource);
}
void SoundManager::Win() {
    Play(WinSound, kWinClip, otherSource);
}
void SoundManager::Tap() {
    Play(TapSound, kTapClip, tapSource);
}
void SoundManager::Tick() {
    Play(TickSound, kTickClip, otherSource);
}

void SoundManager::Play(engine::AudioClipPtr& clip, const char* libraryName,
                        const engine::Ref<engine::AudioSource>& source) {
    if (!enableSound || !source) {
        return;
    }
    // Looked up on first use rather than at start, so clips registered after the player was
    // created are still found.
    if (!clip) {
        clip = engine::AudioClips::Find(libraryName);
    }
    if (clip) {
        source->PlayOneShot(clip, 1.0f);
    }
}
