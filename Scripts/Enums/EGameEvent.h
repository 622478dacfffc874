#pragma once
#include <string_view>

namespace Tessel::Scripts::Enums
{
// Moments of play announced on the event bus. The numbers are stable.
enum class EGameEvent : int
{
    LevelLoaded = 0, // carries the level: const std::shared_ptr<LevelsData::Level>&, as OnLevelLoaded does
    Win = 1,
    Play = 2,
    ItemDestroyed = 3,
    Uncover = 4,
    Fall = 5,
    ToDestroy = 6,
    WaitForTutorial = 7,
    ShapePlaced = 8,   // carries the placed Shape*
    LineDestroyed = 9, // carries the Shape* whose drop completed the lines
    RestartLevel = 10,
    TutorialCompleted = 11,
    LevelAboutToComplete = 12,
    TimerExpired = 13,
};

constexpr std::string_view ToString(EGameEvent value)
{
    switch (value)
    {
    case EGameEvent::LevelLoaded:
        return "LevelLoaded";
    case EGameEvent::Win:
        return "Win";
    case EGameEvent::Play:
        return "Play";
    case EGameEvent::ItemDestroyed:
        return "ItemDestroyed";
    case EGameEvent::Uncover:
        return "Uncover";
    case EGameEvent::Fall:
        return "Fall";
    case EGameEvent::ToDestroy:
        return "ToDestroy";
    case EGameEvent::WaitForTutorial:
        return "WaitForTutorial";
    case EGameEvent::ShapePlaced:
        return "ShapePlaced";
    case EGameEvent::LineDestroyed:
        return "LineDestroyed";
    case EGameEvent::RestartLevel:
        return "RestartLevel";
    case EGameEvent::TutorialCompleted:
        return "TutorialCompleted";
    case EGameEvent::LevelAboutToComplete:
        return "LevelAboutToComplete";
    case EGameEvent::TimerExpired:
        return "TimerExpired";
    }
    return {};
}
} // namespace Tessel::Scripts::Enums
