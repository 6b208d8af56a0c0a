#pragma once
// The game's sound effects: one player for the whole run, two channels, each effect played
// once on demand unless sound is switched off.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class SoundManager : public engine::Component {
public:
    static inline engine::Ref<SoundManager> Instance;

    // Clips left empty are taken from the clip library under the game's own names.
    engine::AudioClipPtr BlockPlacedSound;
    engine::AudioClipPtr BlockBackSound;
    engine::AudioClipPtr BlowSound;
    engine::AudioClipPtr WinSound;
    engine::AudioClipPtr TapSound;
    engine::AudioClipPtr TickSound;
    engine::AudioClipPtr MusicLoop;
    engine::Ref<engine::AudioSource> tapSource;
    engine::Ref<engine::AudioSource> otherSource;
    /// Loops the music while its switch is on; the sound switch leaves it alone.
    engine::Ref<engine::AudioSource> musicSource;
    bool enableSound = true;

    static constexpr const char* kBlockPlacedClip = "block_placed";
    static constexpr const char* kBlockBackClip = "block_back";
    static constexpr const char* kBlowClip = "burst";
    static constexpr const char* kWinClip = "win";
    static constexpr const char* kTapClip = "tap";
    static constexpr const char* kTickClip = "tick";
    static constexpr const char* kMusicClip = "music";
    static constexpr float kMusicVolume = 0.5f;

    void BlockPlaced();
    void BlockBack();
    void Blow();
    void Win();
    void Tap();
    /// One step of a money count.
    void Tick();
    bool MusicPlaying() const { return musicSource && musicSource->isPlaying(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void ResetStaticsForTests() { Instance.Reset(); }

private:
    void TurnAudio(bool enable) { enableSound = enable; }
    void TurnMusic(bool on);
    void Play(engine::AudioClipPtr& clip, const char* libraryName,
              const engine::Ref<engine::AudioSource>& source);
    bool IsTheInstance() const { return Instance.get() == this; }

    engine::Connection audioConnection_;
    engine::Connection musicConnection_;

public:
    template <class F>
    static void Fields(F& f) {
        f("BlockPlacedSound", &SoundManager::BlockPlacedSound);
        f("BlockBackSound", &SoundManager::BlockBackSound);
        f("BlowSound", &SoundManager::BlowSound);
        f("WinSound", &SoundManager::WinSound);
        f("TapSound", &SoundManager::TapSound);
        f("TickSound", &SoundManager::TickSound);
        f("MusicLoop", &SoundManager::MusicLoop);
        f("enableSound", &SoundManager::enableSound);
    }
};
