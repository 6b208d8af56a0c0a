#pragma once
// Owns the running routines and resumes those whose wait is over (frame step 7). The scheduler
// sits below the engine core that owns it: it reads the time through the clock the engine hands
// it and reports a failed routine through the engine's log, without including either.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler;

/// The owner's clock, read when a wait begins, and where a routine that threw is reported.
struct RoutineClock {
    const double* gameTime = nullptr;
    const double* realTime = nullptr;
    const long long* frame = nullptr;
    void (*reportError)(std::string_view message) = nullptr;
};

struct RoutineState {
    Routine::Handle coroutine{};
    RoutineScheduler* scheduler = nullptr;  // the one that runs it; none for a refused routine
    Component* owner = nullptr;
    Routine::WaitKind wait = Routine::WaitKind::None;
    double wakeTime = 0;
    long long suspendFrame = 0;
    std::shared_ptr<RoutineState> awaited;             // the routine this one waits for
    std::vector<std::weak_ptr<RoutineState>> waiters;  // routines waiting for this one
    std::weak_ptr<RoutineState> self;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(RoutineClock clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    /// Resumes every routine whose wait ended by the clock's game time / real time / frame.
    void ResumeDue();
    void StopOwnedBy(const Component* owner);
    void Stop(const RoutineHandle& handle);
    std::size_t runningCount() const;
    const RoutineClock& clock() const { return clock_; }

    /// The routine whose step is executing right now (used by the awaitables).
    static RoutineState* Current();
    /// A state that is already done (for routines that were refused).
    static std::shared_ptr<RoutineState> Finished();

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Compact();

    RoutineClock clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    bool iterating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
