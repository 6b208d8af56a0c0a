/*
 * Checks the player of sound effects: that one instance survives scene loads, that effects overlap
 * on two sources, that the audio switch silences them and that a clip set on the player replaces
 * the registered one. The fixture registers short clips, builds a scene that adds the player and
 * keeps a pointer to the instance; results are read from voice counts, the mixer's play count and
 * rendered samples. The last test does without the fixture because its store must be filled before
 * the player starts.
 */
#include "game/settings/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Store.h"
#include "game/runtime/RunningGame.h"
#include "game/settings/Settings.h"

namespace {

engine::AudioClipPtr Beep(const std::string& name) {
    // A constant level of 0.1 lets a rendered sample tell which clip is playing.
    return engine::MakeMonoClip(name, std::vector<float>(4410, 0.1f));  // 0.1 s
}

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        RunningGame::ResetClassWideState();
        for (const char* name :
             {SoundManager::kBlockPlacedClip, SoundManager::kBlockBackClip, SoundManager::kBlowClip,
              SoundManager::kWinClip, SoundManager::kTapClip}) {
            engine::AudioClips::Register(name, Beep(name));
        }
        world.SetBuildList({{"A", ""}, {"B", ""}});
        // Both scenes add a player of their own, so each further load brings a second one that has
        // to give way.
        world.SetSceneBuilder([this](const engine::BuildEntry&) {
            world.CreateObject("Sound")->AddComponent<SoundManager>();
        });
        world.RequestSceneLoad(0);
        world.Frame();
        player = SoundManager::Instance.get();
    }
    ~SoundManagerTest() override {
        engine::AudioClips::Clear();
        RunningGame::ResetClassWideState();
    }

    void PlayAll() {
        player->BlockPlaced();
        player->BlockBack();
        player->Blow();
        player->Win();
        player->Tap();
    }

    engine::Engine world;
    // Takes world in its constructor, so it is declared after it and destroyed before it.
    engine::AudioSystem audio{world};
    SoundManager* player = nullptr;
};

TEST_F(SoundManagerTest, OneInstanceLivesAcrossLoads) {
    ASSERT_NE(player, nullptr);
    for (int load : {1, 0}) {
        engine::SceneManager::LoadScene(load);
        world.Frame();
    }
    EXPECT_EQ(SoundManager::Instance.get(), player);
    int players = 0;
    for (engine::Component* c : world.allComponents()) {
        players += dynamic_cast<SoundManager*>(c) ? 1 : 0;
    }
    EXPECT_EQ(players, 1);
    // The survivor lives outside the active scene, and the copy this scene built is gone.
    EXPECT_EQ(world.activeScene().Find("Sound"), nullptr);
}

TEST_F(SoundManagerTest, EffectsGoToTheirChannelsAndOverlap) {
    player->BlockPlaced();
    player->BlockBack();
    EXPECT_EQ(player->otherSource->playingVoices(), 2) << "the second did not cut the first";
    player->Tap();
    player->Tap();
    EXPECT_EQ(player->tapSource->playingVoices(), 2);
    player->Blow();
    player->Win();
    // Two voices from before plus Blow and Win; with the two taps that is 6 plays in all.
    EXPECT_EQ(player->otherSource->playingVoices(), 4);
    EXPECT_EQ(audio.mixer().playCount(), 6);
}

TEST_F(SoundManagerTest, NothingPlaysWhileSwitchedOff) {
    Settings::OnTurnAudio.Raise(false);
    PlayAll();
    EXPECT_EQ(audio.mixer().playCount(), 0);
    EXPECT_FALSE(player->tapSource->isPlaying());
    EXPECT_FALSE(player->otherSource->isPlaying());

    Settings::OnTurnAudio.Raise(true);
    PlayAll();
    // 5 and not 10: sounds asked for while off are dropped, not saved up.
    EXPECT_EQ(audio.mixer().playCount(), 5);
}

TEST_F(SoundManagerTest, AConfiguredClipWinsOverTheLibrary) {
    audio.silentDevice()->SetFollowsClock(false);
    player->TapSound = engine::MakeMonoClip("own", std::vector<float>(100, 0.25f));
    player->Tap();
    EXPECT_FLOAT_EQ(audio.silentDevice()->Render(1)[0], 0.25f);
    // The own clip has 99 samples left, so 200 run it out and the next sample belongs to Blow
    // alone.
    audio.silentDevice()->Render(200);
    player->Blow();
    EXPECT_FLOAT_EQ(audio.silentDevice()->Render(1)[0], 0.1f) << "the library's burst";
}

TEST(SoundManagerStart, AStoredSoundOffHoldsFromTheFirstSound) {
    SoundManager::ResetStaticsForTests();
    engine::AudioClips::Register(SoundManager::kTapClip, Beep(SoundManager::kTapClip));
    std::unique_ptr<engine::Store> store = engine::Store::OpenInMemory();
    engine::Store::Scope storeScope(*store);
    store->SetInt("AudioOn", 0);
    {
        // The inner block ends the engine and its audio before the clips are cleared and the
        // statics reset.
        engine::Engine world;
        engine::AudioSystem audio{world};
        world.CreateObject("Sound")->AddComponent<SoundManager>();
        world.Frame();
        SoundManager::Instance->Tap();
        EXPECT_FALSE(SoundManager::Instance->enableSound);
        EXPECT_EQ(audio.mixer().playCount(), 0) << "the switch says off, so nothing plays";
    }
    engine::AudioClips::Clear();
    SoundManager::ResetStaticsForTests();
}

}  // namespace
