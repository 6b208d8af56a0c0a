/*
 * Runs bursts of particles from a generator to a target and checks their timing, events, haptic
 * pulses and use of the pool. The fixture builds a particle template and a target, and
 * MakeGenerator wires both into a generator whose two events are written to a shared list. A test
 * starts a burst, steps the world until that list ends with the end event, then reads what was
 * recorded. The money tests add a tween that has to be replayed by each arrival of one burst and
 * by none after it.
 */
#include "game/fx/FXUIGenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/tween/TweenRegistration.h"
#include "game/fx/ExampleFXUIGenerator.h"
#include "game/fx/FxRegistration.h"
#include "game/fx/Math.h"
#include "game/runtime/RunningGame.h"
#include "game/state/StaticManager.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;
using namespace Velmora::UI::FX;

// Opens the generator's protected ways of starting a burst to the test.
class BurstGenerator : public ExampleFXUIGenerator {
public:
    using FXUIGenerator::MakeFX;
    using FXUIGenerator::MakeFXMany;
    // Dereferences the pool, so call it only on a generator that has been switched on, as
    // MakeGenerator does.
    PoolMono<FXUIObject>& pool() { return *fxPool; }
};

// Frames of 0.05 s; each particle waits 0.25 s and flies for 1 s.
class FXUIGeneratorTest : public ::testing::Test {
protected:
    FXUIGeneratorTest() : world(TestWorldOptions{0.05}), haptics(recording) {
        RunningGame::ResetClassWideState();
        // The template below names its components by type, so the types are registered first.
        RegisterFxTypes(engine::Registry::Instance());
        particle = engine::TemplateFromJson(engine::Json::parse(R"({"name": "Coin", "components": [
                {"type": "FXUIAnimationOffset"}, {"type": "FXUIObject"}]})"),
                                            "FX/Coin");
        target = world.engine().CreateObject("Wallet");
        target->transform().SetPosition({0, 10, 0});
    }

    // Every generator made here reports into the same events list, so a test that uses several
    // must clear the list between them.
    BurstGenerator* MakeGenerator(int poolCount, bool autoExpand = false) {
        engine::GameObject* object = world.engine().CreateObject("Generator");
        object->SetActive(false);  // configured before it wakes, as a scene would
        auto* generator = object->AddComponent<BurstGenerator>();
        generator->prefab = particle;
        generator->poolCount = poolCount;
        generator->autoExpand = autoExpand;
        generator->transformTarget = target;
        object->SetActive(true);
        generator->OnParticleReachedTargetEvent.Subscribe(
            [this](FXUIGenerator&) { events.push_back("particle"); });
        generator->OnFXReachedTargetEvent.Subscribe(
            [this](FXUIGenerator&) { events.push_back("end"); });
        return generator;
    }
    int MediumPulses() const {
        int n = 0;
        for (const engine::HapticCall& call : recording.calls()) {
            n += call.kind == engine::HapticKind::MediumImpact ? 1 : 0;
        }
        return n;
    }
    // Stays true until events is cleared or another arrival is added. Clear the list before
    // waiting for a further burst, or the wait ends at once on the old entry.
    bool Ended() const { return !events.empty() && events.back() == "end"; }

    TestWorld world;
    // Declared before haptics, which is built from it. Members are destroyed in reverse order, so
    // the recorder also outlives the scope.
    engine::RecordingHaptics recording;
    engine::Haptics::Scope haptics;
    engine::ObjectTemplate particle;
    engine::GameObject* target = nullptr;
    std::vector<std::string> events;
};

