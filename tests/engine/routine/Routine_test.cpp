// Timed sequences: when their steps run, how they wait, and what ends them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using engine::Engine;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using enginetest::Journal;
using enginetest::Recorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Member order matters: the world comes after the journal and the steps, so it is destroyed before
// them, and recorders and unfinished routines never outlive what they write to.
struct Routines : ::testing::Test {
    Journal journal;
    std::vector<std::string> steps;
    // Quarter-second frames keep the arithmetic of waits exact.
    Engine world{engine::EngineOptions{0.25}};
    Recorder* owner = world.CreateObject("owner")->AddComponent<Recorder>(journal, "owner");

    // Drops whatever creating the owner wrote to the journal.
    void SetUp() override { journal.clear(); }

    // Marks a step with the frame it ran in, so one string comparison checks both order and
    // timing; before the first frame it reads @0.
    std::string Now() const {
        return std::string(1, '@').append(std::to_string(Time::frameCount()));
    }

    // The name is taken by value because the coroutine keeps its own copy across the wait; a
    // reference to a caller's temporary would dangle by the second step.
    Routine Waits(float seconds, std::string name) {
        steps.push_back(name + " begins" + Now());
        co_await WaitForSeconds{seconds};
        steps.push_back(name + " ends" + Now());
    }

    // Takes count frames to finish: Frames(2) records a step in frames 0 and 1 and is done in
    // frame 2.
    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back("step" + Now());
            co_await NextFrame{};
        }
        steps.push_back("done" + Now());
    }
};

TEST_F(Routines, FirstStepRunsInsideStartRoutineAndNextFrameWaitsOneFrame) {
    RoutineHandle handle = owner->StartRoutine(Frames(2));
    EXPECT_THAT(steps, ElementsAre("step@0"));
    world.Frame();
    world.Frame();
    EXPECT_THAT(steps, ElementsAre("step@0", "step@1", "done@2"));
    EXPECT_TRUE(handle.done());
}

TEST_F(Routines, WaitsAreInGameTimeUnlessRealtime) {
    owner->StartRoutine(Waits(1.0f, "game"));
    // The lambda captures nothing on purpose. Captures live in the lambda object, which is gone
    // after this statement, while parameters are kept with the coroutine; the steps passed by
    // reference belong to the fixture and outlast it.
    owner->StartRoutine([](std::vector<std::string>& out) -> Routine {
        co_await WaitForSecondsRealtime{1.0f};
        out.push_back("real ends@" + std::to_string(Time::frameCount()));
    }(steps));
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 8; ++i) {
        world.Frame();
    }
    // 0.125 s of game time a frame: one game second takes 8 frames, one real second 4.
    EXPECT_THAT(steps, ElementsAre("game begins@0", "real ends@4", "game ends@8"));
}

TEST_F(Routines, WaitingForAnotherRoutineResumesInTheFrameItEnds) {
    // Half a second is two frames, so this ends in frame 2. The waiter goes on in that same frame
    // and starts the nested wait at once, which ends one frame later, in frame 3.
    RoutineHandle inner = owner->StartRoutine(Waits(0.5f, "other"));
    owner->StartRoutine([](Routines& t, RoutineHandle other) -> Routine {
        co_await other;
        t.steps.push_back("after other" + t.Now());
        co_await t.Waits(0.25f, "nested");  // started on the same component and awaited
        t.steps.push_back("after nested" + t.Now());
        co_await other;  // already over: goes straight on
        t.steps.push_back("finished" + t.Now());
    }(*this, inner));
    for (int i = 0; i < 4; ++i) {
        world.Frame();
    }
    EXPECT_THAT(steps,
                ElementsAre("other begins@0", "other ends@2", "after other@2", "nested begins@2",
                            "nested ends@3", "after nested@3", "finished@3"));
}

TEST_F(Routines, SeveralRoutinesMayWaitForTheSameOne) {
    RoutineHandle shared = owner->StartRoutine(Waits(0.25f, "shared"));
    for (const char* name : {"a", "b"}) {
        owner->StartRoutine([](Routines& t, RoutineHandle other, std::string n) -> Routine {
            co_await other;
            t.steps.push_back(n + t.Now());
        }(*this, shared, name));
    }
    world.Frame();
    // The waiters resume in the order in which they began to wait, within the frame that ends the
    // shared routine.
    EXPECT_THAT(steps, ElementsAre("shared begins@0", "shared ends@1", "a@1", "b@1"));
}

