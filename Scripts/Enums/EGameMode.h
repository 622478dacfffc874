#pragma once
#include <string_view>

namespace Tessel::Scripts::Enums
{
// The game mode. Its names appear in preference keys and values.
enum class EGameMode : int
{
    Classic = 0,
    Adventure = 1,
    Timed = 2,
};

constexpr std::string_view ToString(EGameMode value)
{
    switch (value)
    {
    case EGameMode::Classic:
        return "Classic";
    case EGameMode::Adventure:
        return "Adventure";
    case EGameMode::Timed:
        return "Timed";
    }
    return {};
}
} // namespace Tessel::Scripts::Enums
