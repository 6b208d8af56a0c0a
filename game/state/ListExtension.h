#pragma once
// In-place random order for any indexable list.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>

class ListExtension {
public:
    ListExtension() = delete;

    /// Fisher-Yates from the back, drawing only from this class's own generator.
    template <class List>
    static void Shuffle(List& list) {
        std::size_t n = std::size(list);
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::size_t k = pick(rng());
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

private:
    // Its own generator, made on first use and seeded from the clock: shuffles never take draws
    // from the engine's shared source, so a seeded run keeps its level order however many lists
    // were shuffled.
    static std::mt19937& rng() {
        static std::mt19937 generator(static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        return generator;
    }
};
