#pragma once
// Owns the running routines and resumes those whose wait is over (frame step 7).
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

struct RoutineState {
    Routine::Handle coroutine{};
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
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component* owner, Routine routine);
    /// Resumes every routine whose wait ended by this game time / real time / frame.
    void ResumeDue(double gameTime, double realTime, long long frame);
    void StopOwnedBy(const Component* owner);
    void Stop(const RoutineHandle& handle);
    std::size_t runningCount() const;

    /// The routine whose step is executing right now (used by the awaitables).
    static RoutineState* Current();
    /// A state that is already done (for routines that were refused).
    static std::shared_ptr<RoutineState> Finished();

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> routines_;
    bool iterating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
