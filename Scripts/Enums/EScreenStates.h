#pragma once
#include <string_view>

namespace Tessel::Scripts::Enums
{
// The three screens of the one scene.
enum class EScreenStates : int
{
    MainMenu = 0,
    Map = 1,
    Game = 2,
};

constexpr std::string_view ToString(EScreenStates value)
{
    switch (value)
    {
    case EScreenStates::MainMenu:
        return "MainMenu";
    case EScreenStates::Map:
        return "Map";
    case EScreenStates::Game:
        return "Game";
    }
    return {};
}
} // namespace Tessel::Scripts::Enums
