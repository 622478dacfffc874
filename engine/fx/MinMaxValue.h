#pragma once
#include "engine/core/Random.h"

namespace engine
{
// A number that is either one constant or drawn anew between two constants each time it is used.
struct MinMaxValue
{
    float min = 0;
    float max = 0;
    bool random = false;

    MinMaxValue() = default;
    MinMaxValue(float constant) : min(constant), max(constant) {}
    MinMaxValue(float lo, float hi) : min(lo), max(hi), random(true) {}

    float constant() const { return max; }
    float Evaluate() const { return random ? Random::Range(min, max) : max; }
};
} // namespace engine
