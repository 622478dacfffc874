#pragma once
#include <cstdint>

namespace engine
{
// The one process-wide random source. Seeded (--seed N) for reproducible runs.
class Random
{
public:
    static void InitState(uint64_t seed);
    // The seed of the last InitState (or the built-in one): other streams derive their own from it, and
    // start again when the count of InitState calls changes.
    static uint64_t Seed();
    static uint64_t InitCount();
    // Whole numbers in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Real numbers in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A value in [0, 1].
    static float value();
};
} // namespace engine
