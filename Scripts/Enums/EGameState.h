/*
 * Numbers the states of a game and maps each one to the text of its enumerator.
 */
#pragma once
#include <string_view>

namespace Tessel::Scripts::Enums
{
// The game status. Stored as an integer in saved games: keep the numbers.
enum class EGameState : int
{
    PrepareGame = 0,
    Tutorial = 1,
    // Pause and Paused (10) are different states with different names, so a test for one does not
    // match the other.
    Pause = 2,
    Playing = 3,
    PreFailed = 4,
    Win = 5,
    PreWin = 6,
    Loaded = 7,
    Failed = 8,
    WinWaiting = 9,
    Paused = 10,
};

constexpr std::string_view ToString(EGameState value)
{
    switch (value)
    {
    case EGameState::PrepareGame:
        return "PrepareGame";
    case EGameState::Tutorial:
        return "Tutorial";
    case EGameState::Pause:
        return "Pause";
    case EGameState::Playing:
        return "Playing";
    case EGameState::PreFailed:
        return "PreFailed";
    case EGameState::Win:
        return "Win";
    case EGameState::PreWin:
        return "PreWin";
    case EGameState::Loaded:
        return "Loaded";
    case EGameState::Failed:
        return "Failed";
    case EGameState::WinWaiting:
        return "WinWaiting";
    case EGameState::Paused:
        return "Paused";
    }
    // An integer cast to the enum may match no case, for example 11; its name is then empty.
    return {};
}
} // namespace Tessel::Scripts::Enums
