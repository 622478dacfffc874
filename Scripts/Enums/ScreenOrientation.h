/*
 * Names the two screen shapes and maps each to its text.
 */
#pragma once
#include <string_view>

namespace Tessel::Scripts::Enums
{
// The screen's proportions, for orientation layouts.
enum class ScreenOrientation : int
{
    Portrait = 0,
    Landscape = 1,
};

constexpr std::string_view ToString(ScreenOrientation value)
{
    switch (value)
    {
    case ScreenOrientation::Portrait:
        return "Portrait";
    case ScreenOrientation::Landscape:
        return "Landscape";
    }
    // Only a value other than 0 or 1 gets here.
    return {};
}
} // namespace Tessel::Scripts::Enums
