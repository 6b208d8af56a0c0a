#pragma once
// Work split into shares that run side by side where the platform has threads. Where a thread
// cannot be started (a browser without shared memory, a system out of threads) its share runs
// on the calling thread instead, so the result is the same either way.
#include <functional>
#include <thread>

namespace engine {

/// How many shares are worth making for CPU-bound work: the number of cores, within [1, most].
unsigned WorkerCount(unsigned most);

/// Runs work(share, shares) for every share in [0, shares) and returns once all are done.
/// Share 0 runs on the calling thread.
void RunShares(unsigned shares, const std::function<void(unsigned share, unsigned shares)>& work);

/// Work that runs beside the caller's on a thread of its own where one can be started, and on
/// the caller's thread at Finish() where none can. The destructor waits for a running thread
/// but does not run work that never started.
class SideTask {
public:
    explicit SideTask(std::function<void()> work);
    ~SideTask();
    SideTask(const SideTask&) = delete;
    SideTask& operator=(const SideTask&) = delete;

    void Finish();

private:
    std::function<void()> work_;
    std::thread thread_;
};

}  // namespace engine
