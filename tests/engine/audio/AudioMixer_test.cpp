/*
 * Plays short clips into a mixer, pulls an exact number of frames and reads gains, endings and
 * limits from the samples. Many clips hold one constant level, so a sum tells which voices
 * sounded. A voice moves on when Mix consumes frames, while OutputStalled reports frames that
 * passed with no output. ReleaseFinished then frees the slots of ended voices for reuse. One test
 * runs Mix on a second thread against Play, Stop and ReleaseFinished on the first.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

AudioClipPtr Flat(const std::string& name, std::size_t frames, float level) {
    return MakeMonoClip(name, std::vector<float>(frames, level));
}

// Fills the buffer with -9 before mixing, a value no test expects, so a sample that Mix left
// unwritten would show up instead of passing as silence.
std::vector<float> Pull(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * AudioMixer::kChannels, -9.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

/// Left channel of frame i.
float Left(const std::vector<float>& mix, std::size_t frame) {
    // Samples are interleaved left, right, so frame i starts at 2 * i; index 1 of a mix is the
    // right side of frame 0.
    return mix[2 * frame];
}

TEST(AudioMixer, OverlappingVoicesAddUpAndEachEndsOnItsLastFrame) {
    AudioMixer mixer;
    VoiceId longer = mixer.Play({Flat("long", 100, 0.25f)});
    VoiceId shorter = mixer.Play({Flat("short", 50, 0.125f)});

    // Pulls past both clips: frames 0 to 49 hold 0.25 + 0.125, frames 50 to 99 only the longer
    // clip's 0.25, and from frame 100 on there is silence.
    std::vector<float> mix = Pull(mixer, 120);

    EXPECT_FLOAT_EQ(Left(mix, 0), 0.375f);
    EXPECT_FLOAT_EQ(mix[1], 0.375f) << "a mono clip sounds on both sides";
    EXPECT_FLOAT_EQ(Left(mix, 49), 0.375f);
    EXPECT_FLOAT_EQ(Left(mix, 50), 0.25f);
    EXPECT_FLOAT_EQ(Left(mix, 99), 0.25f);
    EXPECT_FLOAT_EQ(Left(mix, 100), 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(longer));
    EXPECT_FALSE(mixer.IsPlaying(shorter));
}

TEST(AudioMixer, VoiceEndsExactlyWhenItsLastFrameIsMixed) {
    AudioMixer mixer;
    VoiceId voice = mixer.Play({Flat("a", 100, 0.5f)});
    // Stops one frame short of the end, so an off-by-one in the end check shows on either side of
    // the next pull.
    Pull(mixer, 99);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    Pull(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST(AudioMixer, StereoClipKeepsItsSides) {
    AudioMixer mixer;
    mixer.Play({MakeStereoClip("st", {0.5f, -0.25f, 0.1f, 0.2f})});
    // The four samples make two stereo frames; the third frame pulled lies past the end and must
    // be zero on both sides.
    std::vector<float> mix = Pull(mixer, 3);
    EXPECT_EQ(mix, (std::vector<float>{0.5f, -0.25f, 0.1f, 0.2f, 0.0f, 0.0f}));
}

TEST(AudioMixer, LoopingVoiceWrapsAcrossBlocksUntilStopped) {
    AudioMixer mixer;
    VoiceId voice = mixer.Play({MakeMonoClip("abc", {0.1f, 0.2f, 0.3f}), 1, 1, /*loop=*/true});
    // Four frames of a three-frame loop end one frame into the second round, so the next block has
    // to go on at 0.2 and not start over at 0.1.
    std::vector<float> first = Pull(mixer, 4);
    std::vector<float> second = Pull(mixer, 3);
    std::vector<float> lefts;
    for (std::size_t i = 0; i < 4; ++i) {
        lefts.push_back(Left(first, i));
    }
    for (std::size_t i = 0; i < 3; ++i) {
        lefts.push_back(Left(second, i));
    }
    EXPECT_EQ(lefts, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));
    EXPECT_TRUE(mixer.IsPlaying(voice));

    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_FLOAT_EQ(Left(Pull(mixer, 1), 0), 0.0f);
}

TEST(AudioMixer, GainIsVoiceTimesOwnerTimesMaster) {
    struct Case {
        float voice, owner, master, expected;
    };
    // Each expected value is the clip's 0.5 times the gains: 1 * 0.5 * 0.5 gives 0.125. A voice
    // gain of 2 may make up for an owner gain of 0.5, but an owner volume of 3 does not amplify,
    // and a negative factor gives silence rather than an inverted wave.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 0.5f},  {0.5f, 1.0f, 1.0f, 0.25f}, {1.0f, 0.5f, 0.5f, 0.125f},
        {2.0f, 0.5f, 1.0f, 0.5f},  {-1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 3.0f, 1.0f, 0.5f},
        {1.0f, 1.0f, -2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AudioMixer mixer;
        mixer.SetMasterVolume(c.master);
        mixer.Play({Flat("a", 10, 0.5f), c.voice, c.owner});
        EXPECT_FLOAT_EQ(Left(Pull(mixer, 1), 0), c.expected)
            << "voice " << c.voice << " owner " << c.owner << " master " << c.master;
    }
}

