#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Tessel::Scripts::System
{
// The game's calendar on the engine's wall clock. Tests set the time; the game reads the machine's.
// Local times are carried as sys_seconds holding the local wall-clock reading, so date arithmetic needs no
// zone.
class Clock
{
public:
    using Days = std::chrono::sys_days;
    using Seconds = std::chrono::sys_seconds;

    // The local date and time now: the set time when one is set, else the machine's.
    static Seconds LocalNow();
    static Days Today();
    // Fixes the clock at a local time (tests, tools); Reset goes back to the machine's clock.
    static void Set(Seconds localNow);
    static void Set(std::chrono::year_month_day localDate);
    static void Reset();

    // Dates stored as text use one form whatever the machine's language or region: "YYYY-MM-DD".
    static std::string FormatDate(Days date);
    // None unless the text is a valid date in that form.
    static std::optional<Days> ParseDate(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SS".
    static std::string FormatDateTime(Seconds time);
};
} // namespace Tessel::Scripts::System
