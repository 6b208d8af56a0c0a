// Lifecycle of objects and components: creation, activation, Start, destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test gets a fresh journal and engine. Creation, activation and enabling write to the
// journal at once, while Start, the updates and queued destruction need a call to Frame.
struct Lifecycle : ::testing::Test {
    Journal journal;  // outlives the world, whose end still reports OnDisable and OnDestroy
    Engine world;

    // Without an object, a new root object named after the label is created; with one, the label
    // only names the journal entries. On an active object Awake and OnEnable have already been
    // journaled when this returns.
    Recorder* Make(const std::string& label, GameObject* on = nullptr) {
        GameObject* object = on ? on : world.CreateObject(label);
        return object->AddComponent<Recorder>(journal, label);
    }
};

TEST_F(Lifecycle, AwakeAndOnEnableAtCreationThenStartBeforeTheFirstUpdate) {
    Make("a");
    Make("b");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    journal.clear();
    world.Frame();
    // Each phase runs over all components before the next begins: both Starts, then both Updates,
    // then both LateUpdates.
    EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                     "b.LateUpdate"));
    journal.clear();
    world.Frame();
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(Lifecycle, ComponentMadeDuringUpdateStartsNextFrameBeforeItsUpdate) {
    Recorder* spawner = Make("spawner");
    bool spawned = false;
    spawner->onUpdate = [&](Recorder&) {
        // The flag limits this to one child; otherwise the second frame would make another whose
        // Awake and OnEnable would mix into the expected list.
        if (!spawned) {
            spawned = true;
            Make("child");
        }
    };
    world.Frame();
    // The child is awake at once, but in its first frame it gets no Update or LateUpdate either,
    // since it has not started.
    EXPECT_THAT(Only(journal, "child"), ElementsAre("child.Awake", "child.OnEnable"));
    journal.clear();
    world.Frame();
    EXPECT_THAT(Only(journal, "child"),
                ElementsAre("child.Start", "child.Update", "child.LateUpdate"));
}

TEST_F(Lifecycle, ComponentMadeDuringStartStartsInTheSamePass) {
    Recorder* first = Make("first");
    // Unlike a component made during Update, this one arrives while the start pass is still
    // running. It is started in that pass and so joins the Update and LateUpdate of the same
    // frame.
    first->onStart = [&](Recorder&) { Make("late"); };
    world.Frame();
    EXPECT_THAT(journal, ElementsAre("first.Awake", "first.OnEnable", "first.Start", "late.Awake",
                                     "late.OnEnable", "late.Start", "first.Update", "late.Update",
                                     "first.LateUpdate", "late.LateUpdate"));
}

TEST_F(Lifecycle, ObjectInactiveWhenCreatedIsAwokenOnFirstActivation) {
    GameObject* parent = world.CreateObject("parent");
    // The parent must be inactive before the components are added, since adding them to an active
    // object would run Awake straight away. The child is never switched off itself; it is inactive
    // through its parent.
    parent->SetActive(false);
    GameObject* child = world.CreateObject("child", &parent->transform());
    Make("p", parent);
    Make("c", child);
    world.Frame();
    EXPECT_THAT(journal, IsEmpty());

    // Activation calls Awake and OnEnable inside SetActive, parent before child, without waiting
    // for a frame. Start still waits for the next one.
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
    journal.clear();
    world.Frame();
    EXPECT_THAT(journal, ElementsAre("p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate",
                                     "c.LateUpdate"));

    journal.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"))
        << "Awake and Start run once only";
}

TEST_F(Lifecycle, InactiveObjectGetsNoUpdatesAndDisabledComponentNone) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    world.Frame();
    journal.clear();
    a->gameObject().SetActive(false);
    b->SetEnabled(false);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "b.OnDisable"));
    journal.clear();
    world.Frame();
    EXPECT_THAT(journal, IsEmpty());
    b->SetEnabled(true);
    EXPECT_THAT(journal, ElementsAre("b.OnEnable"));
}

TEST_F(Lifecycle, ComponentDisabledBeforeItStartedStartsWhenEnabled) {
    Recorder* a = Make("a");
    a->SetEnabled(false);
    // Start is held back, not lost: this frame passes over the disabled component, and the first
    // frame after enabling runs it.
    world.Frame();
    EXPECT_THAT(Only(journal, "a.Start"), IsEmpty());
    a->SetEnabled(true);
    world.Frame();
    EXPECT_THAT(Only(journal, "a.Start"), ElementsAre("a.Start"));
}

