/*
 * Checks the promises of the test world that other tests build on: when finger events arrive, how
 * seconds become whole frames, and in what order things are torn down. Small recorders added as a
 * system, a service and a component note what happens, and the tests compare those notes with the
 * expected order.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Time.h"

namespace {

/// Copies the raw events each frame's input step sees.
struct InputRecorder : engine::EngineSystem {
    std::vector<std::vector<engine::RawEvent>> frames;
    void Input() override { frames.push_back(engine::RawInput::Current()->frameEvents()); }
};

TEST(TestWorld, FingersArriveAtTheNextFramesInputStep) {
    TestWorld world;
    auto& recorder = world.Add<InputRecorder>();
    world.FingerDown({10, 20});
    world.FingerMove({30, 40}, 1);
    EXPECT_TRUE(recorder.frames.empty());
    world.Step();
    world.FingerUp({30, 40}, 1);
    world.Step(2);
    // Three steps give three records. The last is empty, so events are delivered in one frame and
    // not repeated.
    ASSERT_EQ(recorder.frames.size(), 3u);
    ASSERT_EQ(recorder.frames[0].size(), 2u);
    EXPECT_EQ(recorder.frames[0][0].type, engine::RawEventType::FingerDown);
    EXPECT_EQ(recorder.frames[0][0].position, engine::Vector2(10, 20));
    EXPECT_EQ(recorder.frames[0][1].finger, 1);
    ASSERT_EQ(recorder.frames[1].size(), 1u);
    EXPECT_EQ(recorder.frames[1][0].type, engine::RawEventType::FingerUp);
    EXPECT_TRUE(recorder.frames[2].empty());
}

TEST(TestWorld, StepsWholeFramesOfTheFixedTime) {
    struct Case {
        double frameTime;
        double seconds;
        long long frames;
    };
    // The last case shows the cap on frame time: 1.0 s at 0.5 s a frame would be two frames
    // uncapped, but takes three.
    for (const Case& c : {Case{1.0 / 120.0, 0.5, 60}, Case{1.0 / 60.0, 0.5, 30},
                          Case{1.0 / 120.0, 0.001, 1}, Case{0.5, 1.0, 3}}) {
        TestWorld world({.fixedDeltaTime = c.frameTime});
        world.StepSeconds(c.seconds);
        EXPECT_EQ(engine::Time::frameCount(), c.frames) << c.frameTime << " " << c.seconds;
        EXPECT_GE(engine::Time::unscaledTimeAsDouble(), c.seconds - 1e-9);
    }
}

// Lives in a function static so that destructors running while the world goes down still have
// somewhere to write.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

struct Service {
    ~Service() { Events().push_back("service gone"); }
    void Note(const std::string& what) { Events().push_back(what); }
};

struct UsesService : engine::Component {
    Service* service = nullptr;
    void OnDestroy() override { service->Note("object gone"); }
};

TEST(TestWorld, ServicesOutliveTheSceneAndTheAssetRootIsRestored) {
    Events().clear();
    const std::string rootBefore = engine::Assets::Root();
    {
        TestWorld world({.assetRoot = "/nowhere"});
        EXPECT_EQ(engine::Assets::Root(), "/nowhere");
        Service& service = world.Add<Service>();
        // OnDestroy writes through this pointer, so the service has to be alive when the world
        // destroys its objects.
        world.engine().CreateObject("user")->AddComponent<UsesService>()->service = &service;
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"object gone", "service gone"}));
    EXPECT_EQ(engine::Assets::Root(), rootBefore);
}

}  // namespace
