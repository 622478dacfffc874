#pragma once
#include "engine/fx/MinMaxColor.h"

namespace engine
{
// A fading streak behind each particle, drawn from its position back along its velocity.
struct ParticleTrailsModule
{
    bool enabled = false;
    float lifetime = 0.1f;                         // seconds of motion the streak covers
    float widthRatio = 0.5f;                       // of the particle's size
    MinMaxColor colorOverLifetime{Color::White()}; // the streak's tint over the particle's life
    MinMaxColor colorOverTrail{Color::White()};    // tint at the streak's head; its tail fades to transparent
};
} // namespace engine
