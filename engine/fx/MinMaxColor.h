#pragma once
#include "engine/core/Color.h"
#include "engine/core/Random.h"

namespace engine
{
// A colour that is either one constant or a random mix of two colours each time it is used.
struct MinMaxColor
{
    Color min = Color::White();
    Color max = Color::White();
    bool random = false;

    MinMaxColor() = default;
    MinMaxColor(const Color& constant) : min(constant), max(constant) {}
    MinMaxColor(const Color& a, const Color& b) : min(a), max(b), random(true) {}

    Color color() const { return max; }
    Color Evaluate() const { return random ? Color::Lerp(min, max, Random::value()) : max; }
};
} // namespace engine