TEST_F(Lifecycle, DestructionWaitsForTheFrameEndThenDisablesAndDestroysTheSubtree) {
    Recorder* root = Make("root");
    GameObject* childObject = world.CreateObject("child", &root->transform());
    Recorder* child = Make("child", childObject);
    // These references turn null when their targets are freed, so they can be asked about after
    // the frame; the raw pointers root and child must not be used by then.
    Ref<GameObject> rootRef(&root->gameObject());
    Ref<Recorder> childRef(child);
    world.Frame();
    journal.clear();

    // Destroy only queues the object here. The child's Update and both LateUpdates still run in
    // this frame, and then the whole subtree gets OnDisable before the first OnDestroy.
    root->onUpdate = [&](Recorder& self) { engine::Destroy(&self.gameObject()); };
    root->onLateUpdate = [&](Recorder&) {
        EXPECT_TRUE(rootRef) << "still there until the frame ends";
    };
    world.Frame();
    EXPECT_THAT(journal, ElementsAre("root.Update", "child.Update", "root.LateUpdate",
                                     "child.LateUpdate", "root.OnDisable", "child.OnDisable",
                                     "root.OnDestroy", "child.OnDestroy"));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(rootRef.get(), nullptr);
    EXPECT_EQ(world.FindObject("root"), nullptr);
    EXPECT_EQ(world.FindObject("child"), nullptr);
    EXPECT_THAT(world.allComponents(), IsEmpty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsItsObject) {
    Recorder* keep = Make("keep");
    Recorder* drop = Make("drop", &keep->gameObject());
    // This journals an OnDisable straight away, which the later clear removes, so the final check
    // sees only what the destruction itself writes.
    drop->SetEnabled(false);
    Ref<Recorder> dropRef(drop);
    world.Frame();
    journal.clear();
    engine::Destroy(drop);
    world.Frame();
    EXPECT_THAT(Only(journal, "drop"), ElementsAre("drop.OnDestroy"))
        << "no OnDisable when disabled";
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(keep->gameObject().GetComponent<Recorder>(), keep);
    EXPECT_EQ(keep->gameObject().components().size(), 1u);
}

TEST_F(Lifecycle, ObjectsGoingAwayBeforeTheyStartedAreFreedCleanly) {
    // Components still waiting for Start (made this frame, or on an inactive object) must leave
    // the engine's start list before they are freed.
    GameObject* sleeping = world.CreateObject("sleeping");
    sleeping->SetActive(false);
    Make("sleeper", sleeping);
    // The sleeper's object is destroyed while inactive, so the sleeper goes without Awake, Start
    // or OnDestroy.
    engine::Destroy(sleeping);
    Ref<Recorder> freshRef;
    Recorder* spawner = Make("spawner");
    spawner->onUpdate = [&](Recorder&) {
        if (!freshRef) {
            Recorder* fresh = Make("fresh");
            freshRef = fresh;
            engine::Destroy(&fresh->gameObject());
        }
    };
    world.Frame();
    // Once fresh is freed at the end of the first frame, freshRef reads null again. With the
    // action still set, the second frame would make another one and the journal would hold its
    // four calls twice.
    spawner->onUpdate = nullptr;
    world.Frame();
    EXPECT_FALSE(freshRef);
    EXPECT_THAT(Only(journal, "fresh"),
                ElementsAre("fresh.Awake", "fresh.OnEnable", "fresh.OnDisable", "fresh.OnDestroy"));
    EXPECT_THAT(Only(journal, "sleeper"), IsEmpty()) << "never awoken, so no OnDestroy either";
    EXPECT_EQ(world.allComponents().size(), 1u);
}

TEST_F(Lifecycle, DestroyRequestedDuringOnDestroyIsHonouredInTheSameFlush) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Ref<Recorder> bRef(b);
    // By the time this runs, the frame-end destruction is already under way, so b joins a list
    // that is being worked through. The test runs a single frame, so b must go in that same one.
    a->onDestroy = [&](Recorder&) { engine::Destroy(&b->gameObject()); };
    engine::Destroy(&a->gameObject());
    world.Frame();
    EXPECT_FALSE(bRef);
    EXPECT_THAT(Only(journal, "b.OnDestroy"), ElementsAre("b.OnDestroy"));
}

}  // namespace

namespace {

TEST_F(Lifecycle, ImmediateDestructionDuringTheUpdatePassSkipsWhatWentAndFreesItAtOnce) {
    Recorder* a = Make("a");
    Recorder* b = Make("b");
    Recorder* c = Make("c");
    Ref<Recorder> bRef(b);
    world.Frame();
    journal.clear();
    a->onUpdate = [&](Recorder&) {
        // The pointer b dangles after the first frame, so the second must not touch it; bRef, null
        // by then, keeps this branch from running again.
        if (bRef) {
            // The object is freed inside a's Update, while b's turn in the same pass is still to
            // come. The pass must skip b and still call c exactly once.
            world.DestroyImmediate(&b->gameObject());
            EXPECT_FALSE(bRef);
        }
    };
    world.Frame();
    world.Frame();
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.OnDisable", "b.OnDestroy", "c.Update",
                                     "a.LateUpdate", "c.LateUpdate", "a.Update", "c.Update",
                                     "a.LateUpdate", "c.LateUpdate"));
    EXPECT_EQ(world.allComponents().size(), 2u);
    EXPECT_EQ(c->gameObject().GetComponent<Recorder>(), c);
}

}  // namespace
