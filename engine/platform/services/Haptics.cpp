/*
 * Checks a vibration pattern and its repeat index, stopping at the first rule that fails.
 */
#include "engine/platform/services/Haptics.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace engine
{
bool Haptics::IsValidPattern(const std::vector<int64_t>& pattern, int repeat)
{
    if (pattern.empty())
    {
        Log::Warning("Vibration pattern is empty");
        return false;
    }
    if (std::any_of(pattern.begin(), pattern.end(), [](int64_t ms) { return ms < 0; }))
    {
        Log::Warning("Vibration pattern has a negative length");
        return false;
    }
    // Pulses sit at the odd indexes: {100, 0, 50} has only a zero pulse and is refused, {0, 200}
    // passes.
    bool pulse = false;
    for (size_t i = 1; i < pattern.size(); i += 2)
        pulse = pulse || pattern[i] > 0;
    if (!pulse)
    {
        Log::Warning("Vibration pattern has no pulse");
        return false;
    }
    // A pattern of 4 entries takes a repeat from -1 to 3.
    if (repeat < -1 || repeat >= int(pattern.size()))
    {
        Log::Warning("Vibration repeat index outside the pattern: " + std::to_string(repeat));
        return false;
    }
    return true;
}
} // namespace engine