TEST(AudioMixer, OwnerVolumeAndMuteReachOnlyThatOwnersVoices) {
    AudioMixer mixer;
    mixer.Play({Flat("a", 10, 0.25f), 1, 1, false, false, /*owner=*/1});
    mixer.Play({Flat("b", 10, 0.125f), 1, 1, false, false, /*owner=*/2});
    // Set after Play, so it has to reach a voice that is already sounding: 0.25 * 0.5 gives 0.125,
    // and owner 2 adds its unchanged 0.125.
    mixer.SetOwnerVolume(1, 0.5f);
    EXPECT_FLOAT_EQ(Left(Pull(mixer, 1), 0), 0.125f + 0.125f);
    mixer.SetOwnerMute(2, true);
    EXPECT_FLOAT_EQ(Left(Pull(mixer, 1), 0), 0.125f);
    EXPECT_EQ(mixer.PlayingVoices(2), 1) << "a muted voice goes on playing";
}

TEST(AudioMixer, MasterMuteSilencesButCountsPlaysAndKeepsTime) {
    AudioMixer mixer;
    mixer.SetMasterMute(true);
    VoiceId voice = mixer.Play({MakeMonoClip("ramp", {0.1f, 0.2f, 0.3f, 0.4f})});
    mixer.Play({Flat("other", 4, 0.5f)});
    for (float sample : Pull(mixer, 2)) {
        EXPECT_EQ(sample, 0.0f);
    }
    EXPECT_EQ(mixer.playCount(), 2);
    EXPECT_EQ(mixer.PlayCount("ramp"), 1);
    EXPECT_EQ(mixer.PlayCount("never"), 0);

    mixer.SetMasterMute(false);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Two muted frames have used up 0.1 and 0.2 of the ramp, so the third sample, 0.3, is next.
    // The sum of 0.8 still lies in the range the limiter leaves alone.
    EXPECT_FLOAT_EQ(Left(Pull(mixer, 1), 0), 0.3f + 0.5f) << "the sound went on while muted";
}

TEST(AudioMixer, LoudSumIsBoundedAndQuietSumUntouched) {
    AudioMixer mixer;
    // Four voices at 0.9 add up to 3.6, far over full scale, so the limiter must bring the sum
    // down to 1 or less.
    for (int i = 0; i < 4; ++i) {
        mixer.Play({Flat("loud", 4, 0.9f)});
    }
    float loud = Left(Pull(mixer, 1), 0);
    EXPECT_GT(loud, 0.95f);
    EXPECT_LE(loud, 1.0f);

    EXPECT_FLOAT_EQ(SoftLimit(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(SoftLimit(-0.8f), -0.8f);
    // Above the untouched range the curve still rises, so a louder sum stays louder instead of
    // both values landing on one flat ceiling.
    EXPECT_LT(SoftLimit(0.9f), SoftLimit(1.2f));
    EXPECT_GE(SoftLimit(-100.0f), -1.0f);
}

TEST(AudioMixer, FinishedVoicesAreFreedSoManySoundsNeverRunOut) {
    AudioMixer mixer;
    Log::StartCapture();
    // Three times the pool size passes only if each slot comes back: every clip is mixed to its
    // end and released before the next one is played.
    for (std::size_t i = 0; i < 3 * AudioMixer::kMaxVoices; ++i) {
        EXPECT_TRUE(mixer.Play({Flat("tick", 5, 0.1f)})) << i;
        Pull(mixer, 5);
        mixer.ReleaseFinished();
    }
    EXPECT_TRUE(Log::Captured().empty()) << "no voice had to be taken";
    Log::StopCapture();
}

TEST(AudioMixer, FullPoolTakesTheOldestOneShotButNeverALoop) {
    AudioMixer mixer;
    Log::StartCapture();
    VoiceId loop = mixer.Play({Flat("loop", 10, 0.0f), 1, 1, true});
    VoiceId oldest = mixer.Play({Flat("shot", 10, 0.0f)});
    // Starts at 2 because the loop and the oldest shot already hold two voices; after this the
    // pool is exactly full. Nothing is mixed in this test, so no voice ends by itself.
    for (std::size_t i = 2; i < AudioMixer::kMaxVoices; ++i) {
        mixer.Play({Flat("shot", 10, 0.0f)});
    }
    EXPECT_TRUE(mixer.Play({Flat("new", 10, 0.0f)}));
    EXPECT_FALSE(mixer.IsPlaying(oldest));
    EXPECT_TRUE(mixer.IsPlaying(loop));

    mixer.StopOwner(0);
    // Fills the pool with loops alone, which leaves no one-shot to give way to the next request.
    for (std::size_t i = 0; i < AudioMixer::kMaxVoices; ++i) {
        mixer.Play({Flat("loop", 10, 0.0f), 1, 1, true});
    }
    EXPECT_FALSE(mixer.Play({Flat("dropped", 10, 0.0f)}));
    EXPECT_EQ(mixer.PlayCount("dropped"), 1) << "a dropped request is still a play";
    EXPECT_TRUE(Log::HasCaptured(
        LogLevel::Warning,
        "audio: every voice is busy with a looping sound; 'dropped' was not played"));
    Log::StopCapture();
}

TEST(AudioMixer, IdsOfEndedVoicesAndOfOtherMixersNameNothing) {
    AudioMixer first;
    VoiceId ended = first.Play({Flat("a", 1, 0.5f)});
    Pull(first, 1);
    first.ReleaseFinished();
    VoiceId reused = first.Play({Flat("b", 10, 0.5f)});
    // Without the same slot in both ids the checks below would prove nothing: the old id must be
    // refused although its slot is in use again.
    ASSERT_EQ(reused.slot, ended.slot);
    first.Stop(ended);
    EXPECT_TRUE(first.IsPlaying(reused));

    AudioMixer second;
    // The mixer built last is the current one, even while an earlier one is alive.
    EXPECT_EQ(AudioMixer::Current(), &second);
    second.Play({Flat("c", 10, 0.5f)});
    // A slot number can be in use in both mixers, so an id must also tell which mixer gave it out;
    // otherwise this would stop the voice of another mixer.
    second.Stop(reused);
    EXPECT_EQ(second.playingVoices(), 1);
    EXPECT_FALSE(second.IsPlaying(reused));
}

TEST(AudioMixer, DeviceThreadMixesWhileGameThreadPlaysAndStops) {
    AudioMixer mixer;
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> block(256 * AudioMixer::kChannels);
        while (!done) {
            mixer.Mix(block.data(), 256);
            std::this_thread::sleep_for(std::chrono::microseconds(50));  // a card asks in bursts
        }
    });
    // Clips run from 64 to 363 frames. Every seventh voice loops and every third is stopped, so
    // 286 - 96 = 190 loops are never stopped. A request that finds no voice still counts as a
    // play, which makes the total 2000 whatever the timing of the threads.
    for (int i = 0; i < 2000; ++i) {
        // A fresh clip each time: the voice may hold the last reference to it.
        VoiceId voice = mixer.Play({Flat("s", 64 + i % 300, 0.01f), 1, 1, i % 7 == 0});
        if (i % 3 == 0) {
            mixer.Stop(voice);
        }
        mixer.ReleaseFinished();
    }
    done = true;
    // Must come before the mixer goes out of scope, since the device thread uses it by reference.
    device.join();
    EXPECT_EQ(mixer.playCount(), 2000);
}

