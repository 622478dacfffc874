#pragma once
#include <string_view>

namespace Tessel::Scripts::Enums
{
// Which form of the Adventure map is shown.
enum class EMapType : int
{
    Tiled = 0,
    Scrollable = 1,
};

constexpr std::string_view ToString(EMapType value)
{
    switch (value)
    {
    case EMapType::Tiled:
        return "Tiled";
    case EMapType::Scrollable:
        return "Scrollable";
    }
    return {};
}
} // namespace Tessel::Scripts::Enums
