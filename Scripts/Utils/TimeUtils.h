#pragma once
#include <string>
#include <string_view>

namespace Tessel::Scripts::Utils
{
// Clock texts: "01:05:09", and "2d 02h" from a day on.
class TimeUtils
{
public:
    static std::string GetTimeString(int hours, int minutes, int seconds);
    static std::string GetTimeString(float time);
    // The time within a repeating period of `activeTimeLimit` seconds; counting down when `descendant`.
    static std::string GetTimeString(float time, float activeTimeLimit, bool descendant);
    // "H:M:S" in seconds; 0 for a text that is not three whole numbers.
    static int GetTimeInSeconds(std::string_view timeString);
    static int GetTimeInSeconds(int hours, int minutes, int seconds);
};
} // namespace Tessel::Scripts::Utils
