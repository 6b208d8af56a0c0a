#pragma once
// The engine's shared uniform random source, seeded from the clock or by --seed.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    /// Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float value();
    static void InitState(std::uint32_t seed);
    /// Seed from the clock.
    static void Reseed();
    static std::mt19937& Generator();
};

}  // namespace engine
