#pragma once
#include "engine/anim/AnimationCurve.h"

namespace engine
{
// Multiplies each particle's start size by the curve at its age (0 born, 1 dying).
struct ParticleSizeOverLifetimeModule
{
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 1);
};
} // namespace engine
