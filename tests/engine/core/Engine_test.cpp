// The frame loop: the order of a frame's steps, time, scene loads and objects kept across them.
#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::SceneInfo;
using engine::SceneManager;
using engine::Time;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Waits before it notes, so nothing is written in the frame that starts it. The loop has no end of
// its own; it is the destruction of the object that ends it.
engine::Routine NoteEveryFrame(Recorder& self) {
    for (;;) {
        co_await engine::NextFrame{};
        self.Note("routine");
    }
}

TEST(Frame, UpdateThenRoutinesThenTweensThenLateUpdateThenDestruction) {
    Journal journal;  // outlives the world, whose end still reports OnDisable and OnDestroy
    Engine world;
    auto* r = world.CreateObject("r")->AddComponent<Recorder>(journal, "r");
    r->onStart = [](Recorder& self) { self.StartRoutine(NoteEveryFrame(self)); };
    auto tween =
        engine::Tweens().Add(std::make_shared<engine::Tween>(&r->gameObject(), 10.0f, nullptr));
    tween->OnUpdate([&] { r->Note("tween"); });
    // Runs Start, which launches the routine. The journal is cleared afterwards so that only a
    // frame with everything under way is compared.
    world.Frame();
    journal.clear();
    // The object is destroyed in the first step of the frame, yet its routine, tween and
    // LateUpdate still run: Destroy only marks it, and the removal waits for the end of the frame.
    r->onUpdate = [](Recorder& self) { engine::Destroy(&self.gameObject()); };
    world.Frame();
    EXPECT_THAT(journal, ElementsAre("r.Update", "r.routine", "r.tween", "r.LateUpdate",
                                     "r.OnDisable", "r.OnDestroy"));
}

// A component without per-frame work between ones that have it.
struct Quiet : engine::Component {};

TEST(Frame, UpdatesKeepCreationOrderAmongComponentsWithoutPerFrameWork) {
    Journal journal;
    Engine world;
    world.CreateObject("q1")->AddComponent<Quiet>();
    auto* a = world.CreateObject("a")->AddComponent<Recorder>(journal, "a");
    world.CreateObject("q2")->AddComponent<Quiet>();
    auto* b = world.CreateObject("b")->AddComponent<Recorder>(journal, "b");
    world.Frame();
    world.Frame();
    journal.clear();
    // Made during an Update, after the quiet ones left the passes: updated from the next frame,
    // after the older ones; a disabled recorder is skipped but comes back when enabled.
    a->onUpdate = [&](Recorder&) {
        world.CreateObject("c")->AddComponent<Recorder>(journal, "c");
        world.CreateObject("q3")->AddComponent<Quiet>();
        a->onUpdate = nullptr;
    };
    world.Frame();
    // Disabling b writes to the journal at once, so the clear that follows drops that entry along
    // with those of the frame before.
    b->SetEnabled(false);
    journal.clear();
    world.Frame();
    b->SetEnabled(true);
    world.Frame();
    // The new recorder gets its Start at the beginning of the frame after the one that made it.
    // OnEnable is reported right from SetEnabled, before the frame, and b returns to its old place
    // between a and c instead of going to the end.
    EXPECT_THAT(journal, ElementsAre("c.Start", "a.Update", "c.Update", "a.LateUpdate",
                                     "c.LateUpdate", "b.OnEnable", "a.Update", "b.Update",
                                     "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"));
}

TEST(Frame, TimeIsTheCappedFrameTimeScaledByTimeScale) {
    Engine world;
    world.Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 120.0f);
    EXPECT_EQ(Time::frameCount(), 1);

    Time::SetTimeScale(0.5f);
    world.Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 120.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 120.0f);

    Time::SetTimeScale(0.0f);
    world.Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // The three frames so far count 1, 0.5 and 0 of a step in game time, but a full step each in
    // unscaled time.
    EXPECT_FLOAT_EQ(Time::time(), 1.5f / 120.0f) << "paused game time stands still";
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 3.0f / 120.0f);

    // A stall longer than a third of a second is cut to it, scaled or not.
    Time::SetTimeScale(2.0f);
    // The cap comes before the scale: 1 s is cut to 1/3, then doubled to 2/3. With the steps
    // swapped, deltaTime would stop at 1/3.
    world.SetFixedDeltaTime(1.0);
    world.Frame();
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f / 3.0f);
    EXPECT_EQ(Time::frameCount(), 4);
}

