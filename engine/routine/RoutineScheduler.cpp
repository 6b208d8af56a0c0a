#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
RoutineState* g_running = nullptr;
// Waits compare accumulated frame times against a sum taken when the wait began.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool RoutineHandle::done() const { return !state_ || state_->done; }

RoutineState* RoutineScheduler::Current() { return g_running; }

std::shared_ptr<RoutineState> RoutineScheduler::Finished() {
    auto state = std::make_shared<RoutineState>();
    state->done = true;
    return state;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : routines_) {
        if (state->coroutine) {
            state->coroutine.destroy();
            state->coroutine = {};
        }
        state->done = true;
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.Release();
    if (!state->coroutine) {
        state->done = true;
        return RoutineHandle(state);
    }
    state->coroutine.promise().state = state.get();
    state->owner = owner;
    state->self = state;
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->done || state->running) {
        return;
    }
    state->running = true;
    state->wait = Routine::WaitKind::None;
    state->awaited.reset();
    RoutineState* previous = g_running;
    g_running = state.get();
    state->coroutine.resume();
    g_running = previous;
    state->running = false;
    if (state->coroutine.done() || state->stopRequested) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->done) {
        return;
    }
    state->done = true;
    if (state->coroutine) {
        if (std::exception_ptr error = state->coroutine.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(e.what());
            } catch (...) {
                Log::Error("A timed sequence ended with an unknown error");
            }
        }
        state->coroutine.destroy();
        state->coroutine = {};
    }
    state->awaited.reset();
    dirty_ = true;
    // Routines waiting for this one go on at once, in the same frame.
    std::vector<std::weak_ptr<RoutineState>> waiters;
    waiters.swap(state->waiters);
    for (const auto& weak : waiters) {
        if (auto parent = weak.lock()) {
            if (!parent->done && !parent->stopRequested && parent->awaited == state) {
                Resume(parent);
            }
        }
    }
    if (!iterating_) {
        Compact();
    }
}

void RoutineScheduler::ResumeDue(double gameTime, double realTime, long long frame) {
    iterating_ = true;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = routines_[i];
        if (state->done || state->running || state->suspendFrame >= frame) {
            continue;
        }
        bool due = false;
        switch (state->wait) {
            case Routine::WaitKind::GameTime: due = gameTime + kTimeEpsilon >= state->wakeTime; break;
            case Routine::WaitKind::RealTime: due = realTime + kTimeEpsilon >= state->wakeTime; break;
            case Routine::WaitKind::Frame: due = true; break;
            case Routine::WaitKind::Other: due = !state->awaited || state->awaited->done; break;
            case Routine::WaitKind::None: break;
        }
        if (due) {
            Resume(state);
        }
    }
    iterating_ = false;
    if (dirty_) {
        Compact();
    }
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    std::vector<std::shared_ptr<RoutineState>> owned;
    for (auto& state : routines_) {
        if (state->owner == owner && !state->done) {
            state->stopRequested = true;
            owned.push_back(state);
        }
    }
    for (auto& state : owned) {
        if (!state->running) {
            Finish(state);
        }
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    const auto& state = handle.state();
    if (!state || state->done) {
        return;
    }
    state->stopRequested = true;
    if (!state->running) {
        Finish(state);
    }
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& s) { return !s->done; }));
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const auto& s) { return s->done; });
    dirty_ = false;
}

// Awaitables -----------------------------------------------------------------------------------

namespace {
Engine::Clock& ClockNow() { return Engine::Current().clock(); }
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds wait) {
    state->wait = WaitKind::GameTime;
    state->wakeTime = ClockNow().time + wait.seconds;
    state->suspendFrame = ClockNow().frameCount;
    return {false};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    state->wait = WaitKind::RealTime;
    state->wakeTime = ClockNow().unscaledTime + wait.seconds;
    state->suspendFrame = ClockNow().frameCount;
    return {false};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
    state->wait = WaitKind::Frame;
    state->suspendFrame = ClockNow().frameCount;
    return {false};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(const RoutineHandle& other) {
    if (other.done()) {
        return {true};
    }
    state->wait = WaitKind::Other;
    state->awaited = other.state();
    state->suspendFrame = ClockNow().frameCount;
    other.state()->waiters.push_back(state->self);
    return {false};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine child) {
    RoutineHandle handle = Engine::Current().routines().Start(state->owner, std::move(child));
    return await_transform(handle);
}

}  // namespace engine
