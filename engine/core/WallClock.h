#pragma once
#include <chrono>
#include <optional>

namespace engine
{
// The local date and time the game goes by. The machine's clock unless set (tests, `--now`, the `clock`
// script command); a set clock stands still until it is moved on. Local readings are carried as sys_seconds
// holding the wall-clock value, so calendar arithmetic needs no time zone.
class WallClock
{
public:
    using Seconds = std::chrono::sys_seconds;

    static Seconds LocalNow();
    // Fixes the clock at a local time.
    static void Set(Seconds localNow);
    // Moves the clock on (or back, for a negative amount); a machine clock gets an offset.
    static void Advance(std::chrono::seconds amount);
    // Back to the machine's clock.
    static void Reset();
    static bool isSet() { return _fixed.has_value(); }

    // "YYYY-MM-DDTHH:MM:SS"; none when it does not read as one.
    static std::optional<Seconds> Parse(const char* text);

private:
    static Seconds MachineLocalNow();
    static inline std::optional<Seconds> _fixed;
    static inline std::chrono::seconds _offset{0};
};
} // namespace engine