TEST_F(FXUIGeneratorTest, EachArrivalIsReportedThenTheBurstEndsOnce) {
    BurstGenerator* generator = MakeGenerator(3);
    generator->MakeFXMany({0, 0, 0}, 3);
    std::vector<double> arrivals;
    double end = 0;
    generator->OnParticleReachedTargetEvent.Subscribe(
        [&](FXUIGenerator&) { arrivals.push_back(engine::Time::timeAsDouble()); });
    generator->OnFXReachedTargetEvent.Subscribe(
        [&](FXUIGenerator&) { end = engine::Time::timeAsDouble(); });
    ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"particle", "particle", "particle", "end"}));
    ASSERT_EQ(arrivals.size(), 3u);
    // The first leaves on the first frame (0.05 s), waits 0.25 s and flies for 1 s; the others
    // follow 0.1 s apart, and the end comes within a frame of the last arrival.
    EXPECT_NEAR(arrivals[0], 1.3, 1e-3);
    EXPECT_NEAR(arrivals[1], 1.4, 1e-3);
    EXPECT_NEAR(arrivals[2], 1.5, 1e-3);
    // The small allowance covers an end raised on the same frame as the last arrival.
    EXPECT_GT(end, arrivals[2] - 1e-9);
    EXPECT_LE(end, arrivals[2] + 0.05 + 1e-3);
    EXPECT_EQ(MediumPulses(), 3);
    EXPECT_EQ(generator->FinishedParts(), 3);
    // One more second of frames must bring neither a second end nor a stray arrival.
    world.Step(20);
    EXPECT_EQ(events.size(), 4u);

    events.clear();
    generator->MakeFX({0, 0, 0});
    ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, 200));
    EXPECT_EQ(events, (std::vector<std::string>{"particle", "end"}));
}

TEST_F(FXUIGeneratorTest, ArrivedParticleIsFreeBeforeTheCountAndTheEndEvent) {
    BurstGenerator* generator = MakeGenerator(3);
    std::vector<int> freeAtArrival, finishedAtArrival;
    generator->OnParticleReachedTargetEvent.Subscribe([&](FXUIGenerator& g) {
        freeAtArrival.push_back(generator->pool().GetFreeElementsCount());
        finishedAtArrival.push_back(g.FinishedParts());
    });
    int freeAtEnd = -1;
    int restarts = 0;
    generator->OnFXReachedTargetEvent.Subscribe([&](FXUIGenerator&) {
        freeAtEnd = generator->pool().GetFreeElementsCount();
        // Restarts only once, so the second end stops the test. The pool cannot grow, so the new
        // burst completes only if all three particles are back before the end event is raised.
        if (restarts++ == 0) {
            generator->MakeFXMany({0, 0, 0}, 3);  // needs every particle of the first burst
        }
    });
    generator->MakeFXMany({0, 0, 0}, 3);
    ASSERT_TRUE(world.StepUntil([&] { return restarts == 2; }, 400));
    EXPECT_EQ(freeAtEnd, 3);
    // The arrival is announced first; the particle goes back and is counted after that.
    EXPECT_EQ(freeAtArrival, (std::vector<int>{0, 1, 2, 0, 1, 2}));
    // The count runs on over both bursts and is not reset, so the second one starts at 3.
    EXPECT_EQ(finishedAtArrival, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(FXUIGeneratorTest, EmptyPoolStopsTheBurstButParticlesInFlightStillArrive) {
    BurstGenerator* generator = MakeGenerator(2);
    // The third particle finds the pool empty, since the first two are still in flight. That stops
    // the burst with a single error: the fourth is not tried, and no end event follows.
    generator->MakeFXMany({0, 0, 0}, 4);
    world.StepSeconds(3);
    EXPECT_EQ(world.Errors(), std::vector<std::string>{
                                  "The pool of type FXUIObject is empty. Current elements number "
                                  "is: 2"});
    EXPECT_EQ(events, (std::vector<std::string>{"particle", "particle"}));
    EXPECT_EQ(MediumPulses(), 2);
    EXPECT_EQ(generator->pool().GetFreeElementsCount(), 2);

    // With growth the same burst completes, making the missing particles.
    BurstGenerator* growing = MakeGenerator(2, true);
    events.clear();
    growing->MakeFXMany({0, 0, 0}, 4);
    ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, 200));
    // Particles leave 0.1 s apart and need 1.25 s to arrive, so none is back in time to be reused
    // and the pool has to grow to four.
    EXPECT_EQ(growing->pool().GetAllElements().size(), 4u);
}

