#pragma once
#include <cstdint>
#include <vector>

namespace Tessel::Scripts::System
{
// The platform call behind haptic feedback.
class Vibration
{
public:
    // True only when the platform's service actually started the pattern.
    static bool Vibrate(const std::vector<int64_t>& pattern, int repeat);
};
} // namespace Tessel::Scripts::System
