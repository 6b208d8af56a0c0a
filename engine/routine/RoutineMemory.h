#pragma once
// Memory for timed sequences: coroutine frames and their scheduler records come from free lists
// of a few block sizes instead of the heap. Effects start short sequences all the time (a money
// burst starts two for every coin), and once the lists have grown to the most that ran at once,
// starting one allocates nothing. Main thread only, like the routines themselves.
#include <cstddef>

namespace engine::routine_memory {

/// A block of at least `size` bytes, aligned for any ordinary type.
void* Allocate(std::size_t size);
/// Gives back a block from Allocate with the same `size`.
void Free(void* block, std::size_t size) noexcept;

/// An allocator over those blocks, for the scheduler's shared records.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::routine_memory
