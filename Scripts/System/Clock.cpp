/*
 * Reads and sets the engine's wall clock and converts dates to and from fixed text. Today is
 * derived from LocalNow, so a time given to Set governs both until Reset.
 */
#include "Scripts/System/Clock.h"
#include "engine/core/WallClock.h"
#include <cstdio>

namespace Tessel::Scripts::System
{
using namespace std::chrono;

Clock::Seconds Clock::LocalNow()
{
    return engine::WallClock::LocalNow();
}

Clock::Days Clock::Today()
{
    return floor<days>(LocalNow());
}

void Clock::Set(Seconds localNow)
{
    engine::WallClock::Set(localNow);
}

void Clock::Set(year_month_day localDate)
{
    // A bare date becomes 12:00 of that day, and Today then floors back to the same date.
    engine::WallClock::Set(Seconds{sys_days{localDate}} + hours{12});
}

void Clock::Reset()
{
    engine::WallClock::Reset();
}

std::string Clock::FormatDate(Days date)
{
    const year_month_day ymd{date};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

std::optional<Clock::Days> Clock::ParseDate(std::string_view text)
{
    // Exactly ten characters with dashes at 4 and 7: "2023-3-05" is refused, and the fixed offsets
    // below stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count) -> std::optional<int>
    {
        int value = 0;
        for (size_t i = from; i < from + count; ++i)
        {
            // Digits only, so a sign or a space inside a field rejects the whole text.
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d) return std::nullopt;
    const year_month_day ymd{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // Digits are not enough: "2023-02-30" passes the checks above but is no calendar day.
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd};
}

std::string Clock::FormatDateTime(Seconds time)
{
    const Days date = floor<days>(time);
    // The time since midnight. Because the date was floored, it is not negative even before 1970.
    const hh_mm_ss clock{time - date};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "T%02d:%02d:%02d", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return FormatDate(date) + buffer;
}
} // namespace Tessel::Scripts::System