TEST_F(FXUIGeneratorTest, BrokenParticleTemplateIsLoggedAndLeavesAnEmptyPool) {
    // MakeGenerator hands this null template to the generator, which logs the first error while
    // waking. The pool still exists but holds nothing, so the later burst logs the ordinary
    // empty-pool message.
    particle = nullptr;
    BurstGenerator* generator = MakeGenerator(3);
    EXPECT_EQ(world.Errors().size(), 1u);
    EXPECT_TRUE(generator->pool().GetAllElements().empty());
    generator->MakeFX({0, 0, 0});
    world.Step(2);
    ASSERT_EQ(world.Errors().size(), 2u);
    EXPECT_EQ(world.Errors()[1],
              "The pool of type FXUIObject is empty. Current elements number is: 0");
}

TEST_F(FXUIGeneratorTest, OverlappingBurstsEachWaitForTheirOwnParticles) {
    // The pool must be able to grow, because the first burst still holds all three particles when
    // the second begins.
    BurstGenerator* generator = MakeGenerator(3, true);
    std::vector<double> ends;
    generator->OnFXReachedTargetEvent.Subscribe(
        [&](FXUIGenerator&) { ends.push_back(engine::Time::timeAsDouble()); });
    generator->MakeFXMany({0, 0, 0}, 3);
    world.StepSeconds(0.5);
    generator->MakeFXMany({0, 0, 0}, 1);
    world.StepSeconds(4);
    // The first burst ends after its third particle, not early on a count shared with the second.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0], 1.5, 0.06);
    // The second burst starts at 0.5 s, so its particle leaves at 0.55 s and arrives 1.25 s later,
    // at 1.8 s.
    EXPECT_NEAR(ends[1], 1.8, 0.06);
}

TEST_F(FXUIGeneratorTest, RandomPackSizeCoversMinToMaxInclusive) {
    struct Case {
        int min, max;
        std::set<int> sizes;
    };
    const Case cases[] = {{3, 5, {3, 4, 5}}, {4, 4, {4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        BurstGenerator* generator = MakeGenerator(5);
        generator->packCountMin = c.min;
        generator->packCountMax = c.max;
        std::set<int> seen;
        // If the three sizes are equally likely, the chance that 25 bursts miss one of them is
        // about 1 in 8000.
        for (int burst = 0; burst < 25; ++burst) {
            // FinishedParts is a running total, so the size of a burst is the difference across
            // it.
            const int before = generator->FinishedParts();
            events.clear();
            // Without a count, the generator draws the size from packCountMin to packCountMax.
            generator->MakeFXMany({0, 0, 0});
            ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, 200));
            seen.insert(generator->FinishedParts() - before);
        }
        EXPECT_EQ(seen, c.sizes);
    }
}

TEST_F(FXUIGeneratorTest, StartOffsetUsesFourDrawsInOrderAndNeverMovesDepth) {
    BurstGenerator* generator = MakeGenerator(1);
    FXUIObject* coin = generator->pool().GetFreeElement();
    const Vector3 start{5, 6, 7};
    coin->Go(start, &target->transform());
    // The random offset is off by default, so the particle stands exactly on the start point,
    // before any frame has run.
    EXPECT_EQ(coin->transform().position(), start);
    // Switching the particle off stops its flight; otherwise the next Go would meet one that is
    // still running.
    coin->gameObject().SetActive(false);

    coin->randomOffsetOnStart = true;
    std::set<int> signs;
    for (int i = 0; i < 30; ++i) {
        // Draws the expected values from a known seed, then sets the same seed again so that Go
        // must repeat them: size and sign for x, then size and sign for y. An extra, missing or
        // reordered draw in Go changes the position. The draws are separate statements because C++
        // does not fix the order of operands within one expression.
        engine::Random::InitState(100 + i);
        const float a = engine::Random::Range(0.05f, 0.1f);
        const int signA = Math::RandomSign();
        const float b = engine::Random::Range(0.05f, 0.1f);
        const int signB = Math::RandomSign();
        signs.insert(signA);
        engine::Random::InitState(100 + i);
        coin->gameObject().SetActive(true);
        coin->Go(start, &target->transform());
        const Vector3 p = coin->transform().position();
        EXPECT_EQ(p, Vector3(start.x + a * signA, start.y + b * signB, start.z));
        EXPECT_GE(std::abs(p.x - start.x), 0.05f - 1e-6f);
        EXPECT_LE(std::abs(p.y - start.y), 0.1f + 1e-6f);
        coin->gameObject().SetActive(false);  // ends the flight
    }
    // Shows that the 30 seeds covered both directions, so the checks above did not pass on one
    // sign alone.
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
}

