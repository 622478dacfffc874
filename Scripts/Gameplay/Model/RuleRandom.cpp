/*
 * Draws the rules' numbers from a 64-bit Mersenne Twister and holds the one stream the running
 * game shares. Game() checks on each call whether the process seed has been set again and reseeds
 * if so, which a reference kept from an earlier call does not do by itself.
 */
#include "Scripts/Gameplay/Model/RuleRandom.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Random.h"
#include <optional>
#include <utility>

namespace Tessel::Scripts::Gameplay::Model
{
RuleRandom::RuleRandom(uint64_t seed) : _engine(seed) {}

void RuleRandom::Seed(uint64_t seed)
{
    _engine.seed(seed);
}

int RuleRandom::Range(int minInclusive, int maxExclusive)
{
    // An empty range returns without drawing, so the stream does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes its upper bound, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(_engine);
}

float RuleRandom::Range(float minInclusive, float maxInclusive)
{
    if (maxInclusive <= minInclusive) return minInclusive;
    // The top 53 bits fit a double exactly. Dividing by 2^53 - 1 lets u reach 1, so the maximum
    // can come up.
    const double u = static_cast<double>(_engine() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

uint64_t RuleRandom::StreamSeed(uint64_t processSeed)
{
    // Not the process seed itself: the two streams must not run in step.
    return processSeed ^ 0x9e3779b97f4a7c15ull;
}

namespace
{
struct GameStream
{
    RuleRandom random{0};
    // The process seed and its InitState count the stream was last seeded from.
    std::optional<std::pair<uint64_t, uint64_t>> seededFrom;
};

GameStream& S()
{
    static GameStream s;
    // Registered once, on first use. The reset empties seededFrom, so the next Game() call seeds
    // again.
    [[maybe_unused]] static const bool registered =
        engine::GlobalState::Register("rule random", [] { s = GameStream{}; });
    return s;
}
} // namespace

RuleRandom& RuleRandom::Game()
{
    GameStream& s = S();
    const std::pair<uint64_t, uint64_t> from{engine::Random::Seed(), engine::Random::InitCount()};
    // An empty seededFrom differs from every pair, so the first call seeds. The count restarts the
    // stream even when InitState is given the same seed again.
    if (s.seededFrom != from)
    {
        s.random.Seed(StreamSeed(from.first));
        s.seededFrom = from;
    }
    return s.random;
}
} // namespace Tessel::Scripts::Gameplay::Model
