/*
 * Converts between seconds and clock texts. The float overloads reduce their input step by step
 * and end in the integer overload, which picks the format. Parsing goes the other way and needs
 * exactly three parts.
 */
#include "Scripts/Utils/TimeUtils.h"
#include "Scripts/Utils/StringUtlis.h"
#include <cmath>
#include <cstdio>
#include <vector>

namespace Tessel::Scripts::Utils
{
std::string TimeUtils::GetTimeString(int hours, int minutes, int seconds)
{
    char buffer[48];
    // From 24 hours on, minutes and seconds are dropped: 26 hours reads "1d 02h".
    if (hours > 23)
        std::snprintf(buffer, sizeof buffer, "%dd %02dh", hours / 24, hours % 24);
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, seconds);
    return buffer;
}

std::string TimeUtils::GetTimeString(float time)
{
    if (!std::isfinite(time) || time < 0) time = 0;
    // The cap keeps the hour count well within an int. For 3909 seconds the parts are 1, 5 and 9,
    // giving "01:05:09".
    const long long whole = static_cast<long long>(std::min(time, 2.0e9f));
    const int hours = static_cast<int>(whole / 3600);
    const int minutes = static_cast<int>(std::fmod(time, 3600.0f) / 60);
    const int seconds = static_cast<int>(whole % 60);
    return GetTimeString(hours, minutes, seconds);
}

std::string TimeUtils::GetTimeString(float time, float activeTimeLimit, bool descendant)
{
    if (!(activeTimeLimit > 0)) return GetTimeString(descendant ? 0.0f : time);
    // With time 130 and a limit of 60, t is 10: counting up shows 10 seconds, counting down 50. At
    // an exact multiple the countdown shows the full limit.
    const float t = std::fmod(time, activeTimeLimit);
    return GetTimeString(descendant ? activeTimeLimit - t : t);
}

int TimeUtils::GetTimeInSeconds(std::string_view timeString)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t colon; (colon = timeString.find(':', start)) != std::string_view::npos; start = colon + 1)
        parts.push_back(timeString.substr(start, colon - start));
    parts.push_back(timeString.substr(start));
    // "1:30" has two parts and gives 0; "0:1:30" gives 90.
    if (parts.size() != 3) return 0;
    int h = 0, m = 0, s = 0;
    if (!StringUtlis::TryToInt(parts[0], h) || !StringUtlis::TryToInt(parts[1], m) ||
        !StringUtlis::TryToInt(parts[2], s))
        return 0;
    return GetTimeInSeconds(h, m, s);
}

int TimeUtils::GetTimeInSeconds(int hours, int minutes, int seconds)
{
    return hours * 3600 + minutes * 60 + seconds;
}
} // namespace Tessel::Scripts::Utils
