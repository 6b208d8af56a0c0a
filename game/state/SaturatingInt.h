#pragma once
// Counters and the bank come from the store, which an edited file can fill with anything: sums
// stop at the ends of int instead of overflowing.
#include <climits>
#include <cstdint>

inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT_MAX) {
        return INT_MAX;
    }
    if (sum < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(sum);
}
