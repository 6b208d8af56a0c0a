#include "game/ui/SoundManager.h"

#include "engine/audio/AudioClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ui/Settings.h"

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
}

void SoundManager::OnEnable() {
    if (IsTheInstance()) {
        audioConnection_ = Settings::OnTurnAudio.Connect([this](bool on) { TurnAudio(on); });
    }
}

void SoundManager::OnDisable() {
    audioConnection_.Reset();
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