// Adds a scale tween from 1 to 2 that does not start by itself, so it plays only when an arrival
// starts it. The base constructor has already made the template and the target that MakeGenerator
// needs.
class MoneyBurstTest : public FXUIGeneratorTest {
protected:
    MoneyBurstTest() {
        engine::RegisterTweenTypes(engine::Registry::Instance());
        engine::GameObject* label = world.engine().CreateObject("Money Label");
        pulse = label->AddComponent<engine::TweenAnimation>();
        pulse->kind = engine::TweenAnimationKind::Scale;
        pulse->endValue = {2, 2, 2};
        pulse->duration = 0.01f;  // done within a frame, long before the next arrival
        pulse->autoPlay = false;
        generator = MakeGenerator(5);
        generator->tweenAnimation = pulse;
    }
    // Starts the money burst, then watches each arrival after the burst's own handler ran.
    void MakeMoneyFX() {
        // Must come before the subscription below: the watcher relies on handlers running in the
        // order they were added, so that it sees the tween just after the burst's own handler has
        // restarted it.
        generator->MakeMoneyFX();
        generator->OnParticleReachedTargetEvent.Subscribe([this](FXUIGenerator&) {
            // A finished tween rests at scale 2, so a playing tween at scale 1 means that this
            // arrival has sent it back to its beginning.
            replayedFromStart.push_back(pulse->isPlaying() &&
                                        pulse->transform().localScale() == Vector3(1, 1, 1));
        });
    }

    engine::TweenAnimation* pulse = nullptr;
    BurstGenerator* generator = nullptr;
    std::vector<bool> replayedFromStart;
};

TEST_F(MoneyBurstTest, EveryArrivalReplaysTheTweenForExactlyOneBurst) {
    generator->packCountMin = generator->packCountMax = 4;
    MakeMoneyFX();
    ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, 200));
    // Gives the tween started by the last arrival time to finish, so that it rests at its end
    // value.
    world.Step(2);
    EXPECT_EQ(replayedFromStart, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(pulse->transform().localScale(), Vector3(2, 2, 2));

    // The handlers are gone: another arrival, or a burst without them, replays nothing.
    replayedFromStart.clear();
    // Raised by hand, this reaches the test's watcher but no longer restarts the tween, which
    // gives the first false below.
    generator->OnParticleReachedTargetEvent.Raise(*generator);
    events.clear();
    generator->OnClick();
    ASSERT_TRUE(world.StepUntil([&] { return Ended(); }, 200));
    // The second false comes from the click. Its burst has a single arrival, although the pack
    // size is still set to 4.
    EXPECT_EQ(replayedFromStart, (std::vector<bool>{false, false}));
}

TEST_F(MoneyBurstTest, BurstStoppedByAnEmptyPoolKeepsItsHandlers) {
    // One more than the pool holds. The sixth particle is due about 0.5 s after the first, long
    // before any has returned, so the burst stops there.
    generator->packCountMin = generator->packCountMax = 6;
    MakeMoneyFX();
    world.StepSeconds(3);
    // All five particles arrive, but the end event never comes, and the burst's handlers stay
    // subscribed.
    EXPECT_FALSE(Ended());
    EXPECT_EQ(replayedFromStart.size(), 5u);
    replayedFromStart.clear();
    // Lets the tween come to rest first, so that the true below can only come from a new replay.
    world.Step(2);
    generator->OnParticleReachedTargetEvent.Raise(*generator);
    EXPECT_EQ(replayedFromStart, std::vector<bool>{true});
}

}  // namespace
