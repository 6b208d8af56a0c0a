/*
 * Drives AudioSource components through a real Engine and AudioSystem whose silent device lets a
 * test take samples by hand. A source hands its clips to the system's mixer, and the levels read
 * back show which voices sound and at what gain. Changes to a source's fields reach its sounding
 * voices when the world runs a frame. That frame also makes the silent device consume sound,
 * unless SetFollowsClock(false) leaves this to the test.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AudioClipPtr Flat(const std::string& name, std::size_t frames, float level) {
    return MakeMonoClip(name, std::vector<float>(frames, level));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so the source is created in a world that already has
    // audio.
    AudioSourceTest() { source = world.CreateObject("Speaker")->AddComponent<AudioSource>(); }

    /// The first left sample of the next `frames` frames, taken now.
    float NextLevel(std::size_t frames = 1) { return audio.silentDevice()->Render(frames)[0]; }

    // Must stay ahead of audio, which is built on it and has to be destroyed first.
    Engine world;
    AudioSystem audio{world};
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOnOneSourceOverlapInsteadOfCutting) {
    source->PlayOneShot(Flat("place", 1000, 0.25f));
    NextLevel(10);
    source->PlayOneShot(Flat("back", 1000, 0.125f));

    EXPECT_EQ(source->playingVoices(), 2);
    EXPECT_FLOAT_EQ(NextLevel(), 0.375f);
    EXPECT_EQ(audio.mixer().playCount(), 2);
}

TEST_F(AudioSourceTest, PlayRestartsItsOwnClipButLeavesOneShots) {
    source->clip = MakeMonoClip("ramp", {0.1f, 0.2f, 0.3f, 0.4f});
    source->Play();
    source->PlayOneShot(Flat("shot", 100, 0.5f));
    // Consumes 0.1 and 0.2 of the ramp. Without a restart the next level would be 0.3 + 0.5, so
    // 0.1 + 0.5 below proves that Play went back to the start.
    EXPECT_FLOAT_EQ(NextLevel(2), 0.1f + 0.5f);

    source->Play();
    EXPECT_EQ(source->playingVoices(), 2) << "the clip restarted, the one-shot kept on";
    EXPECT_FLOAT_EQ(NextLevel(), 0.1f + 0.5f);

    // Unlike Play, Stop ends the one-shots as well as the clip, hence the full silence.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(NextLevel(), 0.0f);
}

TEST_F(AudioSourceTest, VolumeScalesOneShotsAndChangesReachSoundingVoicesByFrameEnd) {
    source->volume = 0.5f;
    source->PlayOneShot(Flat("a", 44100, 0.5f), 0.5f);
    // Clip 0.5, source volume 0.5 and one-shot scale 0.5 multiply to 0.125.
    EXPECT_FLOAT_EQ(NextLevel(), 0.125f);

    // Keeps the coming frame from consuming sound, so that it only carries the new volume to the
    // voice.
    audio.silentDevice()->SetFollowsClock(false);
    source->volume = 1.0f;
    world.Frame();
    EXPECT_FLOAT_EQ(NextLevel(), 0.25f) << "volume scale stays, source volume follows";
}

TEST_F(AudioSourceTest, MutedSourceOrMasterIsSilentButStillCountsPlays) {
    struct Case {
        bool sourceMuted, masterMuted;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        source->mute = c.sourceMuted;
        audio.mixer().SetMasterMute(c.masterMuted);
        // Both rounds play a clip of the same name, so without the reset the second would count 2.
        audio.mixer().ResetPlayCounts();
        source->PlayOneShot(Flat("tap", 100, 0.5f));
        EXPECT_FLOAT_EQ(NextLevel(), 0.0f) << c.sourceMuted << c.masterMuted;
        EXPECT_EQ(audio.mixer().PlayCount("tap"), 1);
        EXPECT_TRUE(source->isPlaying());
        // A voice left over from the first round would make isPlaying true in the second, whether
        // or not its own play worked.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, ClipEndsWithGameTimeAndItsVoiceIsFreed) {
    source->PlayOneShot(Flat("blip", 441, 0.5f));  // 10 ms
    // A frame is 1/120 s, or 367.5 sound frames, so the first leaves about 73 of the 441 and the
    // second runs past the end.
    world.Frame();
    EXPECT_TRUE(source->isPlaying()) << "8 ms in";
    world.Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio.mixer().playingVoices(), 0);
    EXPECT_GT(audio.silentDevice()->peak(), 0.49f) << "it was mixed while it lasted";
}

TEST_F(AudioSourceTest, LoopFlagChangeLetsTheClipRunOut) {
    source->clip = Flat("hum", 100, 0.5f);
    source->loop = true;
    source->Play();
    audio.silentDevice()->SetFollowsClock(false);
    // Two and a half rounds of the 100-frame clip, so the voice stands at its middle when the loop
    // is switched off.
    NextLevel(250);
    EXPECT_TRUE(source->isPlaying());
    source->loop = false;
    world.Frame();
    // Only 50 frames remain once the frame above has passed the flag on, so 100 are enough to
    // reach the end.
    NextLevel(100);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SwitchedOffSourceStopsAndRefusesToPlay) {
    source->PlayOneShot(Flat("a", 44100, 0.5f));
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    Log::StartCapture();
    source->PlayOneShot(Flat("b", 44100, 0.5f));
    EXPECT_TRUE(Log::HasCaptured(LogLevel::Warning,
                                 "AudioSource on 'Speaker': a source that is switched off cannot "
                                 "play 'b'"));
    // A play refused by the source never reaches the mixer, so it is not counted, unlike one the
    // mixer drops for want of a voice.
    EXPECT_EQ(audio.mixer().PlayCount("b"), 0);
    Log::StopCapture();
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysItsClipWhenSwitchedOn) {
    GameObject* object = world.CreateObject("Ambience");
    // Switched off before the component is added, so clip and playOnAwake are set by the time the
    // source is first switched on.
    object->SetActive(false);
    auto* ambience = object->AddComponent<AudioSource>();
    ambience->clip = Flat("wind", 44100, 0.1f);
    ambience->playOnAwake = true;
    EXPECT_FALSE(ambience->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(ambience->isPlaying());
}

TEST(AudioSourceWithoutAudio, PlaysNothingAndDoesNotFail) {
    Engine world;
    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->PlayOneShot(Flat("a", 10, 0.5f));
    EXPECT_FALSE(source->isPlaying());
    // The per-frame work of a source must also cope with having no mixer.
    world.Frame();
}

}  // namespace
}  // namespace engine
