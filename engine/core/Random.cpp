/*
 * Draws numbers from one shared 64-bit Mersenne Twister, created on first use with a fixed seed.
 * The same seed and the same order of calls repeat the same results, so an extra draw shifts those
 * after it.
 */
#include "engine/core/Random.h"
#include "engine/core/GlobalState.h"
#include <random>

namespace engine
{
namespace
{
constexpr uint64_t kSeed = 0x7e55e1;

struct Source
{
    std::mt19937_64 engine{kSeed};
    uint64_t seed = kSeed;
    uint64_t inits = 0;
};

Source& S()
{
    static Source s;
    [[maybe_unused]] static const bool registered = GlobalState::Register("random", [] { s = Source{}; });
    return s;
}

std::mt19937_64& Engine()
{
    return S().engine;
}
} // namespace

void Random::InitState(uint64_t seed)
{
    S().engine.seed(seed);
    S().seed = seed;
    // Counts a repeat of the same seed too, since the sequence restarts all the same.
    ++S().inits;
}

uint64_t Random::InitCount()
{
    return S().inits;
}

uint64_t Random::Seed()
{
    return S().seed;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // An empty range returns without a draw and leaves the sequence where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (maxInclusive <= minInclusive) return minInclusive;
    // Inclusive upper end: draw a unit value on a closed interval.
    const double u = static_cast<double>(Engine()() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

float Random::value()
{
    return Range(0.0f, 1.0f);
}
} // namespace engine
