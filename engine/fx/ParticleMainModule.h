#pragma once
#include "engine/fx/MinMaxColor.h"
#include "engine/fx/MinMaxValue.h"

namespace engine
{
enum class ParticleSystemSimulationSpace
{
    Local, // particles move with the system's object
    World, // particles stay where they were emitted
};

// The settings every particle starts from.
struct ParticleMainModule
{
    float duration = 5; // seconds of one pass
    bool looping = true;
    MinMaxValue startLifetime{5.0f};
    MinMaxValue startSpeed{5.0f}; // units per second along the shape's direction
    MinMaxValue startSize{1.0f};  // units of the system's space (canvas units under a canvas)
    MinMaxColor startColor{Color::White()};
    MinMaxValue startRotation{0.0f}; // degrees
    float gravityModifier = 0;       // times ParticleSystem::gravity
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
};
} // namespace engine
