/*
 * Holds the process-wide event map and game status, and registers Reset with the engine's global
 * state so that both can be cleared together.
 */
#include "Scripts/System/EventManager.h"
#include "engine/core/GlobalState.h"

namespace Tessel::Scripts::System
{
namespace
{
[[maybe_unused]] const bool g_registered =
    engine::GlobalState::Register("events", [] { EventManager::Reset(); });
}

EventManager::EventMap& EventManager::Events()
{
    static EventMap events;
    return events;
}

void EventManager::SetGameStatus(Enums::EGameState value)
{
    // Stored before the callbacks run, so a handler that asks GameStatus() sees the new value.
    _gameStatus = value;
    OnGameStateChanged.Invoke(value);
}

void EventManager::Reset()
{
    // Drops the map's events with their subscribers; a reference obtained earlier from GetEvent
    // must not be used after this.
    Events().clear();
    OnGameStateChanged.Clear();
    _gameStatus = Enums::EGameState::PrepareGame;
}
} // namespace Tessel::Scripts::System
