/*
 * Draws integers and floats from one shared Mersenne Twister, seeded from the clock on first use.
 * Each draw advances the same sequence, so repeating a run takes the same seed and the same order
 * of calls.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes its upper bound, hence the -1: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::value() {
    // Closed [0, 1]: divide by the generator's maximum instead of max + 1.
    return static_cast<float>(static_cast<double>(Generator()()) /
                              static_cast<double>(std::mt19937::max()));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

void Random::Reseed() {
    Generator().seed(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace engine
