#pragma once

namespace engine
{
// How a shake picks its next direction.
enum class ShakeRandomness
{
    Full,     // anywhere within `randomness` degrees of the reverse of the last direction
    Harmonic, // strictly alternating back and forth, with a quarter of the randomness
};
} // namespace engine
