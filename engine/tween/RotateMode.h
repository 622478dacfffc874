#pragma once

namespace engine
{
enum class RotateMode
{
    Shortest, // the shortest way between the two orientations
    Euler,    // each Euler angle interpolated as given, so 0 → 720 spins twice
};
} // namespace engine
