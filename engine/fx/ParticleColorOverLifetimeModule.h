#pragma once
#include "engine/fx/ColorGradient.h"

namespace engine
{
// Multiplies each particle's start colour by the gradient at its age (0 born, 1 dying).
struct ParticleColorOverLifetimeModule
{
    bool enabled = false;
    ColorGradient color;
};
} // namespace engine
