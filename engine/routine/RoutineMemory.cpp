#include "engine/routine/RoutineMemory.h"

#include <new>
#include <vector>

namespace engine::routine_memory {
namespace {

// Blocks are handed out in steps of this size up to the largest class; bigger ones (no
// routine of the game comes near) go to the heap each time.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB

struct FreeLists {
    std::vector<void*> blocks[kClasses];
};

// Never destroyed: a frame may be given back while statics are being torn down. The lists stay
// reachable through this pointer, so leak checkers do not count them.
FreeLists& Lists() {
    static FreeLists* lists = new FreeLists;
    return *lists;
}

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kStep;
}

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t index = ClassOf(size);
    if (index >= kClasses) {
        return ::operator new(size);
    }
    std::vector<void*>& list = Lists().blocks[index];
    if (list.empty()) {
        return ::operator new((index + 1) * kStep);
    }
    void* block = list.back();
    list.pop_back();
    return block;
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
    const std::size_t index = ClassOf(size);
    if (index >= kClasses) {
        ::operator delete(block);
        return;
    }
    std::vector<void*>& list = Lists().blocks[index];
    try {
        list.push_back(block);
    } catch (...) {
        ::operator delete(block);  // no room to keep it: hand it back instead
    }
}

}  // namespace engine::routine_memory