TEST_F(Routines, SwitchingTheObjectOffStopsThemAndSwitchingOnDoesNotRestart) {
    RoutineHandle handle = owner->StartRoutine(Frames(5));
    world.Frame();
    owner->gameObject().SetActive(false);
    // Already over before another frame runs. Here done means ended, not completed: the routine
    // never records its last step.
    EXPECT_TRUE(handle.done());
    owner->gameObject().SetActive(true);
    world.Frame();
    world.Frame();
    EXPECT_THAT(steps, ElementsAre("step@0", "step@1"));
}

TEST_F(Routines, SwitchingAParentOffStopsTheRoutinesOfItsChildren) {
    auto* child =
        world.CreateObject("child", &owner->transform())->AddComponent<Recorder>(journal, "c");
    RoutineHandle handle = child->StartRoutine(Frames(5));
    // The child's own active flag is untouched; being inactive through its parent is enough.
    owner->gameObject().SetActive(false);
    EXPECT_TRUE(handle.done());
}

TEST_F(Routines, DisablingTheComponentAloneLetsThemRun) {
    RoutineHandle handle = owner->StartRoutine(Frames(2));
    // Routines follow the active state of the object, not the enabled flag of the component that
    // started them.
    owner->SetEnabled(false);
    world.Frame();
    world.Frame();
    EXPECT_THAT(steps, ElementsAre("step@0", "step@1", "done@2"));
    EXPECT_TRUE(handle.done());
}

TEST_F(Routines, DestroyingTheOwnerStopsThem) {
    RoutineHandle handle = owner->StartRoutine(Frames(5));
    engine::Destroy(&owner->gameObject());
    // The checks wait for a frame, so they do not depend on the object going away inside Destroy
    // itself.
    world.Frame();
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(Routines, RoutinesStartedAsTheOwnerGoesDoNotRun) {
    engine::Log::StartCapture();
    // Calling Frames only creates the coroutine; its body waits for StartRoutine to run it. That
    // is why a refused start leaves no steps at all, not even the first.
    owner->onDestroy = [this](Recorder& self) { self.StartRoutine(Frames(5)); };
    engine::Destroy(&owner->gameObject());
    world.Frame();
    world.Frame();
    EXPECT_EQ(world.routines().runningCount(), 0u);

    auto* sleeper = world.CreateObject("sleeper")->AddComponent<Recorder>(journal, "s");
    sleeper->gameObject().SetActive(false);
    // A refused start still returns a handle, one that is already done, so a caller can wait on it
    // without hanging.
    EXPECT_TRUE(sleeper->StartRoutine(Frames(5)).done());
    EXPECT_THAT(steps, IsEmpty());
    // One entry for each refused start: the owner being destroyed and the inactive sleeper.
    EXPECT_EQ(engine::Log::Captured().size(), 2u);
    EXPECT_EQ(engine::Log::Captured()[0].level, engine::LogLevel::Error);
    engine::Log::StopCapture();
}

TEST_F(Routines, AnErrorEndsOnlyItsOwnRoutineAndGoesToTheLog) {
    engine::Log::StartCapture();
    auto failing = [](std::vector<std::string>& out) -> Routine {
        out.push_back("before");
        co_await NextFrame{};
        // Thrown while world.Frame is resuming the routine, so it must be caught there, or it
        // would cut short the frame for the other routines.
        throw std::runtime_error("The pool has no free element");
    };
    RoutineHandle bad = owner->StartRoutine(failing(steps));
    RoutineHandle good = owner->StartRoutine(Frames(2));
    owner->StartRoutine([](Routines& t, RoutineHandle child) -> Routine {
        co_await child;
        t.steps.push_back("parent goes on" + t.Now());
    }(*this, bad));
    world.Frame();
    world.Frame();
    EXPECT_TRUE(engine::Log::HasCaptured(engine::LogLevel::Error, "The pool has no free element"));
    EXPECT_TRUE(bad.done());
    EXPECT_TRUE(good.done());
    // The waiter treats a failed routine like a finished one and resumes straight away, which puts
    // its step ahead of step@1 from the routine started after the failing one.
    EXPECT_THAT(steps, ElementsAre("before", "step@0", "parent goes on@1", "step@1", "done@2"));
    engine::Log::StopCapture();
}

TEST_F(Routines, StopEndsOneRoutineAndItsWaiterGoesOn) {
    RoutineHandle slow = owner->StartRoutine(Waits(10.0f, "slow"));
    owner->StartRoutine([](Routines& t, RoutineHandle other) -> Routine {
        co_await other;
        t.steps.push_back("after stop" + t.Now());
    }(*this, slow));
    world.Frame();
    owner->StopRoutine(slow);
    // The waiter runs inside StopRoutine, with no further frame needed, so it is still marked @1.
    // The stopped routine is not resumed, and its end is never recorded.
    EXPECT_THAT(steps, ElementsAre("slow begins@0", "after stop@1"));
}

}  // namespace
