/*
 * Starts coroutines, parks them on their waits and resumes them from ResumeDue, with one shared
 * RoutineState for each. A co_await goes through the promise's await_transform, which writes the
 * kind and end of the wait into that state for ResumeDue to compare with the clock. Resume runs
 * one step and passes an ended or stopped routine to Finish, which reports its exception, destroys
 * the frame and resumes its waiters. Steps can nest, so flags put off destroying a frame that is
 * executing and erasing from the list during a walk.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/routine/RoutineMemory.h"

namespace engine {
namespace {
// Steps nest, so Resume saves the previous value and puts it back; null means that no step is
// executing.
RoutineState* g_running = nullptr;
// Waits compare accumulated frame times against a sum taken when the wait began.
constexpr double kTimeEpsilon = 1e-6;

// Records that are done go back to a free list whole, so that their waiter lists keep the room
// they had; the shared count block comes from the routine free lists.
std::vector<RoutineState*>& SpareStates() {
    static auto* spare = new std::vector<RoutineState*>;  // never destroyed, as in RoutineMemory
    return *spare;
}

struct RecycleState {
    void operator()(RoutineState* state) const noexcept {
        state->coroutine = {};
        state->scheduler = nullptr;
        state->owner = nullptr;
        state->wait = Routine::WaitKind::None;
        state->wakeTime = 0;
        state->suspendFrame = 0;
        state->awaited.reset();
        state->waiters.clear();
        // A weak reference left here would keep the old count block allocated while the record
        // lies in the spare list.
        state->self.reset();
        state->running = false;
        state->done = false;
        state->stopRequested = false;
        try {
            SpareStates().push_back(state);
        } catch (...) {
            delete state;
        }
    }
};

std::shared_ptr<RoutineState> NewState() {
    std::vector<RoutineState*>& spare = SpareStates();
    RoutineState* state = nullptr;
    if (spare.empty()) {
        state = new RoutineState();
        // Most routines are waited for by at most one other: room for it is kept from here on.
        state->waiters.reserve(1);
    } else {
        state = spare.back();
        spare.pop_back();
    }
    try {
        return std::shared_ptr<RoutineState>(state, RecycleState{},
                                             routine_memory::Allocator<RoutineState>{});
    } catch (...) {
        RecycleState{}(state);
        throw;
    }
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return routine_memory::Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    routine_memory::Free(frame, size);
}

// An empty handle counts as done, so awaiting it neither suspends nor touches its null state.
bool RoutineHandle::done() const {
    return !state_ || state_->done;
}

RoutineState* RoutineScheduler::Current() {
    return g_running;
}

std::shared_ptr<RoutineState> RoutineScheduler::Finished() {
    auto state = NewState();
    state->done = true;
    return state;
}

RoutineScheduler::RoutineScheduler(RoutineClock clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : routines_) {
        if (state->coroutine) {
            state->coroutine.destroy();
            state->coroutine = {};
        }
        state->done = true;
    }
}

// Runs the first step before returning, so a routine that never waits yields a handle that is
// already done. Promise and record are filled in first because an await in that step reads the
// state, the scheduler and its clock.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto state = NewState();
    state->coroutine = routine.Release();
    if (!state->coroutine) {
        state->done = true;
        return RoutineHandle(state);
    }
    state->coroutine.promise().state = state.get();
    state->scheduler = this;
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
    // A stop asked for during the step only set the flag, since a frame must not be destroyed
    // while it executes; it takes effect here.
    if (state->coroutine.done() || state->stopRequested) {
        Finish(state);
    }
}

// Ends a routine that returned, threw or was stopped. Its waiters go on in all three cases; an
// exception is reported, not passed on to them. Setting done first makes a nested call during the
// frame's destruction return at once.
void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->done) {
        return;
    }
    state->done = true;
    if (state->coroutine) {
        // The exception is held in the promise, inside the frame, so it is read before destroy().
        if (std::exception_ptr error = state->coroutine.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                clock_.reportError(e.what());
            } catch (...) {
                clock_.reportError("A timed sequence ended with an unknown error");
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
    // The list's room goes back with the record, for when it is used again (RecycleState).
    waiters.clear();
    if (state->waiters.empty()) {
        state->waiters.swap(waiters);
    }
    // Erasing during ResumeDue's walk would shift its indices, so there dirty_ leaves the work to
    // the end of the walk.
    if (!iterating_) {
        Compact();
    }
}

void RoutineScheduler::ResumeDue() {
    const double gameTime = *clock_.gameTime, realTime = *clock_.realTime;
    const long long frame = *clock_.frame;
    iterating_ = true;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, since a step may start routines and make the vector reallocate.
        std::shared_ptr<RoutineState> state = routines_[i];
        // A timed wait does not end in the frame it began: zero seconds awaited in frame 10 are
        // over in frame 11 at the earliest.
        if (state->done || state->running || state->suspendFrame >= frame) {
            continue;
        }
        bool due = false;
        switch (state->wait) {
            case Routine::WaitKind::GameTime:
                // With wakeTime 2.5 and a summed time of 2.4999995, the tolerance gives 2.5000005,
                // so the routine runs now and not a frame late.
                due = gameTime + kTimeEpsilon >= state->wakeTime;
                break;
            case Routine::WaitKind::RealTime:
                due = realTime + kTimeEpsilon >= state->wakeTime;
                break;
            case Routine::WaitKind::Frame:
                due = true;
                break;
            case Routine::WaitKind::Other:
                due = !state->awaited || state->awaited->done;
                break;
            case Routine::WaitKind::None:
                break;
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

// Marks the whole group before finishing any, so that a finished child does not resume a parent
// that is about to be stopped too. The separate list is needed because Finish may compact
// routines_.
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

// Stops this routine alone: a child it was waiting for stays listed and runs on.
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
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->done; }));
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const auto& s) { return s->done; });
    dirty_ = false;
}

// Awaitables -----------------------------------------------------------------------------------

namespace {
double GameTimeOf(const RoutineState* state) {
    return *state->scheduler->clock().gameTime;
}
double RealTimeOf(const RoutineState* state) {
    return *state->scheduler->clock().realTime;
}
long long FrameOf(const RoutineState* state) {
    return *state->scheduler->clock().frame;
}
}  // namespace

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds wait) {
    state->wait = WaitKind::GameTime;
    state->wakeTime = GameTimeOf(state) + wait.seconds;
    state->suspendFrame = FrameOf(state);
    return {false};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    state->wait = WaitKind::RealTime;
    state->wakeTime = RealTimeOf(state) + wait.seconds;
    state->suspendFrame = FrameOf(state);
    return {false};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
    state->wait = WaitKind::Frame;
    state->suspendFrame = FrameOf(state);
    return {false};
}

// A finished routine lets the caller go on without suspending. Otherwise the waiter holds the
// other record strongly and is held weakly in return, which avoids a reference cycle between the
// two.
Routine::promise_type::Suspend Routine::promise_type::await_transform(const RoutineHandle& other) {
    if (other.done()) {
        return {true};
    }
    state->wait = WaitKind::Other;
    state->awaited = other.state();
    state->suspendFrame = FrameOf(state);
    other.state()->waiters.push_back(state->self);
    return {false};
}

// The child's first step runs inside the parent's step; if the child ends there, the parent does
// not suspend.
Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine child) {
    RoutineHandle handle = state->scheduler->Start(state->owner, std::move(child));
    return await_transform(handle);
}

}  // namespace engine
