#pragma once
#include "engine/fx/MinMaxValue.h"
#include "engine/fx/ParticleBurst.h"
#include <vector>

namespace engine
{
// How many particles a playing system makes: a steady rate and timed bursts.
struct ParticleEmissionModule
{
    bool enabled = true;
    MinMaxValue rateOverTime{10.0f}; // particles per second
    std::vector<ParticleBurst> bursts;
};
} // namespace engine
