/*
 * Checks that the music and motion buttons take effect when pressed, write their choice to the
 * store at once, and have it read back at the next start; a second test holds a block while motion
 * is reduced. Both go through Start, which fills the store before loading the level and adds the
 * settings component last, once its buttons exist.
 */
#include "game/settings/ComfortSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClips.h"
#include "tests/game/blocks/PuzzleWorld.h"

namespace {

using puzzle_test::PuzzleWorld;

// The puzzle level with the music and motion switches and a music clip to loop. Each world is
// a program run; `stored` is what its store holds when it starts (what an earlier run left).
class ComfortSettingsTest : public ::testing::Test {
protected:
    void Start(std::map<std::string, int> stored = {}) {
        world.reset();  // the run before ends first
        // Statics outlive a world, so without this the choices of the earlier run could still be
        // set and hide what the store says.
        ComfortSettings::ResetStaticsForTests();
        world = std::make_unique<PuzzleWorld>();
        for (const auto& [key, value] : stored) {
            world->store.SetInt(key, value);
        }
        engine::AudioClips::Register(
            SoundManager::kMusicClip,
            engine::MakeMonoClip("music", std::vector<float>(4410, 0.05f)));
        world->LoadLevel();
        engine::Engine& e = world->world.engine();
        music = e.CreateObject("Music")->AddComponent<engine::Button>();
        motion = e.CreateObject("Motion")->AddComponent<engine::Button>();
        // The button fields can only be set once the component exists, hence the disable and
        // enable after them.
        auto* comfort = e.CreateObject("Comfort")->AddComponent<ComfortSettings>();
        comfort->MusicButton = music;
        comfort->MotionButton = motion;
        comfort->OnDisable();  // bound again with the buttons in place
        comfort->OnEnable();
        world->world.Step();
    }
    void TearDown() override {
        world.reset();
        ComfortSettings::ResetStaticsForTests();
    }
    bool MusicPlaying() { return SoundManager::Instance && SoundManager::Instance->MusicPlaying(); }

    // -1 marks a missing key, which keeps it apart from a stored 0.
    int Stored(const char* key) { return world->store.GetInt(key, -1); }

    std::unique_ptr<PuzzleWorld> world;
    engine::Button* music = nullptr;
    engine::Button* motion = nullptr;
};

}  // namespace

TEST_F(ComfortSettingsTest, SwitchesAreStoredWhenPressedAndAppliedAtTheNextStart) {
    Start();
    EXPECT_TRUE(ComfortSettings::MusicOn());
    EXPECT_FALSE(ComfortSettings::ReducedMotion());
    EXPECT_TRUE(MusicPlaying()) << "music on by default";
    music->onClick.Raise();
    motion->onClick.Raise();
    world->world.Step();
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(ComfortSettings::ReducedMotion());
    EXPECT_EQ(Stored(ComfortSettings::kMusicKey), 0) << "stored at the press";
    EXPECT_EQ(Stored(ComfortSettings::kReducedMotionKey), 1);

    // The new world has its own store, so the values left by the first run are passed in again.
    Start({{ComfortSettings::kMusicKey, 0}, {ComfortSettings::kReducedMotionKey, 1}});
    EXPECT_FALSE(ComfortSettings::MusicOn()) << "the stored choice holds from the start";
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(ComfortSettings::ReducedMotion());
    music->onClick.Raise();
    world->world.Step();
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Stored(ComfortSettings::kMusicKey), 1);

    Start({{ComfortSettings::kMusicKey, 2}});
    EXPECT_FALSE(ComfortSettings::MusicOn()) << "only a stored 1 is on";
}

TEST_F(ComfortSettingsTest, ReducedMotionHoldsWithoutAShakeButStillTakesTheBlockOut) {
    Start({{ComfortSettings::kReducedMotionKey, 1}});
    ASSERT_TRUE(ComfortSettings::ReducedMotion());
    world->world.StepSeconds(0.5);
    world->DragBlock(0, 0, 0);
    // Waits for the placed block to settle, so that the scale read next is its resting one.
    world->world.StepSeconds(0.8);
    Block* block = world->Blocks().front();
    const engine::Vector3 scale = block->transform().localScale();
    world->Down(world->CellScreen(0, 0));
    // Compared on each frame, since a shake could be back at the resting scale by the end.
    for (int frame = 0; frame < 30; ++frame) {
        world->world.Step();
        ASSERT_EQ(block->transform().localScale(), scale) << "no shake, frame " << frame;
    }
    // The finger is still down: the hold lasts these 1.2 s on top of the 30 frames before.
    world->world.StepSeconds(1.2);
    world->Up(world->CellScreen(0, 0));
    world->world.StepSeconds(0.3);
    EXPECT_EQ(world->grid().IsGridCompleted(), 0) << "the hold still takes it out";
}