// Scenes ------------------------------------------------------------------------------------------

struct Scenes : ::testing::Test {
    Journal journal;  // outlives the world, whose end still reports OnDisable and OnDestroy
    Engine world;
    // Keeps the handle of the listener for the whole test. Declared after world, so it is let go
    // before the world is destroyed.
    std::vector<engine::Connection> connections;

    void SetUp() override {
        world.SetBuildList({{"Menu", ""}, {"Level", ""}});
        // Stands in for scene files: each load creates two recorders named after the scene, such
        // as Menu1 and Menu2, so the journal shows both the scene and the order within it.
        world.SetSceneBuilder([this](const engine::BuildEntry& entry) {
            for (const char* suffix : {"1", "2"}) {
                std::string label = entry.name + suffix;
                world.CreateObject(label)->AddComponent<Recorder>(journal, label);
            }
        });
        connections.push_back(world.sceneLoaded().Connect(
            [this](SceneInfo info) { journal.push_back("loaded " + info.name); }));
    }
};

TEST_F(Scenes, NotificationComesAfterAwakeAndOnEnableAndBeforeStart) {
    SceneManager::LoadScene(0);
    EXPECT_THAT(journal, IsEmpty()) << "a load takes effect on the next frame";
    world.Frame();
    EXPECT_THAT(journal,
                ElementsAre("Menu1.Awake", "Menu1.OnEnable", "Menu2.Awake", "Menu2.OnEnable",
                            "loaded Menu", "Menu1.Start", "Menu2.Start", "Menu1.Update",
                            "Menu2.Update", "Menu1.LateUpdate", "Menu2.LateUpdate"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(Scenes, LoadingReplacesTheOldSceneBeforeTheNewOneWakes) {
    SceneManager::LoadScene("Menu");
    world.Frame();
    journal.clear();
    SceneManager::LoadScene("Level");
    world.Frame();
    // Only the nine entries of the change of scenes are compared; the starts and updates that
    // follow are covered by the test before. Both old objects are disabled before either is
    // destroyed, and nothing of the new scene wakes until both are gone.
    EXPECT_THAT(Journal(journal.begin(), journal.begin() + 9),
                ElementsAre("Menu1.OnDisable", "Menu2.OnDisable", "Menu1.OnDestroy",
                            "Menu2.OnDestroy", "Level1.Awake", "Level1.OnEnable", "Level2.Awake",
                            "Level2.OnEnable", "loaded Level"));
    EXPECT_EQ(world.FindObject("Menu1"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndNothingChanges) {
    engine::Log::StartCapture();
    SceneManager::LoadScene("Nowhere");
    // The build list has two entries, so index 7 is out of range. Each bad request must log its
    // own error, which makes two.
    SceneManager::LoadScene(7);
    world.Frame();
    EXPECT_EQ(engine::Log::Captured().size(), 2u);
    EXPECT_THAT(journal, IsEmpty());
    engine::Log::StopCapture();
}

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurviveWithTheirChildren) {
    SceneManager::LoadScene(0);
    world.Frame();
    GameObject* keeper = world.CreateObject("keeper");
    keeper->AddComponent<Recorder>(journal, "keeper");
    GameObject* child = world.CreateObject("child", &keeper->transform());
    engine::DontDestroyOnLoad(keeper);
    // A scene object parented under a kept one is kept with it.
    GameObject* adopted = world.FindObject("Menu2");
    adopted->transform().SetParent(&keeper->transform());
    // A Ref turns false when its object is destroyed, which the plain pointers cannot show; they
    // may be used again further down only because these checks hold.
    Ref<GameObject> keeperRef(keeper), childRef(child), adoptedRef(adopted);

    SceneManager::LoadScene(1);
    world.Frame();
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(adoptedRef);
    EXPECT_EQ(keeper->scene(), &world.persistentScene());
    EXPECT_EQ(child->scene(), &world.persistentScene());
    EXPECT_EQ(world.FindObject("Menu1"), nullptr);
    // One Awake and no OnDisable: the keeper was carried over, not rebuilt. Its Start belongs to
    // the second frame because it was created after the first had run.
    EXPECT_THAT(Only(journal, "keeper."),
                ElementsAre("keeper.Awake", "keeper.OnEnable", "keeper.Start", "keeper.Update",
                            "keeper.LateUpdate"));
}

// A single-instance slot: the first live instance takes it, a later copy destroys its object.
class Singleton : public engine::Component {
public:
    // Static, so it outlives every world and may still refer to an instance from a scene that has
    // been unloaded.
    static inline Ref<Singleton> Instance;
    bool keptSlot = false;
    void Awake() override {
        // True only while the instance is alive, so a destroyed one leaves the slot free. A copy
        // that finds it taken returns early, with keptSlot still false, and must not overwrite the
        // slot.
        if (Instance) {
            engine::Destroy(&gameObject());
            return;
        }
        Instance = this;
        keptSlot = true;
    }
};

TEST_F(Scenes, SlotHoldingADestroyedInstanceCountsAsEmptyAfterALoad) {
    // Clears what an earlier user of the static slot may have left, since a live instance there
    // would make the first one destroy itself.
    Singleton::Instance = nullptr;
    world.SetSceneBuilder([this](const engine::BuildEntry&) {
        world.CreateObject("single")->AddComponent<Singleton>();
    });
    SceneManager::LoadScene(0);
    world.Frame();
    // A second Ref to the old instance, because the slot itself will be taken over by the new
    // scene's instance.
    Ref<Singleton> first = Singleton::Instance;
    ASSERT_TRUE(first);

    SceneManager::LoadScene(1);
    world.Frame();
    // The old scene is destroyed before the new one wakes, so the new Awake must find the slot
    // empty although nobody cleared it.
    EXPECT_FALSE(first);
    ASSERT_TRUE(Singleton::Instance) << "the old scene's instance went; the new one took the slot";
    EXPECT_TRUE(Singleton::Instance->keptSlot);

    // Kept across loads, the instance stays, and the copy each new scene brings removes itself.
    Singleton* kept = Singleton::Instance.get();
    engine::DontDestroyOnLoad(&kept->gameObject());
    SceneManager::LoadScene(0);
    world.Frame();
    EXPECT_EQ(Singleton::Instance.get(), kept);
    // The copy removes itself in its own Awake and is gone by the end of the same frame, so the
    // active scene has no such object left.
    EXPECT_EQ(world.activeScene().Find("single"), nullptr);
    Singleton::Instance = nullptr;
}

TEST_F(Scenes, FailedBuildIsReportedWithoutANotification) {
    engine::Log::StartCapture();
    // The exception must not escape from Frame: its text becomes fatalError and an error in the
    // log, and the sceneLoaded listener, which would write to the journal, is not called.
    world.SetSceneBuilder([](const engine::BuildEntry&) { throw std::runtime_error("bad scene"); });
    SceneManager::LoadScene(0);
    world.Frame();
    EXPECT_EQ(world.fatalError(), "bad scene");
    EXPECT_TRUE(engine::Log::HasCaptured(engine::LogLevel::Error, "bad scene"));
    EXPECT_THAT(journal, IsEmpty());
    engine::Log::StopCapture();
}

}  // namespace

namespace {

TEST(Frame, NoStartForAComponentWhoseObjectOrParentGoesThisFrame) {
    Journal journal;
    Engine world;
    world.Frame();
    GameObject* parent = world.CreateObject("parent");
    // Awake and OnEnable run as soon as the component is added, while Start waits for the next
    // frame. That gap is what this test uses, by destroying the objects inside it.
    world.CreateObject("child", &parent->transform())->AddComponent<Recorder>(journal, "child");
    auto* self = world.CreateObject("self")->AddComponent<Recorder>(journal, "self");
    world.CreateObject("kept")->AddComponent<Recorder>(journal, "kept");
    // Only the parent is named, so the child has to be skipped because of what happens above it,
    // not through a mark of its own.
    engine::Destroy(parent);
    engine::Destroy(&self->gameObject());
    world.Frame();
    EXPECT_THAT(Only(journal, "child."),
                ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnDestroy"));
    EXPECT_THAT(Only(journal, "self."),
                ElementsAre("self.Awake", "self.OnEnable", "self.OnDisable", "self.OnDestroy"));
    // Proves that the frame did run its start and update steps, so the missing Start of the others
    // is not just a step that never came.
    EXPECT_THAT(Only(journal, "kept."), ElementsAre("kept.Awake", "kept.OnEnable", "kept.Start",
                                                    "kept.Update", "kept.LateUpdate"));
}

}  // namespace
