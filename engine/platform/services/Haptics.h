#pragma once
#include <cstdint>
#include <vector>

namespace engine
{
// Vibration. A pattern alternates waits and pulses in milliseconds: [wait, pulse, wait, pulse, ...].
// `repeat` is the index to loop back to, or −1 to play once.
class Haptics
{
public:
    virtual ~Haptics() = default;
    virtual bool CanVibrate() = 0;
    // False (and nothing vibrates) when the device cannot or the pattern is not valid.
    virtual bool Vibrate(const std::vector<int64_t>& pattern, int repeat = -1) = 0;
    virtual void Cancel() = 0;

    // Non-empty, no negative length, at least one pulse, `repeat` −1 or an index into the pattern.
    // Logs why when not.
    static bool IsValidPattern(const std::vector<int64_t>& pattern, int repeat);
};
} // namespace engine
