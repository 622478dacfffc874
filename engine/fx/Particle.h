#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine
{
// One live particle, as GetParticles reads it and SetParticles writes it back.
// Position and velocity are in the system's simulation space (its local space, or the world).
struct Particle
{
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float startLifetime = 1;
    float remainingLifetime = 1; // it dies when this reaches 0
    float startSize = 1;
    Color startColor = Color::White();
    float rotation = 0; // degrees about the view axis
};
} // namespace engine
