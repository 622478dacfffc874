/*
 * Numbers the states a bonus day can be in and maps each to its name.
 */
#pragma once
#include <string_view>

namespace Tessel::Scripts::Enums
{
// A day of the daily bonus.
enum class EDailyStatus : int
{
    locked = 0,
    passed = 1,
    current = 2,
};

constexpr std::string_view ToString(EDailyStatus value)
{
    switch (value)
    {
    case EDailyStatus::locked:
        return "locked";
    case EDailyStatus::passed:
        return "passed";
    case EDailyStatus::current:
        return "current";
    }
    // Reached only by a value outside the enumerators.
    return {};
}
} // namespace Tessel::Scripts::Enums
