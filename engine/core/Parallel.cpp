/*
 * Runs work on extra threads and falls back to the calling thread when one cannot be started.
 */
#include "engine/core/Parallel.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

unsigned WorkerCount(unsigned most) {
    // hardware_concurrency may return 0 when the count is unknown, which the clamp raises to 1;
    // max keeps the upper bound from falling below the lower.
    return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(most, 1u));
}

void RunShares(unsigned shares, const std::function<void(unsigned share, unsigned shares)>& work) {
    shares = std::max(shares, 1u);
    std::vector<std::thread> helpers;
    std::vector<unsigned> leftOver;
    for (unsigned share = 1; share < shares; ++share) {
        try {
            helpers.emplace_back(work, share, shares);
        } catch (const std::system_error&) {
            // Kept until share 0 is done, so the started helpers run meanwhile.
            leftOver.push_back(share);
        }
    }
    work(0, shares);
    for (unsigned share : leftOver) {
        work(share, shares);
    }
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

SideTask::SideTask(std::function<void()> work) : work_(std::move(work)) {
    try {
        thread_ = std::thread([this] {
            work_();
            // Frees the captures and leaves a second Finish, which finds no joinable thread,
            // nothing to run.
            work_ = nullptr;
        });
    } catch (const std::system_error&) {
        // Finish() runs it.
    }
}

SideTask::~SideTask() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SideTask::Finish() {
    if (thread_.joinable()) {
        thread_.join();
    } else if (work_) {
        std::function<void()> work = std::move(work_);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly to make
        // the work run once.
        work_ = nullptr;
        work();
    }
}

}  // namespace engine
