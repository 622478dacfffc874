/*
 * Lists the answers a popup can end with and maps each to its name.
 */
#pragma once
#include <string_view>

namespace Tessel::Scripts::Enums
{
// How a popup was closed.
enum class EPopupResult : int
{
    Yes = 0,
    No = 1,
    Continue = 2,
    Cancel = 3,
    Restart = 4,
};

constexpr std::string_view ToString(EPopupResult value)
{
    switch (value)
    {
    case EPopupResult::Yes:
        return "Yes";
    case EPopupResult::No:
        return "No";
    case EPopupResult::Continue:
        return "Continue";
    case EPopupResult::Cancel:
        return "Cancel";
    case EPopupResult::Restart:
        return "Restart";
    }
    // A number cast from outside 0 to 4 matches no case and gets an empty name.
    return {};
}
} // namespace Tessel::Scripts::Enums
