#pragma once
#include <cstdint>
#include <random>

namespace Tessel::Scripts::Gameplay::Model
{
// The random stream of the rules: the layouts dealt, their colours and bonuses, the bonuses of a new board.
// It is apart from the process-wide source, which effects and sounds also draw from, so a seeded game deals
// the same pieces whatever is shown around them, and a simulated game with the same seed deals exactly what
// the scene does.
class RuleRandom
{
public:
    explicit RuleRandom(uint64_t seed);

    void Seed(uint64_t seed);
    // Whole numbers in [minInclusive, maxExclusive); min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Real numbers in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

    // The game's own stream, seeded from the process seed (and again whenever that seed changes).
    static RuleRandom& Game();
    // The seed a stream takes for a process seed.
    static uint64_t StreamSeed(uint64_t processSeed);

private:
    std::mt19937_64 _engine;
};
} // namespace Tessel::Scripts::Gameplay::Model
