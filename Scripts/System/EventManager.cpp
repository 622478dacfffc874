#include "Scripts/System/EventManager.h"

namespace Tessel::Scripts::System
{
EventManager::EventMap& EventManager::Events()
{
    static EventMap events;
    return events;
}

void EventManager::SetGameStatus(Enums::EGameState value)
{
    _gameStatus = value;
    OnGameStateChanged.Invoke(value);
}

void EventManager::Reset()
{
    Events().clear();
    OnGameStateChanged.Clear();
    _gameStatus = Enums::EGameState::PrepareGame;
}
} // namespace Tessel::Scripts::System
