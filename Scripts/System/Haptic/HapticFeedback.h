#pragma once

namespace Tessel::Scripts::System
{
// Vibration for moments of play.
class HapticFeedback
{
public:
    enum class HapticForce : int
    {
        Light = 0,
        Medium = 1,
        Heavy = 2,
    };
};
} // namespace Tessel::Scripts::System
