#pragma once
#include <string_view>

namespace Tessel::Scripts::Enums
{
// What a level asks of the player.
enum class ELevelType : int
{
    Score = 0,
    CollectItems = 1,
    Classic = 2,
};

constexpr std::string_view ToString(ELevelType value)
{
    switch (value)
    {
    case ELevelType::Score:
        return "Score";
    case ELevelType::CollectItems:
        return "CollectItems";
    case ELevelType::Classic:
        return "Classic";
    }
    return {};
}
} // namespace Tessel::Scripts::Enums