TEST(AudioMixer, AStalledOutputKeepsRecentSoundsWholeAndLetsStaleOnesLapse) {
    constexpr std::size_t kGrace = AudioMixer::kUnheardGraceFrames;
    AudioMixer mixer;
    VoiceId stale = mixer.Play({Flat("stale", 100, 0.25f)});
    VoiceId music = mixer.Play({.clip = Flat("music", 100, 0.125f), .loop = true});
    mixer.OutputStalled(kGrace + 60);  // the stale one would be over in real time
    VoiceId tap = mixer.Play({Flat("tap", 100, 0.5f)});
    // A one-shot lapses once its wait exceeds the grace plus the frames it has left. The tap has
    // waited exactly the grace and stays whole; the stale voice has waited twice the grace plus
    // 60, past its limit of grace plus 100.
    mixer.OutputStalled(kGrace);  // the touch that allows sound: the output starts a bit later
    EXPECT_FALSE(mixer.IsPlaying(stale));
    EXPECT_EQ(mixer.lapsedUnheard(), 1);

    std::vector<float> mix = Pull(mixer, 100);
    EXPECT_FLOAT_EQ(Left(mix, 0), 0.625f) << "the tap from its first frame, with the music";
    EXPECT_FLOAT_EQ(Left(mix, 99), 0.625f);
    EXPECT_FALSE(mixer.IsPlaying(tap));
    EXPECT_TRUE(mixer.IsPlaying(music)) << "a loop waits however long it takes";
    // Only the tap counts here: the stale voice lapsed unheard and the loop has no end.
    EXPECT_EQ(mixer.mixedToEnd(), 1);
    EXPECT_EQ(mixer.lapsedUnheard(), 1);
}

TEST(AudioMixer, AMixEndsTheWaitAndAStallMidSoundCountsWhatIsLeft) {
    constexpr std::size_t kGrace = AudioMixer::kUnheardGraceFrames;
    AudioMixer mixer;
    VoiceId voice = mixer.Play({Flat("a", 100, 0.5f)});
    mixer.OutputStalled(kGrace + 50);
    Pull(mixer, 60);  // heard: what it waited no longer counts
    // The mix left 40 frames and set the wait back to zero, so grace + 40 is exactly the limit and
    // one more frame passes it. Had the earlier grace + 50 still counted, the voice would be gone
    // already.
    mixer.OutputStalled(kGrace + 40);
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "40 frames left, within the grace";
    mixer.OutputStalled(1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.mixedToEnd(), 0);
    EXPECT_EQ(mixer.lapsedUnheard(), 1);
    mixer.ReleaseFinished();
    EXPECT_EQ(mixer.playingVoices(), 0);
}

}  // namespace
}  // namespace engine
