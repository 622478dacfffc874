/*
 * Gives the local time either from a fixed reading or from the machine's clock plus an offset. The
 * fixed reading wins while it is there; Advance moves whichever of the two is in use, and Reset
 * drops both.
 */
#include "engine/core/WallClock.h"
#include "engine/core/GlobalState.h"
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine
{
using namespace std::chrono;

namespace
{
// The variable exists only so that its initialiser registers the reset during static
// initialisation.
[[maybe_unused]] const bool g_registered = GlobalState::Register("wall clock", [] { WallClock::Reset(); });
}

WallClock::Seconds WallClock::MachineLocalNow()
{
    // The local calendar fields are put back together as if they were UTC: at 14:30 in a UTC+2
    // zone the result holds 14:30, not 12:30.
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const auto date =
        year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                       day{static_cast<unsigned>(local.tm_mday)}};
    return sys_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

WallClock::Seconds WallClock::LocalNow()
{
    if (_fixed) return *_fixed;
    return MachineLocalNow() + _offset;
}

void WallClock::Set(Seconds localNow)
{
    // Any offset stays stored but has no effect while the clock is fixed.
    _fixed = localNow;
}

void WallClock::Advance(std::chrono::seconds amount)
{
    if (_fixed)
        *_fixed += amount;
    else
        _offset += amount;
}

void WallClock::Reset()
{
    _fixed.reset();
    _offset = seconds{0};
}

std::optional<WallClock::Seconds> WallClock::Parse(const char* text)
{
    // The exact length also keeps the fixed indexes below inside the text.
    if (!text || std::strlen(text) != 19) return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    for (int i : {4, 7})
        if (text[i] != '-') return std::nullopt;
    if (text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
    // sscanf skips blanks and takes signs, so "2024- 1-05T10:00:00" passes it and is refused here.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Refuses days the calendar lacks, such as 2023-02-29; negative values were already ruled out
    // by the digit check.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}
} // namespace engine
